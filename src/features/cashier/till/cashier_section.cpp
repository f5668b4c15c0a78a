/*
 * Builds the till screen and builds it again whenever the active shop changes, inside a column
 * with no margins. build() retires the screen it holds, then waits until the shop's stored parked
 * carts have been read, re-entering itself from the loader's next change, and only then makes the
 * parked-sales controller and a DesktopCashierScreen over the container's sources and navigation.
 * A sign-in change only passes the administrator flag to the current screen. The destructor
 * deletes the screen before the members are destroyed, so the parked-sales controller is still
 * alive while the screen goes.
 */
#include "features/cashier/till/cashier_section.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/cash_session/open_cash_session_sheet.h"
#include "features/common/cart/parked_sales_boot.h"
#include "features/common/cart/parked_sales_controller.h"

#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

CashierSection::CashierSection(app::AppContainer &container, app::Router &router,
                               std::function<QWidget *()> closingScreen,
                               std::function<void(QWidget *screen)> fillCatalogue, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_closingScreen(std::move(closingScreen))
    , m_fillCatalogue(std::move(fillCatalogue))
{
    setObjectName(u"DesktopCashierScreen"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build();
    connect(&container, &app::AppContainer::shopScopeChanged, this, &CashierSection::build);
    // The check matters because m_screen is null between a shop change and the end of the parked
    // carts' loading, when no screen exists yet.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, [this] {
        if (m_screen)
            m_screen->setAdministrator(m_container.authControllerProvider().state().isAdmin());
    });
}

CashierSection::~CashierSection()
{
    delete m_screen; // before the parked sales it shows
}

// Runs from the constructor, on every shop change, and again from the loader's change signal while
// the parked carts are still loading.
void CashierSection::build()
{
    if (m_screen) {
        // Later, not now: the switch may have started from a dialog over the till.
        m_screen->hide();
        m_screen->deleteLater();
        // Cleared at once rather than left to the QPointer, which would only become null once the
        // deferred deletion has happened.
        m_screen = nullptr;
    }
    app::AppContainer &c = m_container;
    // The parked sales start from the carts stored in the shop: made before those are
    // read, they would number from 1 again over the stored ones.
    common::ParkedSalesBoot &boot = common::parkedSalesBootOf(*c.shopScope());
    if (boot.value().isLoading()) {
        // Single-shot: the next change calls build() again, which checks the loading state anew
        // and connects once more if it is still loading.
        connect(&boot, &core::LiveSourceBase::changed, this, &CashierSection::build, Qt::SingleShotConnection);
        return;
    }
    m_parked = common::parkedSalesProvider(c);
    CashierScreenSources sources{
        .activeProducts = c.activeProductsProvider(),
        .categories = c.categoriesProvider(),
        .openSession = c.openSessionProvider(),
        .loyaltyTiers = c.loyaltyTiersProvider(),
        .activeCustomers = c.activeCustomersProvider(),
        .products = c.productsRepositoryProvider(),
        .customers = c.customersRepositoryProvider(),
        .cart = &common::cartControllerProvider(c),
        .parked = m_parked.get(),
        .keySound = &c.keySoundProvider(),
        .clock = c.clockProvider(),
    };
    // Checking out with no session open asks the opening float first.
    CashierNavigation navigation{
        .openCheckout = [router = &m_router] { router->push(u"/checkout"_s); },
        .openCashSession = [&c](QWidget *screen) { return showOpenCashSessionSheet(screen, c); },
        .mandatoryClosure = m_closingScreen,
        .fillCatalogue = m_fillCatalogue,
    };
    // Made without a parent; adding it to the layout gives this section ownership of it.
    m_screen = new DesktopCashierScreen(std::move(sources), std::move(navigation));
    m_screen->setAdministrator(c.authControllerProvider().state().isAdmin());
    layout()->addWidget(m_screen);
}

} // namespace korvi::cashier
