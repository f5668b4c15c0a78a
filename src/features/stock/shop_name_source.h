#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace korvi::stock {

// The shop name the settings hold at the moment it is called (what an export
// prints); none while they are loading or have no row.
std::function<std::optional<QString>()>
shopNameSource(std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings);

} // namespace korvi::stock
