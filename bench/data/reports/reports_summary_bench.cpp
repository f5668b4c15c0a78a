// The period summary of one year of a busy shop (50 000 sales, 150 000 lines, 50 000
// payments), first through the live query of ReportsRepository, then through one
// hand-written SQL aggregate of the same figures, on the same file in the same run.
// Then the figures of the per-day engine: a year's summary and revenue by product the
// first time (a database just opened, no day known) and once its days are known, on
// 50 000 and 200 000 sales; and the day summary with no past expense or 30 000.

#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/reports/reports_repository.h"
#include "support/busy_shop.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>

using korvi::data::AppDatabase;
using korvi::data::PeriodSummary;
using korvi::data::ReportsRepository;
using korvi::data::SqlConnection;
using korvi::data::TransactionGuard;

namespace {

using korvi::bench::fillShop;
using korvi::bench::yearEnd;
using korvi::bench::yearStart;

// The same figures in one statement: revenue, count, gross profit, collected, receivable,
// purchases of goods and operating expenses.
const QString handWrittenSummary = QStringLiteral(R"(
WITH s AS (SELECT id, total, discount, payment_method, payment_split, additional_fees FROM sales
           WHERE status = 'completed' AND deleted_at IS NULL AND sold_at >= ?1 AND sold_at < ?2),
li AS (SELECT sale_id, SUM(line_total) AS lines,
              SUM(line_total - (CASE WHEN q * p < 0 THEN -((-(q * p) + 500) / 1000) ELSE (q * p + 500) / 1000 END)) AS margin
       FROM (SELECT sale_id, line_total, COALESCE(qty_milli, qty * 1000) AS q, purchase_price AS p FROM sale_items
             WHERE sale_id IN (SELECT id FROM s))
       GROUP BY sale_id),
pa AS (SELECT sale_id, SUM(amount) AS paid FROM sale_payments
       WHERE deleted_at IS NULL AND sale_id IN (SELECT id FROM s) GROUP BY sale_id),
pp AS (SELECT sale_id, amount FROM sale_payments WHERE deleted_at IS NULL AND paid_at >= ?1 AND paid_at < ?2),
fe AS (SELECT SUM(json_extract(f.value, '$.amount')) AS fees FROM s, json_each(s.additional_fees) f
       WHERE s.additional_fees IS NOT NULL AND s.additional_fees <> '')
SELECT
  (SELECT COALESCE(SUM(total), 0) FROM s),
  (SELECT COUNT(*) FROM s),
  (SELECT COALESCE(SUM(margin), 0) FROM li) + (SELECT COALESCE(fees, 0) FROM fe)
    - (SELECT COALESCE(SUM(MIN(s.discount, COALESCE(li.lines, 0))), 0) FROM s LEFT JOIN li ON li.sale_id = s.id),
  (SELECT COALESCE(SUM(amount), 0) FROM pp)
    + (SELECT COALESCE(SUM(CASE WHEN json_valid(s.payment_split) AND json_array_length(s.payment_split) > 0
                                THEN (SELECT SUM(json_extract(value, '$.a')) FROM json_each(s.payment_split))
                                ELSE s.total END), 0)
       FROM s WHERE s.payment_method <> 'credit' AND s.id NOT IN (SELECT sale_id FROM pa)
                AND s.id NOT IN (SELECT sale_id FROM pp)),
  (SELECT COALESCE(SUM(MAX(0, s.total - COALESCE(pa.paid, 0))), 0) FROM s LEFT JOIN pa ON pa.sale_id = s.id
   WHERE pa.sale_id IS NOT NULL OR s.payment_method = 'credit'),
  (SELECT COALESCE(SUM(amount), 0) FROM expenses WHERE deleted_at IS NULL AND NOT is_fixed_monthly
   AND category = 'achat_marchandises' AND spent_at >= ?1 AND spent_at < ?2),
  (SELECT COALESCE(SUM(amount), 0) FROM expenses WHERE deleted_at IS NULL AND NOT is_fixed_monthly
   AND category <> 'achat_marchandises' AND spent_at >= ?1 AND spent_at < ?2)
)");

PeriodSummary handWritten(SqlConnection &c)
{
    const QList<korvi::data::SqlRow> rows =
        c.select(handWrittenSummary, {yearStart.toSecsSinceEpoch(), yearEnd.toSecsSinceEpoch()});
    const auto &r = rows.first();
    return PeriodSummary{r.at(0).toLongLong(), r.at(1).toLongLong(), r.at(2).toLongLong(), r.at(3).toLongLong(),
                         r.at(4).toLongLong(), r.at(5).toLongLong(), r.at(6).toLongLong()};
}

// The shop file, built once for the whole run.
struct Shop
{
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;

