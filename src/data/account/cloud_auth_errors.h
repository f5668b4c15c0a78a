#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace korvi::data {

// Whether a failure of the cloud sign-in says that the address already has an account:
// its text names it, or the backend refused with "user_already_exists" or "email_exists".
bool isEmailAlreadyRegistered(std::exception_ptr error);

// The French message of a refusal answered by the backend's authentication
// (CloudAuthError), chosen by its error code; none for any other failure. The backend's
// own wording is never shown: it is English and may name the hosting service.
std::optional<QString> cloudAuthRefusalText(std::exception_ptr error);

// The message to show for a failure of the cloud sign-in, first rule that holds: the
// address already has an account; no network; a refusal of the backend
// (cloudAuthRefusalText); anything else.
QString cloudAuthErrorText(std::exception_ptr error);

} // namespace korvi::data
