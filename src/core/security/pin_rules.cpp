/*
 * Holds the rules for PINs and PIN recovery: the shape a new PIN must have, whether a user has
 * one, and whether recovery by the cloud account's e-mail applies and matches.
 */
#include "core/security/pin_rules.h"

namespace korvi::core {

namespace {

bool isPinShape(const QString& pin)
{
    // The size check comes first, so non-digit checks only run on 4 to 6 characters.
    if (pin.size() < 4 || pin.size() > 6)
        return false;
    for (const QChar c : pin) {
        // Only the ASCII digits: other scripts' digits are not on the keypad.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool hasPin(const QString& pinHash)
{
    return !pinHash.trimmed().isEmpty();
}

std::optional<NewPinError> validateNewPin(const QString& confirmation, const QString& pin)
{
    const QString trimmed = pin.trimmed();
    // Shape is checked before the confirmation, so any bad shape (too long, or with letters)
    // reports tooShort even when the confirmation also differs.
    if (!isPinShape(trimmed))
        return NewPinError::tooShort;
    if (confirmation.trimmed() != trimmed)
        return NewPinError::mismatch;
    return std::nullopt;
}

bool canRecoverPinByEmail(const std::optional<QString>& cloudEmail, const QString& role)
{
    // The role is compared exactly with "admin".
    return role == QStringLiteral("admin") && cloudEmail && !cloudEmail->trimmed().isEmpty();
}

bool matchesCloudEmail(const std::optional<QString>& cloudEmail, const QString& typed)
{
    if (!cloudEmail)
        return false;
    const QString expected = cloudEmail->trimmed().toLower();
    // Requiring a non-empty expected address stops a blank typed address from matching a blank
    // stored one.
    return !expected.isEmpty() && expected == typed.trimmed().toLower();
}

} // namespace korvi::core
