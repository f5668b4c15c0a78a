// The dashboard over a busy shop: a year of 50 000 sales. The goals: its first full
// paint and its refresh after one more sale each under 100 ms, and a sale recorded at
// the till with the dashboard open at most 1.5 times one recorded with it closed.
// - BM_DashboardFirstPaint: from building the screen to its first paint with every
//   value in (each run asks the database afresh).
// - BM_DashboardRefreshAfterSale: from a sale's commit to the dashboard repainted with
//   every value it changed.
// - BM_RecordSale/dashboard:N: from posting a sale to its commit, the previous sale's
//   refreshes having just started, with the dashboard closed (0), shown (1), or built
//   and hidden behind another section of the frame (2).
// - BM_RecordSaleSettled/dashboard:N: from posting a sale until the database worker
//   and the screen are idle again.
// - BM_EntryFirstValue/N: the first value of each live entry the dashboard reads.

#include "core/sale/cart.h"
#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/shop_schema.h"
#include "features/dashboard/desktop_dashboard_screen.h"
#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "support/busy_shop.h"
#include "support/bench_shop.h"
#include "support/run_benchmarks.h"
#include "ui/app_theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace korvi;

namespace {

using Clock = std::chrono::steady_clock;

const QDateTime kNow(QDate(2025, 6, 10), QTime(12, 0));

struct Shop : bench::BenchShop
{
    data::User admin;
    // Runs after every refresh that a sale sets off (posted last): when it changed, the
    // worker has no refresh of that sale left.
    std::shared_ptr<core::LiveSource<qint64>> probe;
    std::atomic<qint64> probeRuns{0};

    Shop()
        : BenchShop(kNow)
    {
        container->appDatabaseProvider()
            ->run([](data::SqlConnection &c) {
                bench::fillShop(c);
                for (int i = 0; i < 300; ++i) {
                    data::ProductsCompanion row = data::ProductsCompanion::insert(u"Article %1"_s.arg(i));
                    row.id = u"product-%1"_s.arg(i);
                    row.salePrice = 1500 + 250 * (i % 20);
                    row.purchasePrice = i % 17 == 0 ? 0 : 1000;
                    row.stockQtyMilli = (i % 40) * 1000000;
                    row.stockQty = (i % 40) * 1000;
                    row.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0));
                    data::ProductsTable::insert(c, row);
                }
            })
            .waitForFinished();
        admin = signInAdmin();
    }

    void startProbe()
    {
        probe = container->appDatabaseProvider()->watch(
            {u"sales"_s, u"sale_items"_s, u"sale_payments"_s, u"products"_s, u"stock_movements"_s},
            [this](data::SqlConnection &) { return ++probeRuns; });
        wait([this] { return probe->value().hasValue(); });
    }

    QFuture<data::Sale> postSale()
    {
        core::Cart cart;
        for (int i = 0; i < 3; ++i)
            cart = cart.addItem(u"product-%1"_s.arg(i + 1), u"Article %1"_s.arg(i + 1), 1500, 1000, 1000, 1000000000);
        return container->salesRepositoryProvider()->createSale(cart.withPaymentMethod(u"cash"_s), admin.id,
                                                                 std::nullopt);
    }

    template<class Done>
    static void wait(Done done)
    {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }

    // Until the probe ran after `runsBefore` and the events it brought are handled.
    void settle(qint64 runsBefore)
    {
        wait([&] { return probe->value().hasValue() && probe->value().value() > runsBefore; });
        QCoreApplication::processEvents();
    }
};

Shop *shop = nullptr;

dashboard::DesktopDashboardScreen *openDashboard(QWidget &window)
{
    auto *screen =
        new dashboard::DesktopDashboardScreen(*shop->container, app::goRouterProvider(*shop->container), {}, &window);
    screen->resize(window.size());
    screen->show();
    Shop::wait([screen] { return !screen->isLoading(); });
    window.repaint();
    return screen;
}

