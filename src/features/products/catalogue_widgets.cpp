/*
 * Provides three helpers that the catalogue screens share. sheetRow builds a flat, transparent
 * push button and lays out its icon, elided label and check mark as child widgets inside it.
 * findCategory scans a category list by id. settingsShopName wraps a live settings source in a
 * callable that reads the current value each time it is called, rather than once when it is made.
 */
#include "features/products/catalogue_widgets.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace korvi::products::internal {

using namespace Qt::StringLiterals;

QPushButton *sheetRow(const QString &text, const QByteArray &iconSvg, QColor color, bool checked,
                      const QString &partName)
{
    // An invalid color, which is the default argument, falls back to ink, so the icon and the text
    // always share one color.
    const QColor ink = color.isValid() ? color : ui::colors::ink;
    auto *row = new QPushButton;
    row->setCursor(Qt::PointingHandCursor);
    row->setAutoDefault(false);
    row->setMinimumHeight(48);
    row->setStyleSheet(ui::colors::css(u"QPushButton { background: transparent; border: none; border-radius: 10px; }"
                                       " QPushButton:hover { background: $paleViolet; }"_s));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 0, 12, 0);
    line->setSpacing(12);
    if (!iconSvg.isEmpty()) {
        auto *icon = new ui::AppIcon(iconSvg, 20, ink);
        // The children ignore the mouse so that hover and clicks reach the button itself;
        // otherwise a press on the icon or the text would not produce clicked().
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(icon);
    }
    auto *label = new ui::ElidedLabel(text);
    label->setObjectName(partName + u"-text"_s);
    // The checked row gets weight 700 and the others 500, so the current choice stands out even
    // before the check mark is seen.
    ui::AppText::po(checked ? 700 : 500, 15, ink).applyTo(label);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stretch 1 gives the label all the spare width, which pushes the check mark to the right edge
    // and leaves the label to elide long text.
    line->addWidget(label, 1);
    if (checked) {
        auto *check = new ui::AppIcon(QByteArray(ui::icons::check), 20, ui::colors::brandViolet);
        check->setObjectName(partName + u"-check"_s);
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(check);
    }
    return row;
}

std::optional<data::Category> findCategory(const QList<data::Category> &categories, const QString &id)
{
    for (const data::Category &category : categories) {
        // A plain linear scan: if ids repeat, the first match wins, and the category is returned
        // by value.
        if (category.id == id)
            return category;
    }
    return std::nullopt;
}

std::function<std::optional<QString>()>
settingsShopName(std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings)
{
    // The lambda holds its own share of the source, so the source stays alive as long as any copy
    // of the callable does.
    return [settings = std::move(settings)]() -> std::optional<QString> {
        const auto &value = settings->value();
        // Both a source without a value and a loaded value that holds no settings record give
        // none, so the caller never sees an empty optional inside a present one.
        if (!value.hasValue() || !value.value())
            return std::nullopt;
        return value.value()->shopName;
    };
}

} // namespace korvi::products::internal
