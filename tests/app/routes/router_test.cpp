/*
 * Tests the application router built from the full route table. It covers redirects driven by
 * sign-in state and role, section screens that survive moves between sections, pushed pages that
 * finish a future when popped, query parameters reaching screens, the error page, placeholder
 * pages, and cloud sign-out with and without a network. RouterTest's SetUp creates an
 * administrator and a cashier, awaits the first-run value, installs the routes and starts the
 * router with nobody signed in. The tests then sign in by setting the auth controller's user, and
 * they read location, depth and the current screen. FirstRunRouterTest starts without users, and
 * RouteTableBuilderTest inspects the table without a router.
 */
#include "runtime/router/go_router_provider.h"
#include "runtime/router/redirect_rules.h"
#include "runtime/router/route_error_page.h"
#include "runtime/router/sign_out_to_login.h"
#include "app/routes/placeholder_screen.h"
#include "app/routes/route_table_builder.h"
#include "data/account/not_configured_cloud_auth_service.h"
#include "features/cashier/receipt/sale_success_screen.h"
#include "data/repositories/sales/failed_future.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/cashier/payment/payment_screen.h"
#include "features/stock/desktop/desktop_stock_screen.h"
#include "features/stock/list/stock_screen.h"
#include "support/container_fixture.h"
#include "support/ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace korvi::test {
namespace {

using app::PlaceholderScreen;

class RouterTest : public ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        auto users = container().usersRepositoryProvider();
        admin = await(users->createUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin")));
        cashier = await(users->createUser(QStringLiteral("Aina"), QStringLiteral("5678"), QStringLiteral("cashier")));
        awaitValue(*container().firstRunProvider());
        router().setRoutes(app::buildRouteTable());
        router().view()->resize(1000, 700);
        router().start();
    }

    app::Router &router() { return app::goRouterProvider(container()); }

    // The placeholder the top page shows, or null.
    PlaceholderScreen *screen() { return qobject_cast<PlaceholderScreen *>(router().currentScreen()); }
    // Screens are told apart by objectName; the result is empty when no screen is shown.
    QString screenName() { return router().currentScreen() ? router().currentScreen()->objectName() : QString(); }

    // The texts of the top page's visible labels, in order.
    QStringList shownTexts()
    {
        QStringList texts;
        // Hidden labels and empty ones are skipped, so only the text a user would see is compared.
        for (const QLabel *label : router().currentScreen()->findChildren<QLabel *>()) {
            if (label->isVisibleTo(router().currentScreen()) && !label->text().isEmpty())
                texts.append(label->text());
        }
        return texts;
    }

    template <typename T>
    T *named(const QString &name)
    {
        // findChild searches the whole child tree of the top page by default; the result is null
        // when no child of type T has that name.
        return router().currentScreen()->findChild<T *>(name);
    }

    void signIn(const data::User &user)
    {
        // Setting the user is enough to move the router: its redirect rules run again on the
        // change, as refreshCount shows.
        container().authControllerProvider().setUser(user);
    }

    void grab(const QString &name)
    {
        // Shows the view first, then hands it to the grab helper under the given name.
        router().view()->show();
        ui::test::grabForLooking(router().view(), name);
    }

    data::User admin;
    data::User cashier;
};

TEST_F(RouterTest, StartsAtTheSignInAndMovesOnWhenSomebodySignsIn)
{
    EXPECT_EQ(router().location(), QStringLiteral("/login"));
    EXPECT_EQ(screenName(), QStringLiteral("LoginScreen"));
    // refreshCount counts redirect passes, and one sign-in must cost exactly one pass.
    const qint64 refreshes = router().refreshCount();

    signIn(cashier);
    EXPECT_EQ(router().location(), QStringLiteral("/cashier"));
    // Section 1 is /cashier, the second entry of the sections list that RouteTableBuilderTest
    // checks.
    EXPECT_EQ(router().currentSection(), 1);
    EXPECT_EQ(router().refreshCount(), refreshes + 1);

    signIn(admin);
    EXPECT_EQ(router().location(), QStringLiteral("/cashier")); // nothing to redirect
    router().go(QStringLiteral("/login"));
    // A signed-in user who asks for /login is sent to /home instead.
    EXPECT_EQ(router().location(), QStringLiteral("/home"));

    container().authControllerProvider().logout();
    EXPECT_EQ(router().location(), QStringLiteral("/login"));

    // A change of the account applies the rules again as well.
    const qint64 before = router().refreshCount();
    // Activating another shop counts as one more refresh, even without a change of user.
    activate(QStringLiteral("b"));
    EXPECT_EQ(router().refreshCount(), before + 1);
}