void BM_DashboardFirstPaint(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    for (auto _ : state) {
        dashboard::DesktopDashboardScreen *screen = openDashboard(window);
        state.PauseTiming();
        delete screen;
        // Every day's figures forgotten, as on the first opening of the shop.
        shop->container->appDatabaseProvider()
            ->run([](data::SqlConnection &c) { c.announceWrittenTables({QStringLiteral("sales")}); })
            .waitForFinished();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DashboardFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DashboardRefreshAfterSale(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    dashboard::DesktopDashboardScreen *screen = openDashboard(window);
    shop->startProbe();
    for (auto _ : state) {
        const qint64 runs = shop->probeRuns.load();
        const QFuture<data::Sale> sale = shop->postSale();
        Shop::wait([&] { return sale.isFinished(); });
        const auto committed = Clock::now();
        shop->settle(runs);
        Shop::wait([screen] { return !screen->isLoading(); });
        window.repaint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - committed).count());
    }
    delete screen;
    shop->probe.reset();
}
BENCHMARK(BM_DashboardRefreshAfterSale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_RecordSale(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    dashboard::DesktopDashboardScreen *screen = state.range(0) ? openDashboard(window) : nullptr;
    if (state.range(0) == 2)
        screen->hide();
    shop->postSale().waitForFinished();
    for (auto _ : state) {
        // The previous sale's notice arrives: its refreshes are posted and start.
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        const QFuture<data::Sale> sale = shop->postSale();
        Shop::wait([&] { return sale.isFinished(); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    delete screen;
}
BENCHMARK(BM_RecordSale)->ArgName("dashboard")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RecordSaleSettled(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    dashboard::DesktopDashboardScreen *screen = state.range(0) ? openDashboard(window) : nullptr;
    if (state.range(0) == 2)
        screen->hide();
    shop->startProbe();
    for (auto _ : state) {
        const qint64 runs = shop->probeRuns.load();
        const auto start = Clock::now();
        const QFuture<data::Sale> sale = shop->postSale();
        Shop::wait([&] { return sale.isFinished(); });
        shop->settle(runs);
        if (screen && screen->isVisible()) {
            Shop::wait([screen] { return !screen->isLoading(); });
            window.repaint();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    delete screen;
    shop->probe.reset();
}
BENCHMARK(BM_RecordSaleSettled)->ArgName("dashboard")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The first value of each of the dashboard's live entries, asked alone.
void BM_EntryFirstValue(benchmark::State &state)
{
    app::AppContainer &c = *shop->container;
    const QDate today = kNow.date();
    const core::DateTimeRange day{today.startOfDay(), today.addDays(1).startOfDay()};
    const core::DateTimeRange yesterday{today.addDays(-1).startOfDay(), day.start};
    const core::DateTimeRange week{today.addDays(-6).startOfDay(), day.end};
    const core::DateTimeRange previous{today.addDays(-13).startOfDay(), week.start};
    const core::DateTimeRange days56{today.addDays(-55).startOfDay(), day.end};
    const core::DateTimeRange sold{today.addDays(-30).startOfDay(), day.end};
    using Open = std::function<std::shared_ptr<core::LiveSourceBase>()>;
    const std::vector<std::pair<const char *, Open>> entries = {
        {"summary today", [&] { return c.periodSummaryProvider(day); }},
        {"summary yesterday", [&] { return c.periodSummaryProvider(yesterday); }},
        {"summary week", [&] { return c.periodSummaryProvider(week); }},
        {"summary previous week", [&] { return c.periodSummaryProvider(previous); }},
        {"daily totals 7", [&] { return c.dailyTotalsProvider(week); }},
        {"daily totals 56", [&] { return c.dailyTotalsProvider(days56); }},
        {"payments week", [&] { return c.paymentBreakdownProvider(week); }},
        {"top products week", [&] { return c.topProductsProvider(week); }},
        {"sold ids 31 days", [&] { return c.soldProductIdsProvider(sold); }},
        {"active products", [&] { return c.activeProductsProvider(); }},
        {"total outstanding", [&] { return c.totalOutstandingProvider(); }},
        {"deliveries today", [&] { return c.deliveriesDueOnProvider(day.start); }},
    };
    const auto &[name, open] = entries.at(size_t(state.range(0)));
    state.SetLabel(name);
    for (auto _ : state) {
        std::shared_ptr<core::LiveSourceBase> entry = open();
        bool arrived = false;
        QObject::connect(entry.get(), &core::LiveSourceBase::changed, entry.get(), [&arrived] { arrived = true; });
        Shop::wait([&] { return arrived; });
    }
}
BENCHMARK(BM_EntryFirstValue)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyTheme(app);
    shop = new Shop;
    const int code = korvi::bench::runBenchmarks(argc, argv);
    delete shop;
    return code;
}
