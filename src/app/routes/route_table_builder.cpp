/*
 * Fills the route table that maps each location to the function building its screen. Each route
 * gives a pattern, a page kind, a frame and a builder that receives a RouteContext carrying the
 * match, router, container and admin flag. The /stock route also gives a second function, applied
 * to its existing screen when it is followed again. Helpers in the anonymous namespace read path
 * and query parameters from the match and build the callbacks some screens need from the
 * container. Plain routes are added first, then the shell's sections.
 */
#include "app/routes/route_table_builder.h"

#include "app/routes/placeholder_screen.h"
#include "features/auth/auth_screens.h"
#include "features/cashier/cashier_screens.h"
#include "features/customers/customers_screens.h"
#include "features/dashboard/dashboard_screens.h"
#include "features/deliveries/deliveries_screens.h"
#include "features/expenses/expenses_screens.h"
#include "features/history/history_screens.h"
#include "features/import/import_screens.h"
#include "features/loyalty/loyalty_screens.h"
#include "features/products/products_screens.h"
#include "features/publicity/publicity_screens.h"
#include "features/reports/reports_screens.h"
#include "features/revenue/revenue_screens.h"
#include "features/services/services_screens.h"
#include "features/settings/settings_screens.h"
#include "features/shell/shell_screens.h"
#include "features/shops/shops_screens.h"
#include "features/stock/stock_screens.h"
#include "features/users/users_screens.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"

