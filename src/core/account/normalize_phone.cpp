/*
 * Turns typed telephone numbers into international digits. phoneDigits keeps digits, skips the
 * allowed separators and rejects any other character. normalizePhone then drops a "00" prefix,
 * gives ten-digit local numbers the country code, and checks the length.
 */
#include "core/account/normalize_phone.h"

namespace korvi::core {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Separators people type inside a number.
bool isSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('(')
        || c == QLatin1Char(')');
}

} // namespace

std::optional<QString> phoneDigits(const QString& trimmed)
{
    // At least one character after the optional "+".
    if (trimmed.isEmpty() || trimmed == QStringLiteral("+"))
        return std::nullopt;
    QString digits;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (isAsciiDigit(c))
            digits.append(c);
        else if (!(isSeparator(c) || (i == 0 && c == QLatin1Char('+'))))
            return std::nullopt;
    }
    return digits;
}

std::optional<QString> normalizePhone(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('@')))
        return std::nullopt;
    std::optional<QString> written = phoneDigits(trimmed);
    if (!written)
        return std::nullopt;
    QString digits = *written;
    // Example: "00261341234567" becomes "261341234567".
    if (digits.startsWith(QStringLiteral("00")))
        digits.remove(0, 2);
    // Example: "0341234567" has 10 digits and a leading zero, so it becomes "261" + "341234567".
    if (digits.size() == 10 && digits.startsWith(QLatin1Char('0')))
        digits = QStringLiteral("261") + digits.mid(1);
    // Only 8 to 15 digits are accepted; anything shorter or longer gives none.
    if (digits.size() < 8 || digits.size() > 15)
        return std::nullopt;
    return digits;
}

} // namespace korvi::core
