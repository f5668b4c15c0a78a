#pragma once

#include <QString>

namespace korvi::core::internal {

// The given run of decimal digits with one ordinary space before every digit
// that starts a group of three counted from the right ("1234567" -> "1 234 567").
QString groupDigits(const QString &digits);

} // namespace korvi::core::internal
