/*
 * Builds a test fixture that brings up the full program around the reports page. It first fixes
 * the container's clock. SetUp then creates and signs in a user with the fixture's role and sends
 * every document to the recording output. After that it installs the shell and the routes, shows
 * the router's view and starts the router. Helpers open the reports page and wait for its figures,
 * record sales at chosen times and set the tax rate. Others click buttons and find the snack bar
 * or any visible top-level window.
 */
#pragma once

#include "app/routes/route_table_builder.h"
#include "core/sale/cart.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/common/document_output_entry.h"
#include "features/reports/desktop_reports_screen.h"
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
#include <QLabel>
#include <QTest>

namespace korvi::test {

// The program's router over a container of real shop files, its clock on Monday
// 10 March 2025 at 10:30, shown in its desktop frame in a window of 1366 × 768 with a
// signed-in user of `role`, for the period reports. Documents go to `output`.
class ReportsScreenFixture : public ContainerFixture
{
protected:
    // Same date as the fixed clock below.
    const QDate kToday{2025, 3, 10};

    void configure(app::AppContainer::Options &options) override
    {
        // A fixed local time keeps each period and its previous range the same on every run.
        options.clock = [] { return QDateTime(QDate(2025, 3, 10), QTime(10, 30), Qt::LocalTime); };
    }

    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        // The role is read here, so a derived fixture has to set it before SetUp runs.
        user = await(container().usersRepositoryProvider()->createUser(QStringLiteral("Patron"),
                                                                        QStringLiteral("1234"), role));
        // Waits until the first-run provider has a value before the user is signed in.
        awaitValue(*container().firstRunProvider());
        container().authControllerProvider().setUser(user);
        // The factory ignores the parent widget and always returns the shared recording output.
        common::setDocumentOutputFactory(container(), [this](QWidget *) { return output; });
        app::installShell(router(), container());
        router().setRoutes(app::buildRouteTable());
        router().view()->resize(1366, 768);
        router().view()->show();
        // The router only starts once the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(router().view()));
        router().start();
    }

    void TearDown() override
    {
        // Closes every other top-level window, such as dialogs, before the container is torn down.
        ui::test::closeWindowsBut(router().view());
        ContainerFixture::TearDown();
    }

    app::Router &router() { return app::goRouterProvider(container()); }

    // The reports page, once every figure of its period has its answer.
    reports::DesktopReportsScreen *openReports(const QString &location = QStringLiteral("/reports-page"))
    {
        // "/reports" is a section of the shell, "/reports-page" a page over it.
        if (location == QStringLiteral("/reports"))
            router().go(location);
        else
            router().push(location);
        reports::DesktopReportsScreen *screen = nullptr;
        // Polls until the current screen is a reports screen. If the wait runs out, the screen
        // stays null and is returned as null.
        waitUntil([&] {
            return (screen = qobject_cast<reports::DesktopReportsScreen *>(router().currentScreen())) != nullptr;
        });
        // Waits for the figures only when the admin-only notice is hidden. A screen that shows the
        // notice never settles.
        if (screen && screen->adminOnlyLabel()->isHidden())
            settle(screen);
        return screen;
    }

    static void settle(reports::DesktopReportsScreen *screen)
    {
        // A failed assertion here returns only from this helper.
        ASSERT_TRUE(waitUntil([screen] { return screen->settled(); }));
        QCoreApplication::processEvents();
    }

    static QDateTime at(QDate day, int hour, int minute = 0)
    {
        return QDateTime(day, QTime(hour, minute), Qt::LocalTime);
    }

    // A sale of one service line named `name` of `total` Ar, paid by `method`, sold at `when`.
    data::Sale sell(qint64 total, const QDateTime &when, const QString &method = QStringLiteral("cash"),
                    const QString &name = QStringLiteral("Réparation"), qint64 cost = 0)
    {
        core::Cart cart(core::CartKind::service);
        // The cart is reassigned because addItem returns a new cart. The product id is "svc-"
        // followed by the name.
        cart = cart.addItem(QStringLiteral("svc-") + name, name, total, cost, 1000, 0).withPaymentMethod(method);
        // This repository has its own clock that returns `when`, so the sale is stamped at that
        // time rather than at the fixture's fixed time.
        data::SalesRepository sales(*container().appDatabaseProvider(), [when] { return when; });
        return await(sales.createSale(cart, user.id, std::nullopt, {}));
    }

    void setTaxRate(std::optional<qint64> rate)
    {
        auto settings = container().settingsRepositoryProvider();
        // Sets up the shop first when no settings exist yet, so the update has something to apply
        // to.
        if (!await(settings->get()))
            await(settings->initShop(QStringLiteral("Épicerie Soa")));
        data::SettingsUpdate update;
        update.shopName = QStringLiteral("Épicerie Soa");
        update.taxRateBp = rate;
        await(settings->updateSettings(update));
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString snack(int timeoutMs = 3000)
    {
        ui::SnackBar *bar = nullptr;
        // Waits for a visible snack bar and returns an empty string on timeout.
        waitUntil([&] { return (bar = ui::SnackBar::current(router().view())) != nullptr && bar->isVisible(); },
                  timeoutMs);
        return bar ? bar->message() : QString();
    }

    template<class T>
    T *surface(int timeoutMs = 3000)
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                // Scans every top-level widget and keeps the last visible one of type T. It
                // returns null if none shows up in time.
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *candidate = qobject_cast<T *>(top); candidate && candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    void grab(const QString &name) { ui::test::grabForLooking(router().view(), name); }

    // Defaults to admin. A fixture with another role should expect the admin-only notice.
    QString role = QStringLiteral("admin");
    data::User user;
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
};

} // namespace korvi::test
