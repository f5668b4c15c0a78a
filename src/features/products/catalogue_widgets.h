#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;

// Pieces that the catalogue screens and their sheets share.
namespace korvi::products::internal {

// A full-width row of a sheet, 48 high: an optional icon, the text, and a check mark
// when `checked`; drawn in `color` (ink when invalid).
QPushButton *sheetRow(const QString &text, const QByteArray &iconSvg = {}, QColor color = {}, bool checked = false);

// The shop name of the settings held at the moment of the call, for the export
// button; none while they are not loaded or the shop has none.
std::function<std::optional<QString>()>
settingsShopName(std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings);

} // namespace korvi::products::internal
