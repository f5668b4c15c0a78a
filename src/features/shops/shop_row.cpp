/*
 * Builds one row of the shops list from a core::ShopEntry: a round badge, the name with optional
 * "asleep" and "active" lines, and a menu button, laid out and painted by the shared card-row
 * helpers. A left click released inside the row emits tapped() when isTappable() allows it. The
 * menu button emits menuRequested() with the global point under its bottom-left corner.
 */
#include "features/shops/shop_row.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/list_row_parts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvi::shops {

ShopRow::ShopRow(const core::ShopEntry &shop, bool active, QWidget *parent)
    : QWidget(parent)
    , m_shop(shop)
    , m_active(active)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The shop's id makes each row's object name unique within the list.
    setObjectName(QStringLiteral("shop-row-") + shop.id);
    setMinimumHeight(68);
    // The pointer cursor is decided once here, so it follows isTappable() only as it stood at
    // construction.
    if (isTappable())
        setCursor(Qt::PointingHandCursor);

    // A sleeping shop swaps all three badge parts for the muted set: the line-coloured ground, the
    // asleep icon and the grey tint.
    QWidget *badge = ui::roundIconBadge(QStringLiteral("shop-badge"),
                                        shop.sleeping ? ui::colors::line : ui::colors::lightViolet,
                                        shop.sleeping ? ui::icons::asleep : ui::icons::storefront,
                                        shop.sleeping ? ui::colors::bodyGrey : ui::colors::brandViolet);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel *name = new QLabel(shop.name);
    name->setObjectName(QStringLiteral("shop-name"));
    ui::AppText::po(700, 15).applyTo(name);
    names->addWidget(name);
    if (shop.sleeping) {
        QLabel *asleep = new QLabel(texts.shopsAsleep());
        asleep->setObjectName(QStringLiteral("shop-asleep"));
        ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(asleep);
        names->addWidget(asleep);
    }
    // The active line is independent of the asleep one, so a row can show both.
    if (active) {
        QLabel *current = new QLabel(texts.shopsActive());
        current->setObjectName(QStringLiteral("shop-active"));
        ui::AppText::po(600, 12, ui::colors::successText).applyTo(current);
        names->addWidget(current);
    }

    m_menu = ui::rowMenuButton(QStringLiteral("shop-menu-") + shop.id, devicePixelRatioF());
    connect(m_menu, &QToolButton::clicked, this,
            [this] { emit menuRequested(m_menu->mapToGlobal(QPoint(0, m_menu->height()))); });
    ui::layOutCardRow(this, badge, names, m_menu);
}

void ShopRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must be the left button and still inside the row, so pressing and then dragging
    // out cancels the tap. The base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isTappable())
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}

void ShopRow::paintEvent(QPaintEvent *)
{
    // The card is outlined in brand violet for the active shop and in the line colour for the
    // rest.
    ui::paintCardRow(this, m_active ? ui::colors::brandViolet : ui::colors::line);
}

} // namespace korvi::shops