TEST_F(RouterTest, PaymentScreensTakeTheTillsCartUnlessTheQueryNamesAnother)
{
    signIn(cashier);
    router().go(QStringLiteral("/checkout"));
    auto *payment = qobject_cast<cashier::PaymentScreen *>(router().currentScreen());
    ASSERT_NE(payment, nullptr);
    // With no query, the payment screen's source is the till, named "cashier".
    EXPECT_EQ(payment->source(), QStringLiteral("cashier"));
    router().go(QStringLiteral("/checkout?source=service"));
    payment = qobject_cast<cashier::PaymentScreen *>(router().currentScreen());
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->source(), QStringLiteral("service"));
    router().go(QStringLiteral("/checkout/mobile-money"));
    EXPECT_NE(qobject_cast<cashier::MobileMoneyScreen *>(router().currentScreen()), nullptr);
    router().go(QStringLiteral("/sale-success/s-42"));
    auto *success = qobject_cast<cashier::SaleSuccessScreen *>(router().currentScreen());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->saleId(), QStringLiteral("s-42"));
}

TEST_F(RouterTest, RoleDependentRoutesChooseTheirScreenAsThePageIsBuilt)
{
    signIn(admin);
    router().go(QStringLiteral("/stock?filter=low"));
    ASSERT_EQ(screenName(), QStringLiteral("DesktopStockScreen"));
    // The query's filter=low reaches the desktop stock screen as its filter.
    EXPECT_EQ(qobject_cast<stock::DesktopStockScreen *>(router().currentScreen())->filter(), stock::StockFilter::low);
    // An administrator's stock screen sits inside a parent named desktopFrame.
    EXPECT_EQ(router().currentScreen()->parentWidget()->objectName(), QStringLiteral("desktopFrame"));
    grab(QStringLiteral("router_desktop_stock"));

    signIn(cashier);
    // The screen is chosen when the page is built, so a change of role leaves the built screen in
    // place until the next navigation.
    EXPECT_EQ(screenName(), QStringLiteral("DesktopStockScreen")); // read once, not followed
    router().go(QStringLiteral("/stock?filter=low"));
    // The same location now builds the list screen, and the filter becomes its tab.
    ASSERT_EQ(screenName(), QStringLiteral("StockScreen"));
    EXPECT_EQ(qobject_cast<stock::StockScreen *>(router().currentScreen())->tab(), stock::StockFilter::low);
    router().go(QStringLiteral("/products"));
    EXPECT_EQ(screenName(), QStringLiteral("ProductsListScreen"));
}

TEST_F(RouterTest, SectionsKeepTheirScreensWhileTheUserMovesBetweenThem)
{
    signIn(cashier);
    QWidget *till = router().currentScreen();
    ASSERT_EQ(screenName(), QStringLiteral("DesktopCashierScreen"));
    router().go(QStringLiteral("/products"));
    EXPECT_EQ(router().currentSection(), 2);
    router().go(QStringLiteral("/more"));
    // The /more section is hosted in a DesktopPage; the class name is compared as the meta-object
    // reports it, namespace included.
    EXPECT_EQ(router().currentScreen()->parentWidget()->metaObject()->className(), QByteArray("korvi::ui::DesktopPage"));
    router().go(QStringLiteral("/cashier"));
    // Coming back to /cashier gives the very same widget, so the till kept its state; depth stays
    // 1 because moving between sections stacks no pages.
    EXPECT_EQ(router().currentScreen(), till);
    EXPECT_EQ(router().depth(), 1);

    // Going outside the shell replaces it: the sections come back fresh.
    router().go(QStringLiteral("/customers"));
    // -1 means no section is current, because /customers is outside the shell.
    EXPECT_EQ(router().currentSection(), -1);
    router().go(QStringLiteral("/cashier"));
    EXPECT_EQ(screenName(), QStringLiteral("DesktopCashierScreen"));
    EXPECT_EQ(router().depth(), 1);
}

