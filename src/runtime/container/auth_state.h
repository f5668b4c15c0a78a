#pragma once

#include "data/local/tables/users_table.h"

#include <optional>

namespace korvi::app {

// Who is signed in at the till: one user of the shop, or nobody. Held in memory only:
// every start of the program is signed out.
struct AuthState
{
    std::optional<data::User> user;

    // True exactly when somebody is signed in with the role "admin"; every other role
    // is a cashier.
    bool isAdmin() const { return user && user->role == QLatin1String("admin"); }
    bool isSignedIn() const { return user.has_value(); }
};

} // namespace korvi::app
