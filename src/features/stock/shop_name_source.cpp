/*
 * Builds a callable that reads the settings source each time it runs, returning the shop name only
 * when a value has loaded and holds a row.
 */
#include "features/stock/shop_name_source.h"

namespace korvi::stock {

std::function<std::optional<QString>()>
shopNameSource(std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings)
{
    return [settings = std::move(settings)]() -> std::optional<QString> {
        if (settings->value().hasValue() && settings->value().value())
            return settings->value().value()->shopName;
        return std::nullopt;
    };
}

} // namespace korvi::stock