TEST_F(RouterTest, APushedPageCoversTheShellAndPoppingItReturnsTheResult)
{
    signIn(cashier);
    QWidget *till = router().currentScreen();
    // push returns a future that stays unfinished while the page is on the stack.
    QFuture<QVariant> result = router().push(QStringLiteral("/history"));
    EXPECT_EQ(router().depth(), 2);
    EXPECT_EQ(screenName(), QStringLiteral("HistoryScreen"));
    EXPECT_EQ(router().location(), QStringLiteral("/history"));
    EXPECT_FALSE(result.isFinished());

    // pop with a value finishes the future with that value and brings back the shell's screen and
    // location.
    EXPECT_TRUE(router().pop(QStringLiteral("done")));
    ASSERT_TRUE(result.isFinished());
    EXPECT_EQ(result.result(), QStringLiteral("done"));
    EXPECT_EQ(router().currentScreen(), till);
    EXPECT_EQ(router().location(), QStringLiteral("/cashier"));
    // With only the shell left, pop returns false and changes nothing.
    EXPECT_FALSE(router().pop()); // the shell stays

    // A page that a go removes gives its pusher no result.
    QFuture<QVariant> dropped = router().push(QStringLiteral("/customers/c1"));
    router().go(QStringLiteral("/products"));
    ASSERT_TRUE(dropped.isFinished());
    // The dropped future finishes, but with an invalid QVariant.
    EXPECT_FALSE(dropped.result().isValid());
    EXPECT_EQ(router().depth(), 1);
}

TEST_F(RouterTest, ACashierIsKeptOffAdministratorOnlyPagesAndPushesAreRedirectedToo)
{
    signIn(cashier);
    router().go(QStringLiteral("/settings/users"));
    // Both a go and a push to an admin-only path land the cashier on /cashier; the refused push
    // adds no page, so depth stays 1.
    EXPECT_EQ(router().location(), QStringLiteral("/cashier"));
    router().push(QStringLiteral("/settings/loyalty"));
    EXPECT_EQ(router().location(), QStringLiteral("/cashier"));
    EXPECT_EQ(router().depth(), 1);

    signIn(admin);
    router().push(QStringLiteral("/settings/users"));
    // The administrator's push to the same path is let through.
    EXPECT_EQ(screenName(), QStringLiteral("UserManagementScreen"));
}

TEST_F(RouterTest, AnUnknownPathShowsTheErrorPage)
{
    signIn(admin);
    router().go(QStringLiteral("/nowhere/at/all"));
    auto *error = qobject_cast<app::RouteErrorPage *>(router().currentScreen());
    ASSERT_NE(error, nullptr);
    // The error page shows the requested location as it was asked for.
    EXPECT_EQ(error->locationLabel()->text(), QStringLiteral("/nowhere/at/all"));
    grab(QStringLiteral("router_error_page"));

    QTest::mouseClick(error->homeButton(), Qt::LeftButton);
    // Its home button goes to /home.
    EXPECT_EQ(router().location(), QStringLiteral("/home"));
}

