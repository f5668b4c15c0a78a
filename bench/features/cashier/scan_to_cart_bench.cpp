// How long the till takes from a scanned code's Enter to its line drawn in the cart
// panel, with 2 000 products in the shop: the code looked up, the line added, the
// search emptied (so the grid shows every tile again) and the window painted once.
// A scanner fires codes one after another: the goal is one frame, under 16 ms.

#include "core/live/live_source.h"
#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/cash/cash_session_repository.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "data/repositories/catalog/categories_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/cashier/till/cart_panel.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/cashier/till/desktop_cashier_screen.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/cashier/till/product_grid.h"
#include "support/run_benchmarks.h"
#include "ui/app_theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace korvi;

namespace {

// Measures the till's path from Enter in the catalog search to a drawn cart line, over 2 000
// seeded products. Till owns a temporary SQLite shop, its repositories, the cart and the cashier
// screen, and returns only once the product grid shows every tile. Each iteration clears the cart
// and types a code untimed. It then times the Enter key, the events it queues and one repaint. A
// check after the loop confirms that the last scan left one line and a full grid.
constexpr int kProducts = 2000;

// A fixed list that never changes, for the live values the measure does not touch.
template<class T>
class StillSource : public core::LiveSource<T>
{
public:
    // Publishes the given value once, at construction.
    explicit StillSource(T value) { this->publishValue(std::move(value)); }
};

QString codeOf(int i)
{
    // Pads the index to ten digits after "200", so index 42 gives "2000000000042": each product
    // gets a distinct barcode, the same one the seed stores and the benchmark types.
    return u"200%1"_s.arg(i, 10, 10, QLatin1Char('0'));
}

// Members are built in declaration order, so dir exists before db opens its file inside it. They
// are destroyed in reverse, so window and the screen it parents go before cart, parked and the
// repositories the screen reads.
struct Till
{
    QTemporaryDir dir;
    std::unique_ptr<data::AppDatabase> db;
    std::shared_ptr<data::ProductsRepository> products;
    std::unique_ptr<data::CategoriesRepository> categories;
    std::unique_ptr<data::CashSessionRepository> sessions;
    std::shared_ptr<data::CustomersRepository> customers;
    std::unique_ptr<data::ParkedSalesRepository> parkedStore;
    common::CartController cart;
    std::unique_ptr<common::ParkedSalesController> parked;
    QWidget window;
    cashier::DesktopCashierScreen *screen = nullptr;

    Till()
        : db(data::AppDatabase::open(dir.filePath(u"shop.sqlite"_s), data::shopSchema()))
        , products(std::make_shared<data::ProductsRepository>(*db))
        , categories(std::make_unique<data::CategoriesRepository>(*db))
        , sessions(std::make_unique<data::CashSessionRepository>(*db))
        , customers(std::make_shared<data::CustomersRepository>(*db))
        , parkedStore(std::make_unique<data::ParkedSalesRepository>(*db))
        , parked(std::make_unique<common::ParkedSalesController>(*parkedStore))
    {
        seed();
        auto activeProducts = products->watchProducts();
        cashier::CashierScreenSources sources{
            .activeProducts = activeProducts,
            .categories = categories->watchAll(),
            .openSession = sessions->watchOpenSession(),
            .loyaltyTiers = std::make_shared<StillSource<QList<core::LoyaltyTier>>>(QList<core::LoyaltyTier>{}),
            .activeCustomers = customers->watchActiveCustomers(),
            .products = products,
            .customers = customers,
            .cart = &cart,
            .parked = parked.get(),
        };
        screen = new cashier::DesktopCashierScreen(std::move(sources), {}, &window);
        window.resize(1280, 800);
        screen->resize(window.size());
        window.show();
        // The product list reaches the grid through the event loop, so this blocks on events until
        // all 2 000 tiles exist; otherwise the grid's first fill would land inside a timed scan.
        while (screen->catalog()->grid()->tileCount() < kProducts)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void seed()
    {
        // One transaction for all rows, waited on so the seed is complete before the screen
        // subscribes.
        db->transaction([](data::SqlConnection &connection) {
              for (int i = 0; i < kProducts; ++i) {
                  data::ProductsCompanion row = data::ProductsCompanion::insert(u"Produit %1"_s.arg(i, 4, 10, QLatin1Char('0')));
                  row.salePrice = 500 + i;
                  row.stockQty = 50;
                  row.stockQtyMilli = 50000;
                  row.barcode = codeOf(i);
                  data::ProductsTable::insert(connection, row);
              }
          })
            .waitForFinished();
    }
};

void BM_ScannedCodeToCartLine(benchmark::State &state)
{
    Till till;
    QLineEdit *search = till.screen->catalog()->searchField();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        till.cart.clear();
        // 7919 shares no factor with 2 000, so the codes cycle through every product once per 2
        // 000 iterations: indices 0, 1919, 1838 and so on.
        const QString code = codeOf((i++ * 7919) % kProducts);
        search->setText(code);
        // The search text is handled and painted outside the timing, so the measure starts from a
        // filtered grid already on screen.
        QCoreApplication::processEvents();
        till.window.repaint();
        state.ResumeTiming();

        QTest::keyClick(search, Qt::Key_Return);
        QCoreApplication::processEvents();
        till.window.repaint();
        // Keeps the cart panel's row lookup for the added line from being optimised away.
        benchmark::DoNotOptimize(till.screen->cartPanel()->lineRow(till.cart.state().lines().first().productId()));
    }
    // The cart is cleared each round, so one line and all 2 000 tiles after the last scan show
    // that Enter both added the product and emptied the search.
    if (till.cart.state().lines().size() != 1 || till.screen->catalog()->grid()->tileCount() != kProducts)
        state.SkipWithError("the scanned code did not reach the cart");
}
BENCHMARK(BM_ScannedCodeToCartLine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, so the window renders without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyTheme(app);
    return korvi::bench::runBenchmarks(argc, argv);
}
