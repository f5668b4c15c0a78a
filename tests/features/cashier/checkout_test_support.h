/*
 * A gtest fixture that drives the payment screens through the program's own router over a
 * container of real shop files. SetUp creates two users, swaps the two checkout routes for
 * builders that pass the fixture's `hooks` into each screen, starts the router signed in as the
 * administrator, then adds the product and opens the session. Tests then fill the cart and push a
 * route with `openPayment`, and work the screens by object name through `named`, `click`, `type`,
 * `textOf` and `snack`. The database is read directly to check what was stored, and `breakSales`
 * makes every sale insert fail. `HeldAnswer` hands out a future that stays pending until the test
 * releases it.
 */
#pragma once

#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "app/routes/route_table_builder.h"
#include "data/repositories/cash/cash_session_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/payment/checkout_recorder.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/cashier/payment/payment_screen.h"
#include "l10n/app_localizations.h"
#include "recorded_sale_support.h"
#include "support/container_fixture.h"
#include "support/ui_test_support.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QTest>
#include <memory>

namespace korvi::cashier::test {

using korvi::test::await;
using korvi::test::waitUntil;

// A step the test lets finish when it wants: the recording waits on it meanwhile.
class HeldAnswer
{
public:
    // Each call makes a fresh promise and replaces the one held before, so only the future from
    // the latest call can be released.
    QFuture<bool> take()
    {
        ++m_asked;
        m_promise = std::make_shared<QPromise<bool>>();
        m_promise->start();
        return m_promise->future();
    }
    // Completes the future from the most recent `take` with `answer`, so `take` must have been
    // called first.
    void release(bool answer = true)
    {
        m_promise->addResult(answer);
        m_promise->finish();
    }
    // Counts the calls to `take`, so a test can check how often the code asked.
    int asked() const { return m_asked; }

private:
    std::shared_ptr<QPromise<bool>> m_promise;
    int m_asked = 0;
};

// The program's router over a container of real shop files, an administrator signed
// in, a cash session open and one product of 12 500 Ar. The payment routes are built
// with `hooks`, which a test may set before it opens them.
class CheckoutTest : public korvi::test::ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        auto users = container().usersRepositoryProvider();
        // The cashier account is created here too, though SetUp signs in only the administrator.
        admin = await(users->createUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin")));
        cashier = await(users->createUser(QStringLiteral("Lova"), QStringLiteral("5678"), QStringLiteral("cashier")));
        // Waits for the first-run provider to give a value once both accounts exist.
        korvi::test::awaitValue(*container().firstRunProvider());
        app::RouteTable routes = app::buildRouteTable();
        // Both builders read `hooks` when the screen is built, not when the route is set, so a
        // test must change `hooks` before it pushes the route. A missing `source` query parameter
        // defaults to "cashier".
        routes.setScreen(QStringLiteral("/checkout"), [this](const app::RouteContext &c) {
            return new PaymentScreen(*c.container, c.router,
                                     c.match.queryParameter(QStringLiteral("source")).value_or(QStringLiteral("cashier")),
                                     hooks);
        });
        routes.setScreen(QStringLiteral("/checkout/mobile-money"), [this](const app::RouteContext &c) {
            return new MobileMoneyScreen(*c.container, c.router,
                                         c.match.queryParameter(QStringLiteral("source")).value_or(QStringLiteral("cashier")),
                                         hooks);
        });
        // The route table has to be in place before `start`, which is what resolves the first
        // location.
        router().setRoutes(std::move(routes));
        router().view()->resize(900, 820);
        router().start();
        container().authControllerProvider().setUser(admin);
        router().view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(router().view()));
        product = await(container().productsRepositoryProvider()->createProduct(
            {.name = QStringLiteral("Savon"), .salePrice = 12500}, 50));
        // The session opens with a float of 0, so any cash the tests take in is the whole expected
        // amount in the drawer.
        session = await(container().cashSessionRepositoryProvider()->openSession(QStringLiteral("Patron"), 0, admin.id));
    }

    app::Router &router() { return app::goRouterProvider(container()); }
    common::CartController &cart() { return common::cartControllerProvider(container()); }

    // The till's cart holding `units` of the product, then the payment screen pushed.
    PaymentScreen *openPayment(int units = 1, const QString &location = QStringLiteral("/checkout"))
    {
        // Each pass adds the same product once more.
        for (int i = 0; i < units; ++i)
            cart().addProduct(product);
        router().push(location);
        return qobject_cast<PaymentScreen *>(router().currentScreen());
    }

    // The widget of that name, a visible one first (a replaced widget lingers hidden
    // until its deferred deletion).
    template<class T>
    T *named(const QString &name, QWidget *parent = nullptr)
    {
        const QList<T *> found = (parent ? parent : router().view()->window())->findChildren<T *>(name);
        for (T *candidate : found) {
            if (candidate->isVisible())
                return candidate;
        }
        // With no visible match, the first hidden one is returned, and null only when no widget
        // has that name.
        return found.isEmpty() ? nullptr : found.first();
    }
    // The visible widget of type T anywhere over the window (sheets included), once shown.
    template<class T>
    T *shown()
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                // When several are visible this keeps the last one in `findChildren` order, not
                // the first. It gives null after 3 s with none.
                for (T *candidate : router().view()->window()->findChildren<T *>()) {
                    if (candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            },
            3000);
        return found;
    }
    void click(const QString &name, QWidget *parent = nullptr)
    {
        auto *button = named<QAbstractButton>(name, parent);
        // On failure the ASSERT returns from this helper only, and no click happens.
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void type(const QString &name, const QString &text, QWidget *parent = nullptr)
    {
        auto *field = named<QLineEdit>(name, parent);
        ASSERT_NE(field, nullptr) << name.toStdString();
        QTest::keyClicks(field, text);
    }
    QString textOf(const QString &name)
    {
        auto *label = named<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    QString snack()
    {
        ui::SnackBar *bar = ui::SnackBar::current(router().view());
        // Gives an empty string both when there is no snack bar and when it is hidden.
        return bar && bar->isVisible() ? bar->message() : QString();
    }

    qint64 salesCount()
    {
        // Counts the rows directly, without going through the sales repository.
        return await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM sales")).toLongLong();
        }));
    }
    // The sale the success screen was reached for, once it is.
    std::optional<data::SaleWithItems> recordedSale() { return saleOfTheSuccessScreen(router(), container()); }
    QList<data::SalePayment> paymentsOf(const QString &saleId) { return paymentsOfSale(container(), saleId); }
    // Makes every new sale fail inside the database, or lets them through again.
    void breakSales(bool broken)
    {
        // The trigger aborts every insert into `sales` with that error message. `DROP TRIGGER` has
        // no IF EXISTS, so a call with false must follow a call with true.
        const QString sql = broken ? QStringLiteral("CREATE TRIGGER refuse_sales BEFORE INSERT ON sales "
                                                    "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                                   : QStringLiteral("DROP TRIGGER refuse_sales");
        await(container().appDatabaseProvider()->run([sql](data::SqlConnection &c) { c.execute(sql); }));
    }

    // Set by a test before it opens a payment route, and given to each screen the builders make.
    CheckoutHooks hooks;
    data::User admin;
    data::User cashier;
    data::Product product;
    data::CashSession session;
};

} // namespace korvi::cashier::test
