/*
 * Builds a new loyalty settings screen from the container and router.
 */
#include "features/loyalty/loyalty_screens.h"

#include "features/loyalty/loyalty_settings_screen.h"

namespace korvi::loyalty {

// The caller owns the returned widget.
QWidget *loyaltySettingsScreen(app::AppContainer &container, app::Router &router)
{
    return new LoyaltySettingsScreen(container, router);
}

} // namespace korvi::loyalty
