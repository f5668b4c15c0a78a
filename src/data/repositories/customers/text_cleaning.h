#pragma once

#include <QString>
#include <optional>

namespace korvi::data {

// An optional text as the customer and delivery forms store it: trimmed, and no
// value at all when nothing is left.
std::optional<QString> cleanText(const std::optional<QString> &text);

} // namespace korvi::data
