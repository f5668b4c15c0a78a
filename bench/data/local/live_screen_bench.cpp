// The database under a screen full of live values: a year of a busy shop (50 000 sales,
// or 200 000 where the argument says so) with the thirty live queries that the dashboard
// and the reports hold open.
// - BM_SaleCommit/queries:N: from posting a sale to its commit, right after the previous
//   sale's commit has set the N queries refreshing (N = 0 for the same sale alone).
// - BM_WorkerBusyAfterSale/sales:N: from a sale's commit to the end of the last refresh
//   it causes, on a shop of N sales.
// - BM_ProductListAfterSale/products:N: from a sale's commit to the new value of the
//   product list of a catalogue of N products.
// - BM_CloseWithRefreshesQueued: closing and releasing the database while the refreshes
//   of a sale are queued (what a shop switch waits for).
// - BM_StatementCacheAfterMixedSales: 3 000 sales whose optional fields are present or
//   empty in every pattern; the counters give the statement cache's size and bound.
// The one-day and one-year summaries are in bench_data_reports.

#include "core/sale/cart.h"
#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/reports/reports_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/repositories/sales/stock_repository.h"
#include "support/busy_shop.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>

using namespace korvi;
using namespace korvi::data;

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the calling thread: on a machine shared with other work, the
// worker's own time on the refreshes, whatever it waited for.
qint64 workerCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

const QDateTime kToday = QDate(2025, 6, 10).startOfDay();
const QString kCashier = QStringLiteral("cashier-1");

// The seeded shop file of `sales` sales, made once per size and copied for every
// database the run opens.
QString seededFile(QTemporaryDir &dir, int sales)
{
    static std::map<int, QString> made;
    if (const auto found = made.find(sales); found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("seed-%1.sqlite").arg(sales));
    auto db = AppDatabase::open(path, shopSchema());
    db->run([sales](SqlConnection &c) {
          bench::fillShop(c, sales);
          for (int i = 0; i < 3; ++i) {
              ProductsCompanion product = ProductsCompanion::insert(QStringLiteral("Produit %1").arg(i));
              product.id = QStringLiteral("product-%1").arg(i);
              product.salePrice = 1500;
              product.purchasePrice = 900;
              product.stockQtyMilli = 1000000000;
              ProductsTable::insert(c, product);
          }
      }).waitForFinished();
    db->close().waitForFinished();
    made[sales] = path;
    return path;
}

// A catalogue of `products` products beside the seeded shop of 50 000 sales.
QString catalogueFile(QTemporaryDir &dir, int products)
{
    static std::map<int, QString> made;
    if (const auto found = made.find(products); found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("catalogue-%1.sqlite").arg(products));
    QFile::copy(seededFile(dir, bench::saleCount), path);
    auto db = AppDatabase::open(path, shopSchema());
    db->transaction([products](SqlConnection &c) {
          for (int i = 3; i < products; ++i) {
              ProductsCompanion product = ProductsCompanion::insert(QStringLiteral("Article %1").arg(i, 6, 10, QLatin1Char('0')));
              product.id = QStringLiteral("product-%1").arg(i);
              product.salePrice = 1500;
              product.stockQtyMilli = 1000000;
              ProductsTable::insert(c, product);
          }
      }).waitForFinished();
    db->close().waitForFinished();
    made[products] = path;
    return path;
}

template<class T>
T waitFor(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return future.result();
}

// A fresh copy of the seeded shop, open, with its repositories.
struct OpenShop
{
    QTemporaryDir &dir;
    QString path;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<SalesRepository> sales;
    std::unique_ptr<ReportsRepository> reports;
    std::unique_ptr<StockRepository> stock;
    std::vector<std::shared_ptr<core::LiveSourceBase>> live;

