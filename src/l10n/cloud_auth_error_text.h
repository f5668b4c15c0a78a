#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace korvi::l10n {

// Whether a failure of the cloud sign-in says that the address already has an account:
// its text names it, or the backend refused with "user_already_exists" or "email_exists".
bool isEmailAlreadyRegistered(const std::exception_ptr &failure);

// The French message of a refusal answered by the backend's authentication
// (CloudAuthError), chosen by its error code; none for any other failure. The backend's
// own wording is never shown: it is English and may name the hosting service.
std::optional<QString> cloudAuthRefusalText(const std::exception_ptr &failure);

// The message to show for a failure of the cloud sign-in, first rule that holds: the
// address already has an account; no network; a refusal of the backend
// (cloudAuthRefusalText); anything else.
QString cloudAuthErrorText(const std::exception_ptr &failure);

} // namespace korvi::l10n
