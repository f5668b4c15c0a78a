/*
 * Factories the route table calls. Each builds a new screen from the container and router,
 * wrapping a bare canStartWebSale hook into CheckoutHooks for the two payment screens.
 * saleInProgress reads the two till carts.
 */
#include "features/cashier/cashier_screens.h"

#include "features/common/cart/cart_controller.h"
#include "features/cashier/cash_session/cash_close_screen.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/till/cashier_section.h"
#include "features/cashier/payment/checkout_recorder.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/cashier/payment/payment_screen.h"
#include "features/cashier/receipt/sale_success_screen.h"
#include "features/common/cart/service_cart_controller.h"

namespace korvi::cashier {

QWidget *cashierSection(app::AppContainer &container, app::Router &router,
                        std::function<void(QWidget *screen)> fillCatalogue)
{
    // The close screen made from the section gets true, while the "/cash-session/close" route
    // passes false. The lambda captures `container` and `router` by reference, so both must
    // outlive the section.
    return new CashierSection(
        container, router, [&container, &router] { return new CashCloseScreen(container, router, true); },
        std::move(fillCatalogue));
}

QWidget *paymentScreen(app::AppContainer &container, app::Router &router, const QString &source,
                       std::function<QFuture<bool>()> canStartWebSale)
{
    return new PaymentScreen(container, router, source, CheckoutHooks{.canStartWebSale = std::move(canStartWebSale)});
}

QWidget *mobileMoneyScreen(app::AppContainer &container, app::Router &router, const QString &source,
                           std::function<QFuture<bool>()> canStartWebSale)
{
    return new MobileMoneyScreen(container, router, source,
                                 CheckoutHooks{.canStartWebSale = std::move(canStartWebSale)});
}

QWidget *saleSuccessScreen(app::AppContainer &container, app::Router &router, const QString &saleId)
{
    return new SaleSuccessScreen(container, router, saleId);
}

QWidget *cashCloseScreen(app::AppContainer &container, app::Router &router)
{
    return new CashCloseScreen(container, router, false);
}

bool saleInProgress(app::AppContainer &container)
{
    // Either cart holding a line counts as a sale in progress; false only when both are empty.
    return !common::cartControllerProvider(container).state().lines().isEmpty()
        || !common::serviceCartControllerProvider(container).state().lines().isEmpty();
}

} // namespace korvi::cashier
