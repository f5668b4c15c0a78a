/*
 * Builds the services till for the route table as a new widget with no parent.
 */
#include "features/services/services_screens.h"

#include "features/services/services_screen.h"

namespace korvi::services {

QWidget *servicesScreen(app::AppContainer &container, app::Router &router)
{
    return new ServicesScreen(container, router);
}

} // namespace korvi::services
