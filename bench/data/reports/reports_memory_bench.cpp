// The memory that the reports keep once every year of a busy shop has been looked at:
// three years of 200 000 sales each (600 000 sales, 1.8 million lines), each year read as
// the report screens read it (the year's summary and breakdowns, revenue by product, one
// product's months, each month's summary), the values then let go. The counters give
// the resident memory of the program over that of the shop just opened: after the
// values were let go (held_MB) and at the largest between two years (peak_MB).

#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/reports/reports_repository.h"
#include "support/busy_shop.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

using korvi::data::AppDatabase;
using korvi::data::ReportsRepository;
using korvi::data::SqlConnection;

namespace {

constexpr int kFirstYear = 2023;
constexpr int kYears = 3;
constexpr int kSalesPerYear = 200000;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The resident memory of the program in bytes; 0 where it cannot be read.
double residentBytes()
{
#if defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
#else
    return 0;
#endif
}

// The three years in one file, made once per run (several minutes).
QString yearsFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("years.sqlite"));
        auto db = AppDatabase::open(file, korvi::data::shopSchema());
        db->run([](SqlConnection &c) {
              for (int year = kFirstYear; year < kFirstYear + kYears; ++year)
                  korvi::bench::fillShop(c, kSalesPerYear, year);
          }).waitForFinished();
        db->close().waitForFinished();
        return file;
    }();
    return path;
}

template<class T>
void waitFor(korvi::core::LiveSource<T> &live)
{
    while (live.value().isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    benchmark::DoNotOptimize(live.value());
}

// Until the work let go of has been done: released values and the worker's last job.
void settle(AppDatabase &db)
{
    db.run([](SqlConnection &) {}).waitForFinished();
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    db.run([](SqlConnection &) {}).waitForFinished();
}

// Every report of the year, held together as a screen holds them, then let go.
void browseYear(ReportsRepository &reports, int year)
{
    const QDateTime start = QDate(year, 1, 1).startOfDay();
    const QDateTime end = QDate(year + 1, 1, 1).startOfDay();
    std::vector<std::shared_ptr<void>> held;
    const auto hold = [&held](auto live) {
        waitFor(*live);
        held.push_back(live);
    };
    hold(reports.watchSummary(start, end));
    hold(reports.watchPaymentBreakdown(start, end));
    hold(reports.watchCategoryBreakdown(start, end));
    hold(reports.watchTopProducts(start, end));
    hold(reports.watchProductRevenue(start, end));
    hold(reports.watchSoldProductIds(start, end));
    hold(reports.watchProductMonthlyRevenue(QStringLiteral("product-1"), start));
    for (int month = 1; month <= 12; ++month) {
        const QDateTime monthStart = QDate(year, month, 1).startOfDay();
        hold(reports.watchSummary(monthStart, monthStart.addMonths(1)));
        hold(reports.watchDailyTotals(monthStart, monthStart.date().daysInMonth()));
    }
}

void BM_MemoryHeldAfterBrowsingThreeYears(benchmark::State &state)
{
    const QString path = yearsFile();
    double held = 0;
    double peak = 0;
    for (auto _ : state) {
        auto db = AppDatabase::open(path, korvi::data::shopSchema());
        settle(*db);
        const double opened = residentBytes();
        {
            ReportsRepository reports(*db);
            for (int year = kFirstYear; year < kFirstYear + kYears; ++year) {
                browseYear(reports, year);
                settle(*db);
                peak = std::max(peak, residentBytes() - opened);
            }
        }
        settle(*db);
        held = residentBytes() - opened;
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["held_MB"] = held / kMegabyte;
    state.counters["peak_MB"] = peak / kMegabyte;
}
BENCHMARK(BM_MemoryHeldAfterBrowsingThreeYears)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
