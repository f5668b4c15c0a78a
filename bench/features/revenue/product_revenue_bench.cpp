// How the revenue by product holds a month in which 5 000 products sold: opening the
// screen on the month already read, one letter typed in the search, a change of sort,
// and one page of scrolling repainted. The goal for each is one frame (16 ms), for
// opening under 100 ms.

#include "core/sale/cart.h"
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/revenue/product_revenue_model.h"
#include "features/revenue/product_revenue_screen.h"
#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "support/bench_shop.h"
#include "support/run_benchmarks.h"
#include "ui/app_theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace korvi;

namespace {

// One distinct product per seeded line, and the row count each benchmark expects the list to hold.
constexpr int kProducts = 5000;
// 5 000 / 100 gives 50 sales to write.
constexpr int kLinesPerSale = 100;
const QDateTime kNow(QDate(2025, 3, 14), QTime(20, 0), Qt::LocalTime);

struct Shop : bench::BenchShop
{
    std::shared_ptr<core::LiveSource<QList<data::ProductRevenue>>> month;

    Shop()
        : BenchShop(kNow)
    {
        // The admin's id becomes the cashier of every seeded sale; seeding precedes the read, so
        // its first value counts every product.
        seed(signInAdmin().id);
        // Held for the whole run, so that each screen finds the month already read.
        const QDateTime first(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime);
        // Reads the month starting at first and ending one month later.
        month = container->productRevenueProvider({first, first.addMonths(1)});
        while (!month->value().hasValue())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void seed(const QString &cashierId)
    {
        // Each of the 50 sales is one cart of 100 lines, written through the sales repository
        // rather than by raw SQL.
        for (int sale = 0; sale < kProducts / kLinesPerSale; ++sale) {
            core::Cart cart(core::CartKind::service);
            for (int line = 0; line < kLinesPerSale; ++line) {
                const int i = sale * kLinesPerSale + line;
                const qint64 price = 500 + (i * 37) % 40000;
                // addItem hands back a new cart, assigned over the old one. Ids p-0 to p-4999
                // never repeat. For i = 1 the price is 537 and the fourth argument is 537·61/100 =
                // 327.
                cart = cart.addItem(u"p-%1"_s.arg(i), u"Produit %1"_s.arg(i), price, price * (60 + i % 50) / 100,
                                    1000 + (i % 7) * 500, 0);
            }
            // By sale % 10, sales fall on kNow's day and the nine days before it, all inside the
            // month read.
            const QDateTime when = kNow.addDays(-(sale % 10));
            // A repository per sale, built with a clock that returns when instead of the shop's
            // fixed clock.
            data::SalesRepository sales(*container->appDatabaseProvider(), [when] { return when; });
            // Waited on so each sale is written before the next cart is built and before the month
            // is read.
            sales.createSale(cart.withPaymentMethod(u"cash"_s), cashierId, std::nullopt, {}).waitForFinished();
        }
    }
};

Shop *shop = nullptr;

void paintNow(QWidget &window)
{
    window.repaint();
    QCoreApplication::processEvents();
}

// Builds the screen as a child of window, which then owns it, sizes it to the window and paints it
// before returning.
revenue::ProductRevenueScreen *openOn(QWidget &window)
{
    auto *screen =
        new revenue::ProductRevenueScreen(*shop->container, app::goRouterProvider(*shop->container), &window);
    screen->resize(window.size());
    screen->show();
    paintNow(window);
    return screen;
}

void BM_ProductRevenueOpens(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    for (auto _ : state) {
        revenue::ProductRevenueScreen *screen = openOn(window);
        if (screen->model()->rowCount() != kProducts)
            state.SkipWithError("the list does not show every product");
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProductRevenueOpens)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ProductRevenueSearchesALetter(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    revenue::ProductRevenueScreen *screen = openOn(window);
    // Found by object name, as is the list in the scroll benchmark.
    auto *search = screen->findChild<QLineEdit *>(u"product-revenue-search"_s);
    // Cycled so each round changes the text; the empty query brings back the full list before the
    // next one filters again.
    const QStringList queries{u"1"_s, u"12"_s, u""_s, u"produit 4"_s};
    int i = 0;
    for (auto _ : state) {
        search->setText(queries.at(i++ % queries.size()));
        paintNow(window);
    }
}
BENCHMARK(BM_ProductRevenueSearchesALetter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ProductRevenueChangesSort(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    revenue::ProductRevenueScreen *screen = openOn(window);
    // Three orders taken in turn, so each round sets a sort different from the last.
    const revenue::ProductRevenueSort sorts[] = {revenue::ProductRevenueSort::qty, revenue::ProductRevenueSort::margin,
                                                 revenue::ProductRevenueSort::revenue};
    int i = 0;
    for (auto _ : state) {
        screen->setSort(sorts[i++ % 3]);
        paintNow(window);
    }
}
BENCHMARK(BM_ProductRevenueChangesSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ProductRevenueScrollsAPage(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    revenue::ProductRevenueScreen *screen = openOn(window);
    QScrollBar *bar = screen->findChild<QListView *>(u"product-revenue-list"_s)->verticalScrollBar();
    for (auto _ : state) {
        // A page down per round, and back to the top once the bar is at its maximum.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        paintNow(window);
    }
    if (screen->model()->rowCount() != kProducts)
        state.SkipWithError("the list does not show every product");
}
BENCHMARK(BM_ProductRevenueScrollsAPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
