// How the administrator's sales history holds a busy day of 2 000 sales: from the
// day's list in hand to the table painted (opening the screen), and one page of
// scrolling repainted. The goal for a page of scrolling is one frame (16 ms), for
// opening under 100 ms.

#include "data/local/app_database.h"
#include "data/local/rows/cell.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"
#include "features/history/desktop_history_screen.h"
#include "features/history/history_sales_model.h"
#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "support/bench_shop.h"
#include "support/run_benchmarks.h"
#include "ui/app_theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace korvi;

namespace {

// Both the number of sales seeded and the row count each benchmark expects the table to show after
// painting.
constexpr int kSales = 2000;
// The shop's clock is held at this moment, and both the seeded sales and the day read are taken
// from its date.
const QDateTime kNow(QDate(2025, 3, 14), QTime(20, 0), Qt::LocalTime);

// Seeds the day, then holds its live list, already read, before any benchmark runs.
struct Shop : bench::BenchShop
{
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> sales;

    Shop()
        : BenchShop(kNow)
    {
        // Seeding comes before the day's list is opened, so its first value already holds every
        // sale; the admin's id is their cashier.
        seed(signInAdmin().id);
        // Held for the whole run, so that each screen finds the day already read.
        sales = container->salesForDayProvider(kNow.date().startOfDay());
        // Pumps the event loop, sleeping between events, until the day's first value arrives.
        while (!sales->value().hasValue())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void seed(const QString &cashierId)
    {
        // Sale i is stamped opening + 20·i seconds, so the 2 000th lands 40 000 s (11 h 06 min 40
        // s) after 07:00, at 18:06:40, still before the clock's 20:00.
        const qint64 opening = data::dateTimeToUnixSeconds(kNow.date().startOfDay().addSecs(7 * 3600));
        const QStringList methods{u"cash"_s, u"mvola"_s, u"carte"_s, u"orange"_s, u"credit"_s};
        // All inserts run in one transaction, waited on so the rows are written before the
        // provider is opened.
        container->appDatabaseProvider()
            ->transaction([&](data::SqlConnection &c) {
                for (int i = 1; i <= kSales; ++i) {
                    // ?2 fills created_at, updated_at and sold_at, and ?4 fills both subtotal and
                    // total; every 50th sale is cancelled and every third is named, the rest with
                    // a NULL customer_name.
                    c.execute(u"INSERT INTO sales (id, created_at, updated_at, is_synced, receipt_number, subtotal, "
                              u"discount, total, payment_method, cashier_id, status, sold_at, kind, customer_name) "
                              u"VALUES (?1, ?2, ?2, 0, ?3, ?4, 0, ?4, ?5, ?6, ?7, ?2, 'product', ?8)"_s,
                              {u"sale-%1"_s.arg(i), opening + i * 20, i, 500 + (i * 37) % 40000,
                               methods.at(i % methods.size()), cashierId,
                               i % 50 == 0 ? u"cancelled"_s : u"completed"_s,
                               i % 3 == 0 ? QVariant(u"Client %1"_s.arg(i)) : QVariant()});
                }
            })
            .waitForFinished();
    }
};

Shop *shop = nullptr;

void paintNow(QWidget &window)
{
    window.repaint();
    QCoreApplication::processEvents();
}

// Each round builds a screen on the shown window, paints it and checks its rows; deleting it is
// kept out of the timing.
void BM_HistoryOpensOnABusyDay(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    for (auto _ : state) {
        auto *screen = new history::DesktopHistoryScreen(*shop->container, app::goRouterProvider(*shop->container),
                                                         &window);
        screen->resize(window.size());
        screen->show();
        paintNow(window);
        if (screen->saleModel()->rowCount() != kSales)
            state.SkipWithError("the table does not show every sale");
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryOpensOnABusyDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One screen is built and painted before timing, so each round only moves the scroll bar a page
// and repaints.
void BM_HistoryScrollsAPage(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    auto *screen =
        new history::DesktopHistoryScreen(*shop->container, app::goRouterProvider(*shop->container), &window);
    screen->resize(window.size());
    window.show();
    paintNow(window);
    QScrollBar *bar = screen->saleList()->verticalScrollBar();
    for (auto _ : state) {
        // Down a page at a time, and back to the top at the end of the day.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        paintNow(window);
    }
    if (screen->saleModel()->rowCount() != kSales)
        state.SkipWithError("the table does not show every sale");
}
BENCHMARK(BM_HistoryScrollsAPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, since the platform is picked at its construction; widgets
    // then paint with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyTheme(app);
    shop = new Shop;
    const int code = korvi::bench::runBenchmarks(argc, argv);
    delete shop;
    return code;
}