    explicit OpenShop(QTemporaryDir &folder, const QString &seed = {})
        : dir(folder)
    {
        static int copies = 0;
        path = dir.filePath(QStringLiteral("copy-%1.sqlite").arg(++copies));
        QFile::copy(seed.isEmpty() ? seededFile(dir, bench::saleCount) : seed, path);
        db = AppDatabase::open(path, shopSchema());
        sales = std::make_unique<SalesRepository>(*db, [] { return kToday.addSecs(12 * 3600); });
        reports = std::make_unique<ReportsRepository>(*db);
        stock = std::make_unique<StockRepository>(*db);
    }
    ~OpenShop()
    {
        live.clear();
        db.reset();
        QFile::remove(path);
    }

    // Keeps a live value open, marked as loaded at its first change, so that
    // waitUntilAllHaveValues need not know its type.
    template<class T>
    void keep(std::shared_ptr<core::LiveSource<T>> source)
    {
        core::LiveSourceBase *raw = source.get();
        QObject::connect(raw, &core::LiveSourceBase::changed, raw, [raw] { raw->setProperty("loaded", true); });
        live.push_back(std::move(source));
    }

    // The thirty queries of the dashboard and the reports, by name.
    std::vector<std::pair<QString, std::function<void()>>> screenQueries()
    {
        const QDateTime day = kToday;
        const QDateTime week = day.addDays(-6);
        const QDateTime month(QDate(2025, 6, 1).startOfDay());
        const QDateTime nextMonth(QDate(2025, 7, 1).startOfDay());
        const QDateTime lastMonth(QDate(2025, 5, 1).startOfDay());
        const QDateTime tomorrow = day.addDays(1);
        const QDateTime year = bench::yearStart;
        const QDateTime nextYear = bench::yearEnd;
        std::vector<std::pair<QString, std::function<void()>>> queries = {
            {QStringLiteral("summary day"), [=, this] { keep(reports->watchSummary(day, tomorrow)); }},
            {QStringLiteral("summary yesterday"), [=, this] { keep(reports->watchSummary(day.addDays(-1), day)); }},
            {QStringLiteral("summary week"), [=, this] { keep(reports->watchSummary(week, tomorrow)); }},
            {QStringLiteral("summary month"), [=, this] { keep(reports->watchSummary(month, nextMonth)); }},
            {QStringLiteral("summary last month"), [=, this] { keep(reports->watchSummary(lastMonth, month)); }},
            {QStringLiteral("summary year"), [=, this] { keep(reports->watchSummary(year, nextYear)); }},
            {QStringLiteral("daily totals 7"), [=, this] { keep(reports->watchDailyTotals(week, 7)); }},
            {QStringLiteral("daily totals 30"), [=, this] { keep(reports->watchDailyTotals(day.addDays(-29), 30)); }},
            {QStringLiteral("categories last month"), [=, this] { keep(reports->watchCategoryBreakdown(lastMonth, month)); }},
            {QStringLiteral("payments last month"), [=, this] { keep(reports->watchPaymentBreakdown(lastMonth, month)); }},
            {QStringLiteral("product revenue month"), [=, this] { keep(reports->watchProductRevenue(month, nextMonth)); }},
            {QStringLiteral("product revenue year"), [=, this] { keep(reports->watchProductRevenue(year, nextYear)); }},
            {QStringLiteral("sold products month"), [=, this] { keep(reports->watchSoldProductIds(month, nextMonth)); }},
            {QStringLiteral("sales of the day"), [=, this] { keep(sales->watchSalesForDay(day)); }},
            {QStringLiteral("sales of yesterday"), [=, this] { keep(sales->watchSalesForDay(day.addDays(-1))); }},
            {QStringLiteral("debts"), [=, this] { keep(sales->watchDebts()); }},
            {QStringLiteral("total outstanding"), [=, this] { keep(sales->watchTotalOutstanding()); }},
            {QStringLiteral("recent movements"), [=, this] { keep(stock->watchRecentMovements()); }},
        };
        const std::pair<QString, std::pair<QDateTime, QDateTime>> periods[] = {
            {QStringLiteral("day"), {day, tomorrow}},
            {QStringLiteral("week"), {week, tomorrow}},
            {QStringLiteral("month"), {month, nextMonth}},
            {QStringLiteral("year"), {year, nextYear}},
        };
        for (const auto &[name, period] : periods) {
            const auto [start, end] = period;
            queries.push_back({QStringLiteral("categories ") + name,
                               [=, this] { keep(reports->watchCategoryBreakdown(start, end)); }});
            queries.push_back({QStringLiteral("payments ") + name,
                               [=, this] { keep(reports->watchPaymentBreakdown(start, end)); }});
            queries.push_back({QStringLiteral("top products ") + name,
                               [=, this] { keep(reports->watchTopProducts(start, end)); }});
        }
        return queries;
    }

