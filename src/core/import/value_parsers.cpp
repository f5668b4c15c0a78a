#include "core/import/value_parsers.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace korvi::core::importing {

namespace {

using namespace Qt::StringLiterals;

const QString kAccented = u"àâäáãéèêëíìîïóòôöõúùûüçñ"_s;
const QString kPlain = u"aaaaaeeeeiiiiooooouuuucn"_s;

QString withPlainSpaces(QString text)
{
    text.replace(QChar(0x00A0), u' ');
    text.replace(QChar(0x202F), u' ');
    return text;
}

bool isBlankOrDashes(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'-'; });
}

bool onlyDigitsAndSeparators(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u','; });
}

bool isSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

// Digits with at most one decimal separator at the end and thousands separators
// before it: every group after a thousands separator is three digits, the first group
// one to three, and one character separates thousands ("1.234.567,5", "1,234.5",
// "1 234", "12,5"). "1,2,3" or "1.23.4" are no number a person writes.
bool hasWellPlacedSeparators(const QString &text)
{
    QList<qsizetype> at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isSeparator(text.at(i)))
            at.append(i);
    }
    if (at.size() < 2)
        return true;
    const QChar grouping = text.at(at.first());
    // Thousands groups: the ones between two separators, and the last one when the last
    // separator is the thousands one too.
    const bool lastIsDecimal = text.at(at.last()) != grouping;
    const qsizetype groups = lastIsDecimal ? at.size() - 1 : at.size();
    if (at.first() == 0 || at.first() > 3)
        return false;
    for (qsizetype g = 0; g < groups; ++g) {
        if (text.at(at[g]) != grouping)
            return false;
        const qsizetype end = g + 1 < at.size() ? at[g + 1] : text.size();
        if (end - at[g] - 1 != 3)
            return false;
    }
    return true;
}

// The common end of the number readers: blanks go; nothing left is empty, a sign, any
// character but digits and separators, or separators out of place are unreadable; none
// when the text goes on.
std::optional<ParsedAmount> refusalOf(QString &text)
{
    text.remove(u' ');
    if (text.isEmpty())
        return ParsedAmount::none();
    if (text.startsWith(u'-') || !onlyDigitsAndSeparators(text) || !hasWellPlacedSeparators(text))
        return ParsedAmount::unreadable();
    return std::nullopt;
}

qsizetype lastSeparator(const QString &text)
{
    return std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u','));
}

bool isThreeDigits(QStringView text)
{
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QString withoutSeparators(QString text)
{
    text.remove(u'.');
    text.remove(u',');
    return text;
}

// The digits as a number; none past the 64-bit range.
std::optional<qint64> digitsValue(const QString &digits)
{
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

QString cleanText(const QString &text)
{
    // A control character (a NUL, an escape, a stray end-of-file mark) is nothing a
    // person typed: it goes, as a space where it stood between words (a tab, a line
    // break), so that it never reaches a stored name.
    QString plain = withPlainSpaces(text);
    plain.removeIf([](QChar c) { return c.category() == QChar::Other_Control && !c.isSpace(); });
    return plain.simplified();
}

QString normalizeName(const QString &text)
{
    QString key = cleanText(text).toLower();
    for (QChar &c : key) {
        const qsizetype at = kAccented.indexOf(c);
        if (at >= 0)
            c = kPlain.at(at);
    }
    return key;
}

ParsedAmount parseAmount(const QString &cell)
{
    QString text = withPlainSpaces(cell).trimmed().toLower();
    if (isBlankOrDashes(text))
        return ParsedAmount::none();
    for (const QString &suffix : {u"ariary"_s, u"mga"_s, u"fmg"_s, u"ar"_s, u"fc"_s, u"€"_s, u"$"_s}) {
        if (text.endsWith(suffix)) {
            text.chop(suffix.size());
            text = text.trimmed();
            break;
        }
    }
    if (const std::optional<ParsedAmount> refused = refusalOf(text))
        return *refused;
    const qsizetype separator = lastSeparator(text);
    if (separator >= 0 && !isThreeDigits(QStringView(text).mid(separator + 1)))
        text.truncate(separator);
    const QString digits = withoutSeparators(text);
    if (digits.isEmpty())
        return ParsedAmount::unreadable();
    const std::optional<qint64> value = digitsValue(digits);
    return value ? ParsedAmount::of(*value) : ParsedAmount::unreadable();
}

ParsedAmount parseQuantity(const QString &cell)
{
    QString text = withPlainSpaces(cell).trimmed();
    if (isBlankOrDashes(text))
        return ParsedAmount::none();
    if (const std::optional<ParsedAmount> refused = refusalOf(text))
        return *refused;

    QString whole = text;
    QString fraction;
    const qsizetype separator = lastSeparator(text);
    if (separator >= 0) {
        const QString before = text.left(separator);
        const QString after = text.mid(separator + 1);
        if (!(isThreeDigits(after) && withoutSeparators(before) != u"0"_s)) {
            whole = before;
            fraction = after;
        }
    }
    const std::optional<qint64> units = digitsValue(withoutSeparators(whole));
    constexpr qint64 kMaxUnits = std::numeric_limits<qint64>::max() / 1000;
    if (!units || *units > kMaxUnits)
        return ParsedAmount::unreadable();
    fraction = fraction.leftJustified(3, u'0', true);
    const qint64 thousandths = fraction.toLongLong();
    if (*units * 1000 > std::numeric_limits<qint64>::max() - thousandths)
        return ParsedAmount::unreadable();
    return ParsedAmount::of(*units * 1000 + thousandths);
}

} // namespace korvi::core::importing
