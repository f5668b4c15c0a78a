/*
 * Converts between basis points and the French percentage text the user reads and types.
 */
#include "core/format/percent_format.h"

#include <QRegularExpression>

namespace korvi::core {

QString formatPercentBp(std::optional<qint64> bp)
{
    if (!bp)
        return {};
    const qint64 value = *bp;
    // Taking the magnitude in unsigned arithmetic covers the most negative qint64 too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100);
    const quint64 cents = magnitude % 100;
    if (cents != 0) {
        QString decimals = QString::number(cents).rightJustified(2, QLatin1Char('0'));
        // cents is 1 to 99 here, so at most one trailing zero can go: 250 gives "50" and then "5",
        // while 5 gives "05" and stays.
        if (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char(',') + decimals;
    }
    return text;
}

std::optional<qint64> parsePercentBp(const QString &text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        // French typing puts a (no-break) space before "%"; any kind of space goes.
        if (c == QLatin1Char('%') || c.isSpace())
            continue;
        // The comma becomes a dot, so one pattern reads both "2,5" and "2.5".
        cleaned += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    if (cleaned.isEmpty())
        return std::nullopt;

    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = number.match(cleaned);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;

    // Decimal digits are read exactly: a binary double would round 2,675 % down.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const bool fractionIsZero = !fraction.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const bool isZero = (whole.isEmpty() || whole == QLatin1String("0")) && fractionIsZero;
    // A minus sign is accepted only on zero: "-0" gives 0, while "-1" is refused.
    if (match.captured(1) == QLatin1String("-") && !isZero)
        return std::nullopt;
    // Once leading zeros are removed, more than three whole digits is above 100 whatever follows.
    if (whole.size() > 3)
        return std::nullopt;
    const qint64 units = whole.toLongLong();
    if (units > 100 || (units == 100 && !fractionIsZero))
        return std::nullopt;

    const auto digitAt = [&fraction](qsizetype i) -> qint64 {
        return i < fraction.size() ? fraction.at(i).digitValue() : 0;
    };
    // Only the third decimal rounds, and later digits are ignored: "2,675" gives 267 and then 268,
    // and "0,005" gives 1.
    qint64 bp = units * 100 + digitAt(0) * 10 + digitAt(1);
    if (digitAt(2) >= 5)
        ++bp;
    return bp;
}

} // namespace korvi::core
