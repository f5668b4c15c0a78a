#include "app/routes/route_table_builder.h"

#include "features/cashier/cashier_section.h"
#include "features/cashier/mobile_money_screen.h"
#include "features/cashier/payment_screen.h"
#include "app/routes/placeholder_screen.h"
#include "features/auth/login_screen.h"
#include "features/auth/pin_recovery_screen.h"
#include "features/auth/setup_screen.h"
#include "features/auth/welcome_screen.h"
#include "features/cashier/cash_close_screen.h"
#include "features/cashier/sale_success_screen.h"
#include "features/expenses/desktop_expenses_screen.h"
#include "features/expenses/expense_form_screen.h"
#include "features/expenses/expenses_screen.h"
#include "features/import/desktop_import_screen.h"
#include "features/products/desktop_products_screen.h"
#include "features/products/product_form_screen.h"
#include "features/products/products_list_screen.h"
#include "features/services/services_screen.h"
#include "features/inventory/inventory_screen.h"
#include "features/stock/desktop_stock_screen.h"
#include "features/stock/stock_by_attribute_screen.h"
#include "features/stock/stock_entry_screen.h"
#include "features/stock/stock_exit_screen.h"
#include "features/stock/stock_movements_screen.h"
#include "features/stock/stock_screen.h"
#include "features/shell/can_start_web_sale.h"
#include "features/shell/more_menu_screen.h"

