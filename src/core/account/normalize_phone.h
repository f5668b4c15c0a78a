#pragma once

#include <QString>

#include <optional>

namespace korvi::core {

// A telephone number typed by a user as international digits ("261341234567"),
// or none when the text is not a telephone number. Local Malagasy numbers of
// ten digits ("034 12 345 67") get the country code 261. Never fails.
std::optional<QString> normalizePhone(const QString& text);

// The digits of a trimmed text written as a telephone number: an optional leading "+",
// then digits, white space, hyphens, dots and brackets only; none for any other text.
std::optional<QString> phoneDigits(const QString& trimmed);

} // namespace korvi::core
