#pragma once

#include <QString>
#include <exception>

namespace korvi::data {

// Whether a failed sign-up was refused because the address already has an account:
// by the backend's error code, or by the usual wordings of that refusal.
bool isEmailAlreadyRegistered(std::exception_ptr error);

// The French message for a failed cloud sign-in or sign-up: an existing account, no
// network, the backend's own message for its other refusals, else a general message.
QString cloudAuthErrorText(std::exception_ptr error);

} // namespace korvi::data
