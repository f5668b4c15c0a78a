/*
 * Tests the /cashier route over a container fixture. SetUp creates an administrator, awaits the
 * first-run value, installs the full route table, starts the router, signs the administrator in
 * and goes to the till. The helpers reach the till through the router's current screen, and
 * tiles() polls the product grid because products reach it only after the repository write
 * settles. The tests check three things: the till fills the shared cart, F12 leads to checkout
 * once a cash session is open, and activating another shop empties the cart, signs the user out
 * and swaps the parked sales.
 */
#include "runtime/router/go_router_provider.h"
#include "app/routes/route_table_builder.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/till/cashier_section.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/cashier/till/product_grid.h"
#include "support/container_fixture.h"
#include "support/ui_test_support.h"

#include <QLineEdit>
#include <QTest>

namespace korvi::test {
namespace {

using namespace Qt::StringLiterals;

class CashierSectionTest : public ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        auto users = container().usersRepositoryProvider();
        // The user is created before the first-run value is awaited, so the router does not start
        // at the welcome page that a shop without users gets.
        admin = await(users->createUser(u"Patron"_s, u"1234"_s, u"admin"_s));
        awaitValue(*container().firstRunProvider());
        router().setRoutes(app::buildRouteTable());
        router().view()->resize(1100, 760);
        router().start();
        container().authControllerProvider().setUser(admin);
        router().go(u"/cashier"_s);
        router().view()->show();
    }

    app::Router &router() { return app::goRouterProvider(container()); }
    // Null while the current screen is not a CashierSection, for example before the route is
    // built; till() passes that null on.
    cashier::CashierSection *section() { return qobject_cast<cashier::CashierSection *>(router().currentScreen()); }
    cashier::DesktopCashierScreen *till() { return section() ? section()->screen() : nullptr; }
    common::CartController &cart() { return common::cartControllerProvider(container()); }
    data::Product createProduct(const QString &name)
    {
        // Every test product has a sale price of 1000, and the second argument is 5 for all of
        // them.
        return await(container().productsRepositoryProvider()->createProduct({.name = name, .salePrice = 1000}, 5));
    }
    void signInAtTill(const data::User &user)
    {
        // Sets the user and then goes to /cashier explicitly, so the till is reached for that
        // user.
        container().authControllerProvider().setUser(user);
        router().go(u"/cashier"_s);
    }
    // Waits until the till shows `count` tiles.
    bool tiles(int count)
    {
        // Polls because the grid fills asynchronously; the till() check covers the moments when no
        // section is on screen yet.
        return waitUntil([&] { return till() && till()->catalog()->grid()->tileCount() == count; });
    }

    data::User admin;
};

TEST_F(CashierSectionTest, TheCashierRouteShowsTheTillOverTheActiveShop)
{
    const data::Product rice = createProduct(u"Riz"_s);
    ASSERT_TRUE(tiles(1));
    till()->addProduct(rice);
    EXPECT_EQ(cart().state().lines().size(), 1);
    // The streamed text is the failure message: the scan control must be visible because the
    // signed-in user is an administrator.
    EXPECT_TRUE(till()->findChild<QWidget *>(u"cashier-scan"_s)->isVisibleTo(till())) << "an administrator";
    ui::test::grabForLooking(router().view(), u"cashier-section"_s);

    // F12 with a session open pushes the payment screen of the till's cart.
    await(container().cashSessionRepositoryProvider()->openSession(u"Patron"_s, 0, admin.id));
    // Waits on both levels: the provider has produced a value, and that value holds an open
    // session.
    ASSERT_TRUE(waitUntil([this] { return container().openSessionProvider()->value().hasValue() &&
                                          container().openSessionProvider()->value().value().has_value(); }));
    QWidget *window = router().view()->window();
    // The key click reaches the till's shortcut only in an active window, so the window is
    // activated and the test waits for it first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(till()->catalog()->searchField(), Qt::Key_F12);
    EXPECT_EQ(router().path(), u"/checkout"_s);
}

TEST_F(CashierSectionTest, AShopSwitchEmptiesTheCartAndTakesTheOtherShopsParkedSales)
{
    const data::Product rice = createProduct(u"Riz"_s);
    ASSERT_TRUE(tiles(1));
    till()->addProduct(rice);
    // Parks the one-line cart, then adds the line again, so the cart is not empty when the shop
    // switches.
    common::parkedSalesProvider(container())->park(cart().state(), u"Table 1"_s);
    till()->addProduct(rice);

    activate(u"b"_s);
    // The cart held a line just before the switch, so this checks that switching itself cleared
    // it.
    EXPECT_FALSE(cart().state().isNotEmpty()) << "the lines named shop a's products";
    // Shop a's administrator is no user of shop b: the till opens again once shop b's
    // own administrator has signed in.
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    signInAtTill(await(container().usersRepositoryProvider()->createUser(u"Gérante"_s, u"5678"_s, u"admin"_s)));
    ASSERT_TRUE(tiles(0));
    // Shop b sees none of shop a's parked sale.
    EXPECT_EQ(common::parkedSalesProvider(container())->state().count(), 0);

    activate(u"a"_s);
    signInAtTill(admin);
    ASSERT_TRUE(tiles(1));
    const auto parked = common::parkedSalesProvider(container());
    // Back in shop a, the parked sale is there again.
    ASSERT_EQ(parked->state().count(), 1) << "read again from shop a's file";
    // park returns the sale's number: the earlier sale kept number 1, so a new one gets 2 instead
    // of reusing a number.
    EXPECT_EQ(parked->park(core::Cart().addItem(u"x"_s, u"x"_s, 1, 0, 1000, 1), std::nullopt), 2)
        << "the stored number is never given again";
}

} // namespace
} // namespace korvi::test
