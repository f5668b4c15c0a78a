/*
 * Both the first cart and each cart from build() are empty carts of kind service.
 */
#include "features/common/cart/service_cart_controller.h"

namespace korvi::common {

ServiceCartController::ServiceCartController(QObject *parent)
    : CartController(core::Cart(core::CartKind::service), parent)
{
}

core::Cart ServiceCartController::build() const
{
    return core::Cart(core::CartKind::service);
}

} // namespace korvi::common