    Shop()
        : db(AppDatabase::open(dir.filePath(QStringLiteral("shop.sqlite")), korvi::data::shopSchema()))
    {
        db->run([](SqlConnection &c) { fillShop(c); }).waitForFinished();
    }

    static Shop &instance()
    {
        static Shop shop;
        return shop;
    }
};

template<class T>
const T &waitForValue(korvi::core::LiveSource<T> &live)
{
    while (live.value().isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return live.value().value();
}

// From the call to the first value on the caller's thread: what a screen waits for.
void BM_WatchSummaryYear(benchmark::State &state)
{
    Shop &shop = Shop::instance();
    ReportsRepository reports(*shop.db);
    const PeriodSummary expected = shop.db->run(handWritten).result();
    for (auto _ : state) {
        auto live = reports.watchSummary(yearStart, yearEnd);
        const PeriodSummary summary = waitForValue(*live);
        if (!(summary == expected)) {
            std::fprintf(stderr, "live: %lld %lld %lld %lld %lld %lld %lld\nhand: %lld %lld %lld %lld %lld %lld %lld\n",
                         summary.revenue, summary.salesCount, summary.grossProfit, summary.collected,
                         summary.receivable, summary.inventoryPurchases, summary.operatingExpenses, expected.revenue,
                         expected.salesCount, expected.grossProfit, expected.collected, expected.receivable,
                         expected.inventoryPurchases, expected.operatingExpenses);
            state.SkipWithError("the live summary differs from the hand-written aggregate");
            break;
        }
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_WatchSummaryYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The hand-written aggregate through the same worker, for comparison.
void BM_HandWrittenAggregateYear(benchmark::State &state)
{
    Shop &shop = Shop::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(shop.db->run(handWritten).result());
}
BENCHMARK(BM_HandWrittenAggregateYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn in each iteration, so that a busy machine slows both alike: the time is
// the live summary's, the counters give the aggregate's and the ratio of the two.
void BM_SummaryAgainstAggregateYear(benchmark::State &state)
{
    Shop &shop = Shop::instance();
    ReportsRepository reports(*shop.db);
    double liveTotal = 0;
    double aggregateTotal = 0;
    for (auto _ : state) {
        const auto liveStart = std::chrono::steady_clock::now();
        auto live = reports.watchSummary(yearStart, yearEnd);
        benchmark::DoNotOptimize(waitForValue(*live));
        const auto aggregateStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(shop.db->run(handWritten).result());
        const auto aggregateEnd = std::chrono::steady_clock::now();
        const double liveSeconds = std::chrono::duration<double>(aggregateStart - liveStart).count();
        liveTotal += liveSeconds;
        aggregateTotal += std::chrono::duration<double>(aggregateEnd - aggregateStart).count();
        state.SetIterationTime(liveSeconds);
    }
    state.counters["aggregate_ms"] =
        benchmark::Counter(aggregateTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["live_over_aggregate"] = aggregateTotal > 0 ? liveTotal / aggregateTotal : 0;
}
BENCHMARK(BM_SummaryAgainstAggregateYear)->Unit(benchmark::kMillisecond)->UseManualTime();

// The dashboard's day on the same file: with the indexes, the cost follows the period.
void BM_WatchSummaryDay(benchmark::State &state)
{
    Shop &shop = Shop::instance();
    ReportsRepository reports(*shop.db);
    const QDateTime day = QDate(2025, 6, 10).startOfDay();
    for (auto _ : state) {
        auto live = reports.watchSummary(day, day.addDays(1));
        benchmark::DoNotOptimize(waitForValue(*live));
    }
}
BENCHMARK(BM_WatchSummaryDay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The revenue-by-product screen over the same year: every line with its share of the
// sale discounts.
void BM_WatchProductRevenueYear(benchmark::State &state)
{
    Shop &shop = Shop::instance();
    ReportsRepository reports(*shop.db);
    for (auto _ : state) {
        auto live = reports.watchProductRevenue(yearStart, yearEnd);
        benchmark::DoNotOptimize(waitForValue(*live).size());
    }
}
BENCHMARK(BM_WatchProductRevenueYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shop file of `sales` sales over the year and `pastExpenses` more expenses in the ten
// years before it, made once per run.
QString shopFile(int sales, int pastExpenses = 0)
{
    static QTemporaryDir dir;
    static std::map<std::pair<int, int>, QString> made;
    const auto key = std::pair(sales, pastExpenses);
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("shop-%1-%2.sqlite").arg(sales).arg(pastExpenses));
    auto db = AppDatabase::open(path, korvi::data::shopSchema());
    db->run([sales, pastExpenses](SqlConnection &c) {
          fillShop(c, sales);
          TransactionGuard guard(c);
          const qint64 first = yearStart.addYears(-10).toSecsSinceEpoch();
          const qint64 step = (yearStart.toSecsSinceEpoch() - first) / std::max(pastExpenses, 1);
          for (int e = 0; e < pastExpenses; ++e) {
              c.execute(QStringLiteral("INSERT INTO expenses (id, category, amount, spent_at, created_by, "
                                       "is_fixed_monthly) VALUES (?, 'transport', 1000, ?, 'admin', ?)"),
                        {QStringLiteral("past-%1").arg(e), first + qint64(e) * step, e % 1000 == 0 ? 1 : 0});
          }
          guard.commit();
      }).waitForFinished();
    db->close().waitForFinished();
    made[key] = path;
    return path;
}

// A database just opened on the file, its connection made, no day known.
std::unique_ptr<AppDatabase> freshDatabase(const QString &path)
{
    auto db = AppDatabase::open(path, korvi::data::shopSchema());
    db->run([](SqlConnection &) {}).waitForFinished();
    return db;
}

template<class Make>
void firstValue(benchmark::State &state, const QString &path, Make make)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = freshDatabase(path);
        ReportsRepository reports(*db);
        state.ResumeTiming();
        auto live = make(reports);
        benchmark::DoNotOptimize(waitForValue(*live));
        state.PauseTiming();
        live.reset();
        db.reset();
        state.ResumeTiming();
    }
}

template<class Make>
void knownDaysValue(benchmark::State &state, const QString &path, Make make)
{
    auto db = freshDatabase(path);
    ReportsRepository reports(*db);
    waitForValue(*make(reports));
    for (auto _ : state)
        benchmark::DoNotOptimize(waitForValue(*make(reports)));
}

void BM_SummaryYearFirst(benchmark::State &state)
{
    firstValue(state, shopFile(int(state.range(0))), [](ReportsRepository &r) { return r.watchSummary(yearStart, yearEnd); });
}
BENCHMARK(BM_SummaryYearFirst)->ArgName("sales")->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SummaryYearKnownDays(benchmark::State &state)
{
    knownDaysValue(state, shopFile(int(state.range(0))),
                   [](ReportsRepository &r) { return r.watchSummary(yearStart, yearEnd); });
}
BENCHMARK(BM_SummaryYearKnownDays)->ArgName("sales")->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProductRevenueYearFirst(benchmark::State &state)
{
    firstValue(state, shopFile(int(state.range(0))),
               [](ReportsRepository &r) { return r.watchProductRevenue(yearStart, yearEnd); });
}
BENCHMARK(BM_ProductRevenueYearFirst)->ArgName("sales")->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProductRevenueYearKnownDays(benchmark::State &state)
{
    knownDaysValue(state, shopFile(int(state.range(0))),
                   [](ReportsRepository &r) { return r.watchProductRevenue(yearStart, yearEnd); });
}
BENCHMARK(BM_ProductRevenueYearKnownDays)->ArgName("sales")->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dashboard's day, read the first time, after 0 or 30 000 earlier expenses (one in a
// thousand fixed monthly).
void BM_DaySummaryPastExpenses(benchmark::State &state)
{
    const QDateTime day = QDate(2025, 6, 10).startOfDay();
    firstValue(state, shopFile(korvi::bench::saleCount, int(state.range(0))),
               [day](ReportsRepository &r) { return r.watchSummary(day, day.addDays(1)); });
}
BENCHMARK(BM_DaySummaryPastExpenses)->ArgName("expenses")->Arg(0)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