TEST_F(RouterTest, WithoutACloudSigningOutLeavesForThePinSignInAndCloudPagesSaySo)
{
    // The default container has no cloud configured, and the rest of the test relies on that.
    ASSERT_FALSE(container().cloudConfigured());
    signIn(admin);
    // The sign-out future is run to completion on the event loop; without a cloud it ends at the
    // PIN sign-in.
    awaitOnLoop(app::signOutToLogin(container(), router()));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    EXPECT_EQ(router().location(), QStringLiteral("/login"));
    EXPECT_EQ(screenName(), QStringLiteral("LoginScreen"));

    // The cloud entries ("Se connecter", "J'ai déjà un compte") push the cloud sign-in.
    router().push(QStringLiteral("/sign-in"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Le cloud n'est pas configuré sur cet ordinateur.")});
    // After a push, the back button pops to the login page underneath.
    QTest::mouseClick(named<QAbstractButton>(QStringLiteral("placeholder-back")), Qt::LeftButton);
    EXPECT_EQ(router().location(), QStringLiteral("/login"));

    // Reached by a go, there is no page below: the way back leads to the start.
    router().go(QStringLiteral("/sign-up"));
    // After a go this page is alone on the stack, so back cannot pop and goes to the start
    // instead, which lands on /login.
    QTest::mouseClick(named<QAbstractButton>(QStringLiteral("placeholder-back")), Qt::LeftButton);
    EXPECT_EQ(router().location(), QStringLiteral("/login"));
}

TEST_F(RouterTest, PagesNotBuiltYetSayOnlySoAndHaveTheWayBack)
{
    // Whatever pages are still to come, a page and a section stand in for them here.
    app::RouteTable table = app::buildRouteTable();
    table.setScreen(QStringLiteral("/deliveries"), [](const app::RouteContext &c) -> QWidget * {
        // The router is captured by reference from the context and used later, when back is
        // triggered, so the router must outlive the screen.
        return new PlaceholderScreen(QStringLiteral("DeliveriesScreen"), c.match.location(), {}, [&router = c.router] {
            if (!router.pop())
                router.go(QString::fromLatin1(app::Router::initialLocation));
        });
    });
    table.setScreen(QStringLiteral("/home"), [](const app::RouteContext &c) -> QWidget * {
        // A null back action leaves the placeholder without a back button, as the end of the test
        // checks.
        return new PlaceholderScreen(QStringLiteral("DesktopDashboardScreen"), c.match.location(), {}, nullptr);
    });
    router().setRoutes(table);
    signIn(cashier);
    router().view()->window()->show();
    // Key clicks go to the view's window, so it is shown and made active first.
    QApplication::setActiveWindow(router().view()->window());
    // Each case pushes /deliveries and leaves it one way: Escape, Alt+Left, or, for Key_unknown, a
    // click on the back button.
    const struct
    {
        const char *location;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"/deliveries", Qt::Key_Escape, Qt::NoModifier},
                 {"/deliveries", Qt::Key_Left, Qt::AltModifier},
                 {"/deliveries", Qt::Key_unknown, Qt::NoModifier}};
    for (const auto &c : cases) {
        router().push(QString::fromLatin1(c.location));
        ASSERT_NE(screen(), nullptr) << c.location;
        EXPECT_EQ(router().depth(), 2) << c.location;
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Cet écran arrive bientôt.")}) << c.location;
        auto *back = named<QAbstractButton>(QStringLiteral("placeholder-back"));
        ASSERT_NE(back, nullptr) << c.location;
        EXPECT_TRUE(back->isVisible()) << c.location;
        if (c.key == Qt::Key_Escape)
            grab(QStringLiteral("router_placeholder_deliveries"));
        if (c.key == Qt::Key_unknown)
            QTest::mouseClick(back, Qt::LeftButton);
        else
            QTest::keyClick(router().view()->window(), c.key, c.modifiers);
        // Every way back pops to the shell underneath, at /cashier with depth 1.
        EXPECT_EQ(router().location(), QStringLiteral("/cashier")) << c.location;
        EXPECT_EQ(router().depth(), 1) << c.location;
    }

    // A section not built yet has the sidebar for a way elsewhere, and no arrow.
    signIn(admin);
    router().go(QStringLiteral("/home"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Cet écran arrive bientôt.")});
    EXPECT_EQ(named<QAbstractButton>(QStringLiteral("placeholder-back")), nullptr);
    grab(QStringLiteral("router_placeholder_home"));
}

// A cloud sign-in whose sign-out fails, as without a network.
class OfflineCloudAuth final : public data::CloudAuthService
{
public:
    // Reports a live session so that sign-out takes the cloud path; everything except signOut is
    // delegated to the not-configured service.
    bool hasSession() const override { return true; }
    std::optional<QString> userId() const override { return QStringLiteral("a"); }
    std::optional<QString> email() const override { return QStringLiteral("patron@boutique.mg"); }
    std::shared_ptr<core::LiveSource<data::CloudAuthEvent>> onAuthChange() override { return m_base.onAuthChange(); }
    QFuture<void> signIn(const QString &e, const QString &p) override { return m_base.signIn(e, p); }
    QFuture<void> signUp(const QString &e, const QString &p) override { return m_base.signUp(e, p); }
    QFuture<void> signOut() override
    {
        // signOut always fails with a network error, through an already failed future.
        return data::failedFuture<void>(
            std::make_exception_ptr(std::runtime_error("SocketException: network is unreachable")));
    }

private:
    data::NotConfiguredCloudAuthService m_base;
};

class OfflineRouterTest : public RouterTest
{
protected:
    void configure(app::AppContainer::Options &options) override
    {
        // Gives the container this failing cloud service through its options.
        options.cloudAuth = std::make_shared<OfflineCloudAuth>();
    }
};

TEST_F(OfflineRouterTest, SigningOutWithoutNetworkStillSignsOutLocally)
{
    signIn(cashier);
    awaitOnLoop(app::signOutToLogin(container(), router()));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    // The local sign-out still happens, and with a cloud session the route goes to the cloud
    // sign-in instead of /login.
    EXPECT_EQ(router().location(), QStringLiteral("/sign-in"));
}

class FirstRunRouterTest : public ContainerFixture
{
};

TEST_F(FirstRunRouterTest, AShopWithoutUsersStartsAtTheWelcome)
{
    // No user is created, so the router starts at /welcome.
    awaitValue(*container().firstRunProvider());
    app::Router &router = app::goRouterProvider(container());
    router.setRoutes(app::buildRouteTable());
    router.start();
    EXPECT_EQ(router.location(), QStringLiteral("/welcome"));
    router.go(QStringLiteral("/setup"));
    EXPECT_EQ(router.location(), QStringLiteral("/setup"));
    router.go(QStringLiteral("/pin-recovery/u1"));
    // /setup can be reached during first run, but /pin-recovery/u1 is sent back to /welcome.
    EXPECT_EQ(router.location(), QStringLiteral("/welcome"));
}

TEST(RouteTableBuilderTest, EveryRouteAndSectionHasAScreen)
{
    const app::RouteTable table = app::buildRouteTable();
    // The route count is pinned, so adding or removing a route means updating this number.
    EXPECT_EQ(table.routes().size(), 37);
    QStringList sections;
    for (const app::RouteDefinition &section : table.sections())
        sections.append(section.pattern);
    // The sections are checked in order; index 1 is /cashier and index 2 is /products, as
    // currentSection reports in the other tests.
    EXPECT_EQ(sections, (QStringList{QStringLiteral("/home"), QStringLiteral("/cashier"), QStringLiteral("/products"),
                                     QStringLiteral("/reports"), QStringLiteral("/more"), QStringLiteral("/services")}));
    for (const app::RouteDefinition &route : table.routes())
        EXPECT_TRUE(route.screen) << route.pattern.toStdString();
    // Every admin-only path from the redirect rules must resolve to a route in the table.
    for (const QString &guarded : app::adminOnlyPaths())
        EXPECT_TRUE(table.find(guarded)) << guarded.toStdString();
}

} // namespace
} // namespace korvi::test
