#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/settings_table.h"
#include "features/products/product_form_widgets.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;

// Small widgets and helpers that the catalogue screens and their sheets share.
namespace korvi::products::internal {

// A full-width row of a sheet, 48 high: an optional icon, the text, and a check mark
// when `checked`; drawn in `color` (ink when invalid). Its text and check mark are
// named `partName` followed by "-text" and "-check".
QPushButton *sheetRow(const QString &text, const QByteArray &iconSvg = {}, QColor color = {}, bool checked = false,
                      const QString &partName = QStringLiteral("sheet-row"));

// The shop name of the settings held at the moment of the call, for the export
// button; none while they are not loaded or the shop has none.
std::function<std::optional<QString>()>
settingsShopName(std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings);

// The category of that id in `categories`, or none.
std::optional<data::Category> findCategory(const QList<data::Category> &categories, const QString &id);

} // namespace korvi::products::internal
