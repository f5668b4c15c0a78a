#include "core/import/xlsx_cells.h"

#include "core/import/spreadsheet.h"

#include <QRegularExpression>

namespace korvi::core::importing {

namespace {

// Exponents beyond this are left as written: writing them out would make a text of
// that many digits for a number no price or stock can be.
constexpr int kMaxWrittenExponent = 40;

int letterValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 1;
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 1;
    return 0;
}

} // namespace

std::optional<qsizetype> columnOfReference(QStringView reference)
{
    qsizetype number = 0;
    for (const QChar c : reference) {
        const int value = letterValue(c);
        if (value == 0)
            break;
        number = number * 26 + value;
        // Stop at once: a reference of many letters would overflow, and any number
        // past the last column is refused anyway.
        if (number > Spreadsheet::maxColumns)
            return std::nullopt;
    }
    return number == 0 ? 0 : number - 1;
}

QString numberCellText(const QString &stored)
{
    static const QRegularExpression number(
        QStringLiteral("^(-?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
    const QRegularExpressionMatch match = number.match(stored);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return stored;
    QString digits = match.captured(2) + match.captured(3);
    qsizetype point = match.captured(2).size();
    if (match.hasCaptured(4)) {
        bool ok = false;
        const int exponent = match.captured(4).toInt(&ok);
        if (!ok || exponent > kMaxWrittenExponent || exponent < -kMaxWrittenExponent)
            return stored;
        point += exponent;
        if (point < 0) {
            digits.prepend(QString(-point, QLatin1Char('0')));
            point = 0;
        } else if (point > digits.size()) {
            digits.append(QString(point - digits.size(), QLatin1Char('0')));
        }
    }
    QString whole = digits.left(point);
    QString fraction = digits.mid(point);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (fraction.size() == 3)
        fraction += QLatin1Char('0');
    QString text = match.captured(1) + whole;
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return text;
}

} // namespace korvi::core::importing
