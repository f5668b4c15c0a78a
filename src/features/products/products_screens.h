#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::products {

// What the route table builds of this area: the screens of the catalogue and the product
// form, each new and owned by whoever shows it.

// The "/products" section for an administrator.
QWidget *desktopProductsScreen(app::AppContainer &container, app::Router &router);
// The "/products" section for a cashier.
QWidget *productsListScreen(app::AppContainer &container, app::Router &router);
// "/products/new" (no id) and "/products/edit/:id".
QWidget *productFormScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &productId);

} // namespace korvi::products
