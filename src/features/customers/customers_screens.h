#pragma once

#include <QString>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::customers {

// What the route table builds of this area: the screens of the customer list and a
// customer's page, each new and owned by whoever shows it.

// "/customers".
QWidget *customersScreen(app::AppContainer &container, app::Router &router);
// "/customers/:id".
QWidget *customerDetailScreen(app::AppContainer &container, app::Router &router, const QString &customerId);

} // namespace korvi::customers
