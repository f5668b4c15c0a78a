/*
 * Builds a new user management screen for the route table; the caller takes ownership of it.
 */
#include "features/users/users_screens.h"

#include "features/users/user_management_screen.h"

namespace korvi::users {

QWidget *userManagementScreen(app::AppContainer &container, app::Router &router)
{
    return new UserManagementScreen(container, router);
}

} // namespace korvi::users