namespace korvi::app {

namespace {

using namespace Qt::StringLiterals;
using enum PageKind;
using enum RouteFrame;

// Back to the page below, or to the start when the page was reached by a go.
std::function<void()> wayBack(Router &router)
{
    // The router is captured by reference, so it must outlive the returned function. When pop
    // fails, the function goes to Router::initialLocation instead.
    return [&router] {
        if (!router.pop())
            router.go(QString::fromLatin1(Router::initialLocation));
    };
}

// A section of the shell not built yet: the sidebar is the way elsewhere.
QWidget *soonSection(const char *screen, const RouteContext &c)
{
    // No arguments and an empty back function, so the screen shows no back arrow.
    return new PlaceholderScreen(QString::fromLatin1(screen), c.match.location(), {}, nullptr);
}

// The cloud sign-in in `mode`; on a computer without a cloud there is nothing to sign in
// to, and the page says so.
QWidget *cloudSignIn(const RouteContext &c, bool signUp, QVariantMap arguments = {})
{
    // A null container is treated the same as a cloud that is not configured. Only the sign-in
    // screen receives the email.
    if (c.container && c.container->cloudConfigured())
        return signUp ? auth::cloudSignUpScreen(*c.container, c.router)
                      : auth::cloudSignInScreen(*c.container, c.router, arguments.value(u"email"_s).toString());
    // The placeholder keeps the arguments, such as the email given to /sign-in. Its back action
    // leads to the page below or to the start.
    return new PlaceholderScreen(u"CloudAuthScreen"_s, c.match.location(), std::move(arguments), wayBack(c.router),
                                 l10n::AppLocalizations::of().cloudNotSetUp());
}

QVariant query(const RouteContext &c, const char *name)
{
    // An absent parameter gives an invalid QVariant rather than an empty text. toString later
    // turns that into an empty email.
    const std::optional<QString> value = c.match.queryParameter(QString::fromLatin1(name));
    return value ? QVariant(*value) : QVariant();
}

// The cart the payment screens work on: the till's unless the query names another.
QString sourceOf(const RouteContext &c)
{
    // For example, /checkout?source=x gives "x" and /checkout gives "cashier". A source that is
    // present but empty stays empty, since value_or only fills an absent value.
    return c.match.queryParameter(QStringLiteral("source")).value_or(QStringLiteral("cashier"));
}

// The product a stock screen starts on: the query's "productId", none when absent or empty.
std::optional<QString> productIdOf(const RouteContext &c)
{
    std::optional<QString> id = c.match.queryParameter(QStringLiteral("productId"));
    // /stock/entry?productId= gives none, the same as a query with no productId at all.
    return id && !id->isEmpty() ? id : std::nullopt;
}

// What the dashboard opens of the till.
std::function<QFuture<bool>(QWidget *from)> openCashSession(AppContainer &container)
{
    // The container is captured by reference, so it must outlive the dashboard holding this
    // function.
    return [&container](QWidget *from) { return cashier::showOpenCashSessionSheet(from, container); };
}

// What the shops screens need of the tills and of the first-run questions.
shops::ShopsHooks shopsHooks(AppContainer &container)
{
    // Both hooks are set here. The shop switcher built in shell_setup sets only saleInProgress.
    return {.saleInProgress = [&container] { return cashier::saleInProgress(container); },
            .pickBusinessType = [](QWidget *context) { return auth::pickBusinessType(context); }};
}

QVariantMap one(const char *name, const QVariant &value)
{
    // A map with the single key `name`, for example {"email": value} for /sign-in.
    return QVariantMap{{QString::fromLatin1(name), value}};
}

QString path(const RouteContext &c, const char *name)
{
    // The segment matched by `:name` in the route's pattern, for example "id" in
    // /products/edit/:id.
    return c.match.pathParameter(QString::fromLatin1(name));
}

} // namespace

// The using-enum declarations above let Standard, Flat, None, DesktopFrame and CentredPage name
// PageKind and RouteFrame values directly.
RouteTable buildRouteTable()
{
    RouteTable t;
    // Each route builds its screen in one line: a screen that arrives replaces its `soon`.
    t.addRoute({u"/setup"_s, Standard, None, [](const RouteContext &c) { return auth::setupScreen(*c.container, c.router); }});
    t.addRoute({u"/login"_s, Standard, None, [](const RouteContext &c) { return auth::loginScreen(*c.container, c.router); }});
    t.addRoute({u"/welcome"_s, Standard, None, [](const RouteContext &c) { return auth::welcomeScreen(c.router); }});
    // For /pin-recovery/42, path(c, "userId") gives "42".
    t.addRoute({u"/pin-recovery/:userId"_s, Standard, None, [](const RouteContext &c) {
                    return auth::pinRecoveryScreen(*c.container, c.router, path(c, "userId"));
                }});
    t.addRoute({u"/sign-in"_s, Standard, None,
                [](const RouteContext &c) {
                    // /sign-in?email=a gives the sign-in screen the email "a". Without the query
                    // the email is empty.
                    return cloudSignIn(c, false, one("email", query(c, "email")));
                }});
    t.addRoute({u"/sign-up"_s, Standard, None,
                [](const RouteContext &c) { return cloudSignIn(c, true); }});
    // The same form builder serves both routes: nullopt for /products/new, and the :id segment for
    // /products/edit/:id.
    t.addRoute({u"/products/new"_s, Standard, None, [](const RouteContext &c) {
                    return products::productFormScreen(*c.container, c.router, std::nullopt);
                }});
    t.addRoute({u"/products/edit/:id"_s, Standard, None, [](const RouteContext &c) {
                    return products::productFormScreen(*c.container, c.router, path(c, "id"));
                }});
    t.addRoute({u"/products/import"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return importing::desktopImportScreen(*c.container, c.router); }});
    // Followed again (the sidebar after the bell's "/stock?filter=low"), the stock keeps
    // its tab and its search.
    t.addRoute({u"/stock"_s, Flat, DesktopFrame,
                [](const RouteContext &c) -> QWidget * {
                    // The filter is passed on as given, or none when the query has no filter.
                    const std::optional<QString> filter = c.match.queryParameter(u"filter"_s);
                    // Admins get the desktop stock screen and others the plain one, with the same
                    // filter.
                    if (c.isAdmin)
                        return stock::desktopStockScreen(*c.container, c.router, filter);
                    return stock::stockScreen(*c.container, c.router, filter);
                },
                [](QWidget *screen, const RouteContext &c) {
                    // Given the existing screen and the new context, this hands the screen the new
                    // filter, which may be none.
                    stock::revisitStockScreen(screen, c.match.queryParameter(u"filter"_s));
                }});
    t.addRoute({u"/stock/attributes"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return stock::stockByAttributeScreen(*c.container, c.router); }});
    t.addRoute({u"/stock/entry"_s, Standard, None, [](const RouteContext &c) {
                    // Entry, exit and movements all start on the product from productIdOf, or on
                    // none.
                    return stock::stockEntryScreen(*c.container, c.router, productIdOf(c));
                }});
    t.addRoute({u"/stock/exit"_s, Standard, None, [](const RouteContext &c) {
                    return stock::stockExitScreen(*c.container, c.router, productIdOf(c));
                }});
    t.addRoute({u"/stock/movements"_s, Flat, DesktopFrame, [](const RouteContext &c) {
                    return stock::stockMovementsScreen(*c.container, c.router, productIdOf(c));
                }});
    // Both payment screens work on the cart named by `source` and are also given
    // shell::canStartWebSale.
    t.addRoute({u"/checkout"_s, Standard, None,
                [](const RouteContext &c) { return cashier::paymentScreen(*c.container, c.router, sourceOf(c), shell::canStartWebSale); }});
    t.addRoute({u"/checkout/mobile-money"_s, Standard, None,
                [](const RouteContext &c) { return cashier::mobileMoneyScreen(*c.container, c.router, sourceOf(c), shell::canStartWebSale); }});
    t.addRoute({u"/sale-success/:id"_s, Standard, None, [](const RouteContext &c) {
                    return cashier::saleSuccessScreen(*c.container, c.router, path(c, "id"));
                }});
    t.addRoute({u"/cash-session/close"_s, Standard, None,
                [](const RouteContext &c) { return cashier::cashCloseScreen(*c.container, c.router); }});
    // As for stock and expenses, the admin flag chooses between the desktop and plain versions of
    // the screen.
    t.addRoute({u"/history"_s, Flat, DesktopFrame, [](const RouteContext &c) -> QWidget * {
                    if (c.isAdmin)
                        return history::desktopHistoryScreen(*c.container, c.router);
                    return history::historyScreen(*c.container, c.router);
                }});
    t.addRoute({u"/history/sale/:id"_s, Standard, None, [](const RouteContext &c) {
                    return history::historySaleDetailScreen(*c.container, c.router, path(c, "id"));
                }});
    t.addRoute({u"/customers"_s, Flat, None,
                [](const RouteContext &c) { return customers::customersScreen(*c.container, c.router); }});
    t.addRoute({u"/customers/:id"_s, Standard, None, [](const RouteContext &c) {
                    return customers::customerDetailScreen(*c.container, c.router, path(c, "id"));
                }});
    // Like /customers and /invoices, this Flat route uses no frame.
    t.addRoute({u"/deliveries"_s, Flat, None, [](const RouteContext &c) { return deliveries::deliveriesScreen(*c.container, c.router); }});
    t.addRoute({u"/invoices"_s, Flat, None,
                [](const RouteContext &c) { return history::invoicesScreen(*c.container, c.router); }});
    t.addRoute({u"/expenses"_s, Flat, DesktopFrame, [](const RouteContext &c) -> QWidget * {
                    if (c.isAdmin)
                        return expenses::desktopExpensesScreen(*c.container, c.router);
                    return expenses::expensesScreen(*c.container, c.router);
                }});
    t.addRoute({u"/expenses/new"_s, Standard, None, [](const RouteContext &c) {
                    return expenses::expenseFormScreen(*c.container, c.router, std::nullopt);
                }});
    // The expense form takes the same nullopt-or-id split as the product form.
    t.addRoute({u"/expenses/edit/:id"_s, Standard, None, [](const RouteContext &c) {
                    return expenses::expenseFormScreen(*c.container, c.router, path(c, "id"));
                }});
    t.addRoute({u"/settings"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return settings::desktopSettingsScreen(*c.container, c.router); }});
    t.addRoute({u"/settings/users"_s, Standard, None, [](const RouteContext &c) { return users::userManagementScreen(*c.container, c.router); }});
    // A fresh set of shop hooks is built each time this screen is built.
    t.addRoute({u"/settings/shops"_s, Standard, None, [](const RouteContext &c) { return shops::shopsScreen(*c.container, c.router, shopsHooks(*c.container)); }});
    t.addRoute({u"/settings/loyalty"_s, Standard, None,
                [](const RouteContext &c) { return loyalty::loyaltySettingsScreen(*c.container, c.router); }});
    t.addRoute({u"/coaching"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return dashboard::desktopCoachingScreen(*c.container, c.router); }});
    // Inventory, profit simulator and publicity are Standard pages in the CentredPage frame.
    t.addRoute({u"/inventory"_s, Standard, CentredPage,
                [](const RouteContext &c) { return stock::inventoryScreen(*c.container, c.router); }});
    t.addRoute({u"/reports/products"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return revenue::productRevenueScreen(*c.container, c.router); }});
    t.addRoute({u"/profit-simulator"_s, Standard, CentredPage,
                [](const RouteContext &c) { return revenue::profitSimulatorScreen(*c.container, c.router); }});
    t.addRoute({u"/publicity"_s, Standard, CentredPage,
                [](const RouteContext &c) { return publicity::publicityScreen(*c.container, c.router); }});
    // This builds the same desktop reports screen as the /reports section, but as a Flat route in
    // the desktop frame.
    t.addRoute({u"/reports-page"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return reports::desktopReportsScreen(*c.container, c.router); }});

    // The shell's sections, by index.
    t.addSection({u"/home"_s, Standard, None, [](const RouteContext &c) -> QWidget * {
                      // Without a container, the section shows a placeholder named after the
                      // screen it would have built, with no back arrow.
                      if (!c.container)
                          return soonSection("DesktopDashboardScreen", c);
                      return dashboard::desktopDashboardScreen(*c.container, c.router, openCashSession(*c.container));
                  }});
    t.addSection({u"/cashier"_s, Standard, None, [](const RouteContext &c) -> QWidget * {
                      if (!c.container)
                          return soonSection("DesktopCashierScreen", c);
                      // The cashier receives a function that opens the business type sheet over
                      // whatever screen it is passed. That function captures the container pointer
                      // by value.
                      return cashier::cashierSection(*c.container, c.router, [container = c.container](QWidget *screen) {
                          auth::showBusinessTypeSheet(screen, *container);
                      });
                  }});
    t.addSection({u"/products"_s, Standard, None, [](const RouteContext &c) -> QWidget * {
                      if (!c.container)
                          return soonSection(c.isAdmin ? "DesktopProductsScreen" : "ProductsListScreen", c);
                      if (c.isAdmin)
                          return products::desktopProductsScreen(*c.container, c.router);
                      return products::productsListScreen(*c.container, c.router);
                  }});
    t.addSection({u"/reports"_s, Standard, None, [](const RouteContext &c) -> QWidget * {
                      if (!c.container)
                          return soonSection("DesktopReportsScreen", c);
                      return reports::desktopReportsScreen(*c.container, c.router);
                  }});
    // These last two sections have no placeholder case, so they need a container.
    t.addSection({u"/more"_s, Standard, CentredPage,
                  [](const RouteContext &c) { return shell::moreMenuScreen(*c.container, c.router); }});
    t.addSection({u"/services"_s, Standard, None,
                  [](const RouteContext &c) { return services::servicesScreen(*c.container, c.router); }});
    // The table is returned by value, with routes and sections in the order they were added.
    return t;
}

} // namespace korvi::app
