#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace korvi::core {

// The amount of a quantity in thousandths at a unit price, to the nearest
// Ariary with halves away from zero: sign(p) * ((|p| + 500) / 1000) with
// p = qtyMilli * unitPrice. The one rounding rule for quantity x price (line
// totals, stock values, margins, documents). 1.5 x 333 gives 500.
qint64 lineTotalFor(qint64 qtyMilli, qint64 unitPrice);

// Whole units of a quantity in thousandths, by the same rounding: the value
// written in the older whole-unit columns beside the thousandths.
qint64 legacyQty(qint64 qtyMilli);

// A rate in basis points applied to an amount: (amount * rateBp + 5000) / 10000,
// and 0 when either side is not positive.
qint64 applyRateBp(qint64 amount, qint64 rateBp);

// A quantity typed by a user, in thousandths. The spaces that group digits by
// thousands are dropped (joinDigitGroups) and a comma is the decimal point
// ("1 250,5" gives 1250500, ".25" gives 250). None for an
// empty text, a text that is not a finite decimal number, a negative value, a
// quantity past maxQuantityMilli, or zero (also after rounding to
// thousandths, like "0,0004") unless allowZero.
std::optional<qint64> parseQty(const QString &text, bool allowZero = false);

// Whether `text` reads as a number of units past the largest stored quantity: the
// one refusal of parseQty that a screen tells apart from an unreadable text.
bool isQtyPastBound(const QString &text);

} // namespace korvi::core
