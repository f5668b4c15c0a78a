/*
 * Sets up the stock-by-attribute button: a localized label, the secondary style, an 18-pixel
 * violet icon, a pointer cursor, and a click forwarded to the callback.
 */
#include "features/stock/stock_attribute_button.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"

namespace korvi::stock {

StockAttributeButton::StockAttributeButton(std::function<void()> onPressed, QWidget *parent)
    : QPushButton(l10n::AppLocalizations::of().stockByAttribute(), parent)
{
    setObjectName(QStringLiteral("stock-by-attribute"));
    setProperty(ui::buttonKind::property, QString::fromLatin1(ui::buttonKind::secondary));
    setIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::tune), 18, ui::colors::brandViolet));
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    // The callback is moved into the lambda and tested on each click, so an empty std::function
    // makes clicks do nothing.
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

} // namespace korvi::stock
