/*
 * Builds the "/settings" screen; each call returns a new screen with no parent.
 */
#include "features/settings/settings_screens.h"

#include "features/settings/desktop_settings_screen.h"

namespace korvi::settings {

QWidget *desktopSettingsScreen(app::AppContainer &container, app::Router &router)
{
    return new DesktopSettingsScreen(container, router);
}

} // namespace korvi::settings
