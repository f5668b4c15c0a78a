#pragma once

#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace korvi::core::internal {

// A JSON value as a 64-bit integer: only integer numbers within range count;
// fractions, strings, booleans and unsigned values past the range do not.
inline std::optional<qint64> jsonInt64(const nlohmann::ordered_json &value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned()
        && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return value.get<qint64>();
}

} // namespace korvi::core::internal
