/*
 * Builds a new DeliveriesScreen without a parent, so whoever shows it owns it.
 */
#include "features/deliveries/deliveries_screens.h"

#include "features/deliveries/deliveries_screen.h"

namespace korvi::deliveries {

QWidget *deliveriesScreen(app::AppContainer &container, app::Router &router)
{
    return new DeliveriesScreen(container, router);
}

} // namespace korvi::deliveries
