/*
 * Route factories: each call builds a new screen with no parent, passing the container and router
 * through, and the customer id as well for the detail screen.
 */
#include "features/customers/customers_screens.h"

#include "features/customers/customer_detail_screen.h"
#include "features/customers/customers_screen.h"

namespace korvi::customers {

QWidget *customersScreen(app::AppContainer &container, app::Router &router)
{
    return new CustomersScreen(container, router);
}

QWidget *customerDetailScreen(app::AppContainer &container, app::Router &router, const QString &customerId)
{
    return new CustomerDetailScreen(container, router, customerId);
}

} // namespace korvi::customers
