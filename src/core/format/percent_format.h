#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvi::core {

// A rate in basis points as a French number without its sign: 500 -> "5",
// 250 -> "2,5", 1234 -> "12,34", 5 -> "0,05"; no rate gives the empty text.
// Callers append " %".
QString formatPercentBp(std::optional<qint64> bp);

// A percentage typed by the user ("15 %", "2,5", "0.75") in basis points,
// rounded to the nearest basis point with halves away from zero; none for an
// empty text, a text that is not a decimal number, or a value outside 0 to 100.
std::optional<qint64> parsePercentBp(const QString &text);

} // namespace korvi::core
