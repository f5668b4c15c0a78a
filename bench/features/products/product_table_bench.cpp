// How quickly the administrator's product table answers with 5 000 products in the
// shop: from the product list in hand to the first rows painted (opening the screen),
// and from a tap on a column header to the rows painted in the new order. The goal
// for each is under 100 ms.

#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/shop_schema.h"
#include "features/products/desktop/desktop_products_screen.h"
#include "features/products/desktop/product_table_model.h"
#include "support/bench_shop.h"
#include "support/run_benchmarks.h"
#include "ui/app_theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace korvi;

namespace {

constexpr int kProducts = 5000;

struct Shop : bench::BenchShop
{
    std::shared_ptr<core::LiveSource<QList<data::Product>>> products;

    Shop()
        : BenchShop()
    {
        seed();
        signInAdmin();
        // Held for the whole run, so that each screen finds the list already loaded.
        products = container->activeProductsProvider();
        while (!products->value().hasValue())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void seed()
    {
        container->appDatabaseProvider()
            ->transaction([](data::SqlConnection &connection) {
                for (int i = 0; i < kProducts; ++i) {
                    data::ProductsCompanion row =
                        data::ProductsCompanion::insert(u"Produit %1"_s.arg((i * 7919) % kProducts, 4, 10, QLatin1Char('0')));
                    row.purchasePrice = 300 + (i * 37) % 900;
                    row.salePrice = 500 + (i * 53) % 1500;
                    row.stockQty = (i * 13) % 120;
                    row.stockQtyMilli = ((i * 13) % 120) * 1000;
                    data::ProductsTable::insert(connection, row);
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

void BM_TableOpensOnItsFirstRows(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    for (auto _ : state) {
        auto *screen = new products::DesktopProductsScreen(*shop->container, app::goRouterProvider(*shop->container),
                                                           {}, &window);
        screen->resize(window.size());
        screen->show();
        paintNow(window);
        if (screen->model()->rowCount() != kProducts)
            state.SkipWithError("the table does not show every product");
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableOpensOnItsFirstRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HeaderTapSortsAndRepaints(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 800);
    auto *screen =
        new products::DesktopProductsScreen(*shop->container, app::goRouterProvider(*shop->container), {}, &window);
    screen->resize(window.size());
    window.show();
    paintNow(window);
    int column = 0;
    for (auto _ : state) {
        // Every sortable column in turn, each twice (ascending, then descending).
        screen->sortBy(products::ProductTableColumn(column / 2));
        paintNow(window);
        column = (column + 1) % (2 * (products::productTableColumnCount - 1));
    }
    if (screen->model()->rowCount() != kProducts)
        state.SkipWithError("the table does not show every product");
}
BENCHMARK(BM_HeaderTapSortsAndRepaints)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