    // Every query of the screens, each with its first value.
    void openScreens()
    {
        for (const auto &query : screenQueries())
            query.second();
        waitUntilAllHaveValues();
    }

    void waitUntilAllHaveValues()
    {
        for (;;) {
            bool loading = false;
            for (const auto &source : live)
                loading = loading || !source->property("loaded").toBool();
            if (!loading)
                return;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    // Records a sale and returns the moment it was committed as the worker saw it, with
    // the worker's processor time then: a job posted right behind the sale runs before
    // any refresh that the sale sets off.
    std::pair<Clock::time_point, qint64> recordSale()
    {
        QFuture<Sale> sale = postSale();
        QFuture<std::pair<qint64, qint64>> committed = db->run([](SqlConnection &) {
            return std::pair(qint64(Clock::now().time_since_epoch().count()), workerCpuNs());
        });
        waitFor(sale);
        const auto [at, cpu] = waitFor(committed);
        return {Clock::time_point{Clock::duration(at)}, cpu};
    }

    // A three-line sale of today, paid in cash.
    QFuture<Sale> postSale()
    {
        core::Cart cart;
        for (int i = 0; i < 3; ++i)
            cart = cart.addItem(QStringLiteral("product-%1").arg(i), QStringLiteral("Produit %1").arg(i), 1500, 900,
                                1000, 1000000);
        return sales->createSale(cart.withPaymentMethod(QStringLiteral("cash")), kCashier, std::nullopt);
    }
};


QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_SaleCommit(benchmark::State &state)
{
    OpenShop shop(folder());
    if (state.range(0) > 0) {
        shop.openScreens();
    }
    waitFor(shop.postSale()); // warm the statements
    for (auto _ : state) {
        // The previous sale's notice arrives: its refreshes are posted and start.
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(waitFor(shop.postSale()));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["live_queries"] = double(shop.live.size());
}

// From a sale's commit until the last refresh it set off has run. A probe that watches
// the sales last runs after every other refresh the commit queued (they run in the order
// posted) and notes when it ran.
// The first value of each query of the screens, alone on the file.
void BM_QueryFirstValue(benchmark::State &state)
{
    OpenShop shop(folder());
    const auto queries = shop.screenQueries();
    const auto &[name, open] = queries.at(size_t(state.range(0)));
    state.SetLabel(name.toStdString());
    for (auto _ : state) {
        open();
        shop.waitUntilAllHaveValues();
        shop.live.clear();
    }
}

void BM_WorkerBusyAfterSale(benchmark::State &state)
{
    OpenShop shop(folder(), seededFile(folder(), int(state.range(0))));
    shop.openScreens();
    auto probeRan = std::make_shared<std::atomic<qint64>>(0);
    auto probeCpu = std::make_shared<std::atomic<qint64>>(0);
    auto probe = shop.db->watch({QStringLiteral("sales")}, [probeRan, probeCpu](SqlConnection &) {
        probeCpu->store(workerCpuNs());
        probeRan->store(Clock::now().time_since_epoch().count());
        return Clock::now().time_since_epoch().count(); // a new value each time
    });
    double cpuTotal = 0;
    for (auto _ : state) {
        const qint64 before = probeRan->load();
        const auto [committed, cpuAtCommit] = shop.recordSale();
        while (probeRan->load() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const Clock::time_point last{Clock::duration(probeRan->load())};
        state.SetIterationTime(std::chrono::duration<double>(last - committed).count());
        cpuTotal += double(probeCpu->load() - cpuAtCommit) / 1e6;
    }
    state.counters["live_queries"] = double(shop.live.size());
    state.counters["worker_cpu_ms"] = benchmark::Counter(cpuTotal, benchmark::Counter::kAvgIterations);
}

// The product list held open while a three-line sale is recorded: from the commit to
// the list's new value (the stock of the three products sold); the counter gives the
// worker's processor time until then.
void BM_ProductListAfterSale(benchmark::State &state)
{
    OpenShop shop(folder(), catalogueFile(folder(), int(state.range(0))));
    ProductsRepository products(*shop.db);
    auto list = products.watchProducts();
    while (list->value().isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Runs after the list's refresh, and notes the worker's time then.
    auto probeCpu = std::make_shared<std::atomic<qint64>>(0);
    auto probe = shop.db->watch({QStringLiteral("products")}, [probeCpu](SqlConnection &) {
        probeCpu->store(workerCpuNs());
        return Clock::now().time_since_epoch().count();
    });
    int values = 0;
    Clock::time_point changedAt;
    QObject::connect(list.get(), &core::LiveSourceBase::changed, list.get(), [&] {
        ++values;
        changedAt = Clock::now();
    });
    double cpuTotal = 0;
    for (auto _ : state) {
        const int before = values;
        const qint64 probeBefore = probeCpu->load();
        const auto [committed, cpuAtCommit] = shop.recordSale();
        while (values == before || probeCpu->load() == probeBefore)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(std::chrono::duration<double>(changedAt - committed).count());
        cpuTotal += double(probeCpu->load() - cpuAtCommit) / 1e6;
    }
    state.counters["products"] = double(list->value().value().size());
    state.counters["worker_cpu_ms"] = benchmark::Counter(cpuTotal, benchmark::Counter::kAvgIterations);
}

// close() and the release of the database while the refreshes of a sale are queued.
void BM_CloseWithRefreshesQueued(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto shop = std::make_unique<OpenShop>(folder());
        shop->openScreens();
        waitFor(shop->postSale());
        QCoreApplication::processEvents(); // the notice: thirty refreshes queued
        state.ResumeTiming();
        shop->db->close();
        shop->live.clear();
        shop->db.reset();
        state.PauseTiming();
        shop.reset();
        state.ResumeTiming();
    }
}

// 3 000 sales whose optional fields (customer, name, reference, cash received, due
// date) are present or empty in every pattern.
void BM_StatementCacheAfterMixedSales(benchmark::State &state)
{
    int size = 0;
    int capacity = 0;
    for (auto _ : state) {
        OpenShop shop(folder());
        for (int i = 0; i < 3000; ++i) {
            core::Cart cart = core::Cart().addItem(QStringLiteral("product-%1").arg(i % 3), QStringLiteral("Produit"),
                                                  1500, 900, 1000, 1000000);
            CreateSaleOptions options;
            if (i & 1)
                options.customerName = QStringLiteral("Rakoto");
            if (i & 2)
                options.cashReceived = 2000;
            if (i & 4)
                options.customerId = QStringLiteral("client-%1").arg(i % 7);
            QString method = QStringLiteral("cash");
            if (i & 8) {
                method = QStringLiteral("mvola");
                options.paymentReference = QStringLiteral("ref-%1").arg(i);
            }
            shop.sales->createSale(cart.withPaymentMethod(method), kCashier, std::nullopt, options);
        }
        const auto [cached, bound] = waitFor(shop.db->run([](SqlConnection &c) {
            return std::pair(c.statementCacheSize(), c.statementCacheCapacity());
        }));
        size = cached;
        capacity = bound;
    }
    state.counters["statements_cached"] = size;
    state.counters["statement_bound"] = capacity;
}

} // namespace

BENCHMARK(BM_SaleCommit)->ArgName("queries")->Arg(0)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryFirstValue)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerBusyAfterSale)->ArgName("sales")->Arg(50000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductListAfterSale)->ArgName("products")->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseWithRefreshesQueued)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementCacheAfterMixedSales)->Iterations(1)->Unit(benchmark::kMillisecond);
