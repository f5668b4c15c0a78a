#pragma once

#include <QString>

#include <optional>

namespace korvi::core {

// Why a new PIN is refused.
enum class NewPinError { tooShort, mismatch };

// True when the user has a PIN (the stored hash is not blank).
bool hasPin(const QString& pinHash);

// The PIN, trimmed, must be 4 to 6 digits (`tooShort` for any other shape),
// and the trimmed confirmation must equal it (`mismatch`).
std::optional<NewPinError> validateNewPin(const QString& confirmation, const QString& pin);

// Recovery by the cloud account's e-mail is offered to the administrator of a
// shop whose cloud account has an address.
bool canRecoverPinByEmail(const std::optional<QString>& cloudEmail, const QString& role);

// Whether the typed address is the cloud account's, ignoring case and blanks
// around; never true when the account has no address.
bool matchesCloudEmail(const std::optional<QString>& cloudEmail, const QString& typed);

} // namespace korvi::core
