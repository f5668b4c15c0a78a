#pragma once

#include "app/routes/route_table_builder.h"
#include "core/sale/cart.h"
#include "data/local/sql/sql_connection.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/common/document_output_entry.h"
#include "app/routes/shell_setup.h"
#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "support/container_fixture.h"
#include "support/recording_output.h"
#include "support/ui_test_support.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace korvi::test {

// The program's router over a container of real shop files (shop "a" active, its
// clock fixed on Saturday 15 June 2024 at 10:30), shown in its desktop frame in a
// window of 1280 × 720,
// with a signed-in user of `role`, for the screens of the sales history. Documents
// go to `output` rather than to the desktop's dialogs.
class HistoryScreenFixture : public ContainerFixture
{
protected:
    const QDate kToday{2024, 6, 15};

    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        user = await(container().usersRepositoryProvider()->createUser(QStringLiteral("Patron"),
                                                                        QStringLiteral("1234"), role));
        awaitValue(*container().firstRunProvider());
        container().authControllerProvider().setUser(user);
        common::setDocumentOutputFactory(container(), [this](QWidget *) { return output; });
        // The program's frame: the sidebar beside the history, as the user sees it.
        app::installShell(router(), container());
        router().setRoutes(app::buildRouteTable());
        router().view()->resize(1280, 720);
        router().view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(router().view()));
        router().start();
    }

    void TearDown() override
    {
        ui::test::closeWindowsBut(router().view());
        ContainerFixture::TearDown();
    }

    app::Router &router() { return app::goRouterProvider(container()); }

    // Pushes `location` and gives its screen once built.
    template<class T>
    T *open(const QString &location)
    {
        router().push(location);
        return qobject_cast<T *>(router().currentScreen());
    }

    // A repository on the shop's database whose clock reads `when`.
    data::SalesRepository salesAt(const QDateTime &when)
    {
        return data::SalesRepository(*container().appDatabaseProvider(), [when] { return when; });
    }

    static QDateTime at(QDate day, int hour, int minute = 0)
    {
        return QDateTime(day, QTime(hour, minute), Qt::LocalTime);
    }

    // A service sale of one line of `total` Ar, paid by `method`, sold at `when`.
    data::Sale sell(qint64 total, const QDateTime &when, const QString &method = QStringLiteral("cash"),
                    data::CreateSaleOptions options = {}, const QString &cashierId = {})
    {
        core::Cart cart(core::CartKind::service);
        cart = cart.addItem(QStringLiteral("svc-") + QString::number(total), QStringLiteral("Réparation"), total, 0,
                            1000, 0)
                   .withPaymentMethod(method);
        return await(salesAt(when).createSale(cart, cashierId.isEmpty() ? user.id : cashierId, std::nullopt, options));
    }

    static data::CreateSaleOptions withReference(const QString &reference)
    {
        data::CreateSaleOptions options;
        options.paymentReference = reference;
        return options;
    }
    static data::CreateSaleOptions withCustomerName(const QString &name)
    {
        data::CreateSaleOptions options;
        options.customerName = name;
        return options;
    }
    static data::CreateSaleOptions withCashReceived(qint64 amount)
    {
        data::CreateSaleOptions options;
        options.cashReceived = amount;
        return options;
    }

    // A credit sale of `total` Ar to customer "c1", with an optional down payment.
    data::Sale sellOnCredit(qint64 total, const QDateTime &when, qint64 down = 0)
    {
        data::CreateSaleOptions options;
        options.customerId = QStringLiteral("c1");
        options.customerName = QStringLiteral("Hery");
        if (down > 0)
            options.downPayment = core::PaymentPart(QStringLiteral("cash"), down);
        return sell(total, when, QStringLiteral("credit"), options);
    }

    void collect(const data::Sale &sale, qint64 amount, const QDateTime &when)
    {
        await(salesAt(when).recordCustomerPayment(amount, user.id, QStringLiteral("c1"), QStringLiteral("cash"),
                                                  std::nullopt, sale.id, std::nullopt));
    }

    void cancel(const data::Sale &sale)
    {
        await(container().salesRepositoryProvider()->cancelSale(QStringLiteral("erreur"), sale.id, user.id));
    }

    template<class F>
    auto onDb(F fn)
    {
        return await(container().appDatabaseProvider()->run(std::move(fn)));
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The message at the bottom of the window, once one shows; empty when none does.
    QString snack(int timeoutMs = 3000)
    {
        ui::SnackBar *bar = nullptr;
        waitUntil([&] { return (bar = ui::SnackBar::current(router().view())) != nullptr && bar->isVisible(); },
                  timeoutMs);
        return bar ? bar->message() : QString();
    }

    // The top-level surface of type T open over the window, once one shows.
    template<class T>
    T *surface(int timeoutMs = 3000)
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *candidate = qobject_cast<T *>(top); candidate && candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    template<class T>
    int visibleSurfaces()
    {
        int count = 0;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<T *>(top); candidate && candidate->isVisible())
                ++count;
        }
        return count;
    }

    void grab(const QString &name) { ui::test::grabForLooking(router().view(), name); }

    QString role = QStringLiteral("admin");
    data::User user;
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
};

} // namespace korvi::test