namespace korvi::app {

namespace {

using namespace Qt::StringLiterals;
using enum PageKind;
using enum RouteFrame;

// A screen that is not built yet, given the arguments the real one will take.
QWidget *soon(const char *screen, const RouteContext &c, QVariantMap arguments = {})
{
    return new PlaceholderScreen(QString::fromLatin1(screen), c.match.location(), std::move(arguments));
}

QVariant query(const RouteContext &c, const char *name)
{
    const std::optional<QString> value = c.match.queryParameter(QString::fromLatin1(name));
    return value ? QVariant(*value) : QVariant();
}

// The cart the payment screens work on: the till's unless the query names another.
QString sourceOf(const RouteContext &c)
{
    return c.match.queryParameter(QStringLiteral("source")).value_or(QStringLiteral("cashier"));
}

// The product a stock screen starts on: the query's "productId", none when absent or empty.
std::optional<QString> productIdOf(const RouteContext &c)
{
    std::optional<QString> id = c.match.queryParameter(QStringLiteral("productId"));
    return id && !id->isEmpty() ? id : std::nullopt;
}

// What the payment screens await before they record a sale.
cashier::CheckoutHooks checkoutHooks()
{
    return {.canStartWebSale = shell::canStartWebSale};
}

QVariantMap one(const char *name, const QVariant &value)
{
    return QVariantMap{{QString::fromLatin1(name), value}};
}

QString path(const RouteContext &c, const char *name)
{
    return c.match.pathParameter(QString::fromLatin1(name));
}

} // namespace

RouteTable buildRouteTable()
{
    RouteTable t;
    // Each route builds its screen in one line: a screen that arrives replaces its `soon`.
    t.addRoute({u"/setup"_s, Standard, None, [](const RouteContext &c) { return new auth::SetupScreen(*c.container, c.router); }});
    t.addRoute({u"/login"_s, Standard, None, [](const RouteContext &c) { return new auth::LoginScreen(*c.container, c.router); }});
    t.addRoute({u"/welcome"_s, Standard, None, [](const RouteContext &c) { return new auth::WelcomeScreen(c.router); }});
    t.addRoute({u"/pin-recovery/:userId"_s, Standard, None, [](const RouteContext &c) {
                    return new auth::PinRecoveryScreen(*c.container, c.router, path(c, "userId"));
                }});
    t.addRoute({u"/sign-in"_s, Standard, None,
                [](const RouteContext &c) { return soon("CloudAuthScreen", c, one("email", query(c, "email"))); }});
    t.addRoute({u"/sign-up"_s, Standard, None, [](const RouteContext &c) { return soon("CloudAuthScreen", c); }});
    t.addRoute({u"/products/new"_s, Standard, None, [](const RouteContext &c) {
                    return new products::ProductFormScreen(*c.container, c.router, std::nullopt);
                }});
    t.addRoute({u"/products/edit/:id"_s, Standard, None, [](const RouteContext &c) {
                    return new products::ProductFormScreen(*c.container, c.router, path(c, "id"));
                }});
    t.addRoute({u"/products/import"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return new importing::DesktopImportScreen(*c.container, c.router); }});
    t.addRoute({u"/stock"_s, Flat, DesktopFrame, [](const RouteContext &c) -> QWidget * {
                    const std::optional<QString> filter = c.match.queryParameter(u"filter"_s);
                    if (c.isAdmin)
                        return new stock::DesktopStockScreen(*c.container, c.router, filter);
                    return new stock::StockScreen(*c.container, c.router, filter);
                }});
    t.addRoute({u"/stock/attributes"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return new stock::StockByAttributeScreen(*c.container, c.router); }});
    t.addRoute({u"/stock/entry"_s, Standard, None, [](const RouteContext &c) {
                    return new stock::StockEntryScreen(*c.container, c.router, productIdOf(c));
                }});
    t.addRoute({u"/stock/exit"_s, Standard, None, [](const RouteContext &c) {
                    return new stock::StockExitScreen(*c.container, c.router, productIdOf(c));
                }});
    t.addRoute({u"/stock/movements"_s, Flat, DesktopFrame, [](const RouteContext &c) {
                    return new stock::StockMovementsScreen(*c.container, c.router, productIdOf(c));
                }});
    t.addRoute({u"/checkout"_s, Standard, None,
                [](const RouteContext &c) { return new cashier::PaymentScreen(*c.container, c.router, sourceOf(c), checkoutHooks()); }});
    t.addRoute({u"/checkout/mobile-money"_s, Standard, None,
                [](const RouteContext &c) { return new cashier::MobileMoneyScreen(*c.container, c.router, sourceOf(c), checkoutHooks()); }});
    t.addRoute({u"/sale-success/:id"_s, Standard, None, [](const RouteContext &c) {
                    return new cashier::SaleSuccessScreen(*c.container, c.router, path(c, "id"));
                }});
    t.addRoute({u"/cash-session/close"_s, Standard, None,
                [](const RouteContext &c) { return new cashier::CashCloseScreen(*c.container, c.router, false); }});
    t.addRoute({u"/history"_s, Flat, DesktopFrame, [](const RouteContext &c) {
                    return soon(c.isAdmin ? "DesktopHistoryScreen" : "HistoryScreen", c);
                }});
    t.addRoute({u"/history/sale/:id"_s, Standard, None,
                [](const RouteContext &c) { return soon("HistorySaleDetailScreen", c, one("id", path(c, "id"))); }});
    t.addRoute({u"/customers"_s, Flat, None, [](const RouteContext &c) { return soon("CustomersScreen", c); }});
    t.addRoute({u"/customers/:id"_s, Standard, None,
                [](const RouteContext &c) { return soon("CustomerDetailScreen", c, one("id", path(c, "id"))); }});
    t.addRoute({u"/deliveries"_s, Flat, None, [](const RouteContext &c) { return soon("DeliveriesScreen", c); }});
    t.addRoute({u"/invoices"_s, Flat, None, [](const RouteContext &c) { return soon("InvoicesScreen", c); }});
    t.addRoute({u"/expenses"_s, Flat, DesktopFrame, [](const RouteContext &c) -> QWidget * {
                    if (c.isAdmin)
                        return new expenses::DesktopExpensesScreen(*c.container, c.router);
                    return new expenses::ExpensesScreen(*c.container, c.router);
                }});
    t.addRoute({u"/expenses/new"_s, Standard, None, [](const RouteContext &c) {
                    return new expenses::ExpenseFormScreen(*c.container, c.router, std::nullopt);
                }});
    t.addRoute({u"/expenses/edit/:id"_s, Standard, None, [](const RouteContext &c) {
                    return new expenses::ExpenseFormScreen(*c.container, c.router, path(c, "id"));
                }});
    t.addRoute({u"/settings"_s, Flat, DesktopFrame, [](const RouteContext &c) { return soon("DesktopSettingsScreen", c); }});
    t.addRoute({u"/settings/users"_s, Standard, None, [](const RouteContext &c) { return soon("UserManagementScreen", c); }});
    t.addRoute({u"/settings/shops"_s, Standard, None, [](const RouteContext &c) { return soon("ShopsScreen", c); }});
    t.addRoute({u"/settings/loyalty"_s, Standard, None,
                [](const RouteContext &c) { return soon("LoyaltySettingsScreen", c); }});
    t.addRoute({u"/coaching"_s, Flat, DesktopFrame, [](const RouteContext &c) { return soon("DesktopCoachingScreen", c); }});
    t.addRoute({u"/inventory"_s, Standard, CentredPage,
                [](const RouteContext &c) { return new inventory::InventoryScreen(*c.container, c.router); }});
    t.addRoute({u"/reports/products"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return soon("ProductRevenueScreen", c); }});
    t.addRoute({u"/profit-simulator"_s, Standard, CentredPage,
                [](const RouteContext &c) { return soon("ProfitSimulatorScreen", c); }});
    t.addRoute({u"/publicity"_s, Standard, CentredPage, [](const RouteContext &c) { return soon("PublicityScreen", c); }});
    t.addRoute({u"/reports-page"_s, Flat, DesktopFrame,
                [](const RouteContext &c) { return soon("DesktopReportsScreen", c); }});

    // The shell's sections, by index.
    t.addSection({u"/home"_s, Standard, None, [](const RouteContext &c) { return soon("DesktopDashboardScreen", c); }});
    t.addSection({u"/cashier"_s, Standard, None, [](const RouteContext &c) -> QWidget * {
                      if (!c.container)
                          return soon("DesktopCashierScreen", c);
                      return new cashier::CashierSection(*c.container, c.router, [container = c.container, &router = c.router] {
                          return new cashier::CashCloseScreen(*container, router, true);
                      });
                  }});
    t.addSection({u"/products"_s, Standard, None, [](const RouteContext &c) -> QWidget * {
                      if (!c.container)
                          return soon(c.isAdmin ? "DesktopProductsScreen" : "ProductsListScreen", c);
                      if (c.isAdmin)
                          return new products::DesktopProductsScreen(*c.container, c.router);
                      return new products::ProductsListScreen(*c.container, c.router);
                  }});
    t.addSection({u"/reports"_s, Standard, None, [](const RouteContext &c) { return soon("DesktopReportsScreen", c); }});
    t.addSection({u"/more"_s, Standard, CentredPage,
                  [](const RouteContext &c) { return new shell::MoreMenuScreen(*c.container, c.router); }});
    t.addSection({u"/services"_s, Standard, None,
                  [](const RouteContext &c) { return new services::ServicesScreen(*c.container, c.router); }});
    return t;
}

} // namespace korvi::app
