#pragma once

#include <QString>

#include <optional>

namespace korvi::core {

// Whether what the user typed in the login field reads as a telephone number: no at
// sign, only the characters of a written number, and at least 8 digits.
bool looksLikePhone(const QString& text);

// The address to authenticate with for what the user typed in the login field: an e-mail
// address in lower case, or a telephone number as its international digits at
// `phoneLoginDomain` ("261341234567@<domain>"); none for anything else, and for a
// telephone number when the deployment has no phone-login domain.
std::optional<QString> identifierToEmail(const QString& identifier, const QString& phoneLoginDomain);

} // namespace korvi::core
