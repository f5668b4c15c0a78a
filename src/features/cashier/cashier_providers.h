#pragma once

#include <memory>

namespace korvi::app {
class AppContainer;
class ShopScope;
} // namespace korvi::app

namespace korvi::cashier {

class CartController;
class ParkedSalesBoot;
class ParkedSalesController;

// The till's objects of the active shop, attached to the container and rebuilt with
// each shop. The ...Of(scope) forms serve live entries, which are built on a scope.

// The product cart of the till: made at its first use and kept for the container's
// life; it starts again empty when the active shop changes, since its lines name the
// old shop's products.
CartController &cartControllerProvider(app::AppContainer &container);

// The parked carts read once from the shop file (an empty list when that fails).
ParkedSalesBoot &parkedSalesBootOf(app::ShopScope &scope);
std::shared_ptr<ParkedSalesBoot> parkedSalesBootProvider(app::AppContainer &container);

// The parked sales controller, starting from what the boot read: take it once the
// boot has its value, or it starts empty and numbers from 1.
ParkedSalesController &parkedSalesOf(app::ShopScope &scope);
std::shared_ptr<ParkedSalesController> parkedSalesProvider(app::AppContainer &container);

class ServiceCartController;

// The cart of the services till, kept like the product cart and emptied likewise on a
// change of shop.
ServiceCartController &serviceCartControllerProvider(app::AppContainer &container);

} // namespace korvi::cashier
