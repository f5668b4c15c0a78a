#pragma once

#include "features/cashier/cash_session/cash_session_sheet.h"
#include "features/cashier/cash_session/open_cash_session_sheet.h"
// The carts and parked sales of the tills: the start-up waits for the parked sales
// (parkedSalesBootProvider) before the first screen.
#include "features/common/cart/cashier_providers.h"

#include <QFuture>
#include <QString>
#include <functional>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::cashier {

// What the route table builds of this area: the screens of the till, the payment, the
// sale's success and the closing of a cash session, each new and owned by whoever shows
// it.

// The "/cashier" section; `fillCatalogue` offers a starter catalogue to an empty shop.
QWidget *cashierSection(app::AppContainer &container, app::Router &router,
                        std::function<void(QWidget *screen)> fillCatalogue);
// "/checkout" for the cart of `source`; `canStartWebSale` says whether a sale may be recorded now.
QWidget *paymentScreen(app::AppContainer &container, app::Router &router, const QString &source,
                       std::function<QFuture<bool>()> canStartWebSale);
// "/checkout/mobile-money", as above.
QWidget *mobileMoneyScreen(app::AppContainer &container, app::Router &router, const QString &source,
                           std::function<QFuture<bool>()> canStartWebSale);
// "/sale-success/:id".
QWidget *saleSuccessScreen(app::AppContainer &container, app::Router &router, const QString &saleId);
// "/cash-session/close".
QWidget *cashCloseScreen(app::AppContainer &container, app::Router &router);

// Whether a sale is being rung up: a till's cart (the shop's or the services') holds lines.
bool saleInProgress(app::AppContainer &container);

} // namespace korvi::cashier
