// How fast the period reports follow the user over a busy year (50 000 sales, 150 000
// lines): from a click on a tab or an arrow to the screen painted with every figure of
// the new period, its queries run on the database worker included. The goals: the
// year tab under 300 ms, a day or a week under 50 ms.

#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"
#include "features/reports/desktop_reports_screen.h"
#include "features/reports/report_bar_chart.h"
#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "support/busy_shop.h"
#include "support/bench_shop.h"
#include "support/run_benchmarks.h"
#include "ui/app_theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace korvi;

namespace {

const QDateTime kNow(QDate(2025, 12, 31), QTime(20, 0), Qt::LocalTime);

struct Shop : bench::BenchShop
{

    Shop()
        : BenchShop(kNow)
    {
        signInAdmin();
        container->appDatabaseProvider()->run([](data::SqlConnection &c) { bench::fillShop(c); }).waitForFinished();
    }
};

Shop *shop = nullptr;

// Until every figure of the period shown has its answer, then painted.
void settleAndPaint(reports::DesktopReportsScreen &screen, QWidget &window)
{
    while (!screen.settled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.repaint();
    QCoreApplication::processEvents();
}

struct Window
{
    QWidget window;
    reports::DesktopReportsScreen *screen;

    Window()
        : screen(new reports::DesktopReportsScreen(*shop->container, app::goRouterProvider(*shop->container), &window))
    {
        window.resize(1366, 768);
        screen->resize(window.size());
        window.show();
        settleAndPaint(*screen, window);
    }
};

void BM_ReportsYearTabFirstPaint(benchmark::State &state)
{
    Window shown;
    qsizetype days = 0;
    for (auto _ : state) {
        shown.screen->chooseTab(core::ReportsTab::year);
        settleAndPaint(*shown.screen, shown.window);
        state.PauseTiming();
        days = shown.screen->chart()->buckets().size();
        // Back to the month, and every day's figures forgotten, as after a restore: the
        // year is read again from its rows next time, as on the first opening.
        shown.screen->chooseTab(core::ReportsTab::month);
        shop->container->appDatabaseProvider()
            ->run([](data::SqlConnection &c) { c.announceWrittenTables({u"sales"_s}); })
            .waitForFinished();
        settleAndPaint(*shown.screen, shown.window);
        state.ResumeTiming();
    }
    if (days != 365)
        state.SkipWithError("the year's chart does not show 365 days");
}
BENCHMARK(BM_ReportsYearTabFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One step back on the tab, to a period not read yet, each time.
void stepBack(benchmark::State &state, core::ReportsTab tab)
{
    Window shown;
    shown.screen->chooseTab(tab);
    settleAndPaint(*shown.screen, shown.window);
    int steps = 0;
    for (auto _ : state) {
        shown.screen->step(-1);
        settleAndPaint(*shown.screen, shown.window);
        // A year of days, then back to its end: later rounds read those days again.
        if (++steps == 300) {
            state.PauseTiming();
            for (; steps > 0; --steps)
                shown.screen->step(1);
            settleAndPaint(*shown.screen, shown.window);
            state.ResumeTiming();
        }
    }
}

void BM_ReportsDayTabStep(benchmark::State &state)
{
    stepBack(state, core::ReportsTab::day);
}
BENCHMARK(BM_ReportsDayTabStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReportsWeekTabStep(benchmark::State &state)
{
    stepBack(state, core::ReportsTab::week);
}
BENCHMARK(BM_ReportsWeekTabStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Choosing the day tab from the month, as a click on "Jour" does.
void BM_ReportsDayTabChosen(benchmark::State &state)
{
    Window shown;
    for (auto _ : state) {
        shown.screen->chooseTab(core::ReportsTab::day);
        settleAndPaint(*shown.screen, shown.window);
        state.PauseTiming();
        shown.screen->chooseTab(core::ReportsTab::month);
        settleAndPaint(*shown.screen, shown.window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReportsDayTabChosen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
