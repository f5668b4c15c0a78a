// How quickly the customer book follows typing with 3 000 customers in the shop: one
// key typed in the search of "Tous", to the filtered cards painted. The goal is well
// under a frame of typing (about 50 ms), so that no pause shows.

#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/shop_schema.h"
#include "features/customers/customer_list_model.h"
#include "features/customers/customers_screen.h"
#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "support/bench_shop.h"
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

// Times one keystroke in the customer book's search over 3 000 seeded customers. Shop fills the
// database once and waits until the active-customers list holds a value. The benchmark builds a
// CustomersScreen on tab 1 and checks that it lists every customer. Each iteration then types the
// next letter of "rabe 1" or clears the field, repaints and handles the resulting events.
constexpr int kCustomers = 3000;

struct Shop : bench::BenchShop
{
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers;

    Shop()
        : BenchShop()
    {
        const QStringList first{u"Rabe"_s, u"Soa"_s, u"Hery"_s, u"Marie"_s, u"Andry"_s, u"Fara"_s, u"Naina"_s};
        container->appDatabaseProvider()
            ->transaction([first](data::SqlConnection &connection) {
                for (int i = 0; i < kCustomers; ++i) {
                    data::CustomersCompanion row = data::CustomersCompanion::insert(
                        first.at(i % first.size()) + u" "_s + QString::number((i * 7919) % kCustomers));
                    // The index padded to seven digits keeps every phone distinct, for example
                    // "034 0000001".
                    row.phone = u"034 %1"_s.arg(i, 7, 10, QLatin1Char('0'));
                    data::CustomersTable::insert(connection, row);
                }
            })
            .waitForFinished();
        customers = container->activeCustomersProvider();
        // The list arrives through the event loop; waiting here keeps that first load out of every
        // measurement.
        while (!customers->value().hasValue())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

Shop *shop = nullptr;

void BM_SearchFollowsEachKey(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 720);
    auto *screen = new customers::CustomersScreen(*shop->container, app::goRouterProvider(*shop->container), &window);
    screen->resize(window.size());
    window.show();
    screen->setTab(1);
    QCoreApplication::processEvents();
    if (screen->customerModel()->rowCount() != kCustomers)
        state.SkipWithError("the list does not hold every customer");
    const QString typed = u"rabe 1"_s;
    int at = 0;
    for (auto _ : state) {
        // Types the next letter, or clears the field to start again.
        if (at == typed.size()) {
            // The clear is timed like a key, so one iteration in seven measures the list returning
            // to every customer.
            screen->searchField()->clear();
            at = 0;
        } else {
            QTest::keyClick(screen->searchField(), typed.at(at++).toLatin1());
        }
        window.repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SearchFollowsEachKey)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyTheme(app);
    // Built after QApplication, since its constructor runs the event loop, and deleted before app
    // is destroyed.
    shop = new Shop;
    const int code = korvi::bench::runBenchmarks(argc, argv);
    delete shop;
    return code;
}
