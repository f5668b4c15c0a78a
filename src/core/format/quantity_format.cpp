/*
 * Writes quantities in thousandths as French decimals. Both forms share splitQty and differ only
 * in grouping the whole part.
 */
#include "core/format/quantity_format.h"

#include "core/format/ariary.h"
#include "core/format/digit_grouping.h"

namespace korvi::core {
namespace {

struct QtyParts
{
    bool negative;
    QString whole;
    QString fraction; // empty, or "," and one to three digits
};

QtyParts splitQty(qint64 qtyMilli)
{
    // The magnitude is taken in unsigned arithmetic so the most negative qint64 splits too; the
    // sign is kept apart.
    const quint64 q = qtyMilli < 0 ? quint64(0) - quint64(qtyMilli) : quint64(qtyMilli);
    QtyParts parts{qtyMilli < 0, QString::number(q / 1000), {}};
    const quint64 fraction = q % 1000;
    if (fraction != 0) {
        // The fraction is padded to three digits before trailing zeros go: 1500 gives ",5" and
        // 1005 gives ",005".
        QString digits = QString::number(fraction).rightJustified(3, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        parts.fraction = QLatin1Char(',') + digits;
    }
    return parts;
}

} // namespace

QString formatQty(qint64 qtyMilli)
{
    const QtyParts parts = splitQty(qtyMilli);
    return (parts.negative ? QStringLiteral("-") : QString()) + parts.whole + parts.fraction;
}

QString formatQtyGrouped(qint64 qtyMilli)
{
    const QtyParts parts = splitQty(qtyMilli);
    // Only the whole part is grouped, so the digits after the comma never get spaces.
    return (parts.negative ? QStringLiteral("-") : QString()) + internal::groupDigits(parts.whole)
           + parts.fraction;
}

QString formatQtyTimesPrice(qint64 qtyMilli, qint64 unitPrice)
{
    return formatQty(qtyMilli) + QStringLiteral(" \u00D7 ") + Ariary::format(unitPrice);
}

} // namespace korvi::core
