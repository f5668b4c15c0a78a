#pragma once

#include <memory>

namespace korvi::cashier {
class CartController;
class ParkedSalesController;
} // namespace korvi::cashier

namespace korvi::app {

class AppContainer;

// The product cart of the till: made at its first use and kept for the container's
// life; it starts again empty when the active shop changes, since its lines name the
// old shop's products.
cashier::CartController &cartControllerProvider(AppContainer &container);

// The parked sales of the active shop, made at their first use on each shop from the
// parked carts stored in it (none when they cannot be read); the previous shop's stay
// stored in its own file.
std::shared_ptr<cashier::ParkedSalesController> parkedSalesProvider(AppContainer &container);

} // namespace korvi::app
