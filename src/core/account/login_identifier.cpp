/*
 * Interprets the login field: looksLikePhone classifies the text, and identifierToEmail maps it to
 * the address to authenticate with, relying on the phone helpers for the digits.
 */
#include "core/account/login_identifier.h"

#include "core/account/normalize_phone.h"

namespace korvi::core {

bool looksLikePhone(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('@')))
        return false;
    // Counts the digits as written, before normalizePhone strips a "00" prefix or adds a country
    // code.
    const std::optional<QString> digits = phoneDigits(trimmed);
    return digits && digits->size() >= 8;
}

std::optional<QString> identifierToEmail(const QString& identifier, const QString& phoneLoginDomain)
{
    const QString trimmed = identifier.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Any text with an at sign is taken as an e-mail address and only lower-cased, with no further
    // check.
    if (trimmed.contains(QLatin1Char('@')))
        return trimmed.toLower();
    const std::optional<QString> digits = normalizePhone(trimmed);
    const QString domain = phoneLoginDomain.trimmed().toLower();
    if (!digits || domain.isEmpty())
        return std::nullopt;
    return *digits + QLatin1Char('@') + domain;
}

} // namespace korvi::core
