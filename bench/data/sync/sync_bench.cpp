// Synchronisation of a shop with 10 000 sales against the local backend stand-in: the
// first synchronisation of the device that recorded them (everything pushed), the first
// synchronisation of a second device of the account (everything pulled), and a
// synchronisation with nothing changed. Goals: a first synchronisation under 30 s, an
// idle one under 200 ms.

#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/rows/uuid.h"
#include "support/run_benchmarks.h"
#include "support/sync_device.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

using korvi::test::SyncDevice;
namespace data = korvi::data;

constexpr int kSales = 10000;

korvi::test::hosted::HostedBackend *g_backend = nullptr;

// 10 000 sales waiting to be sent, over the last 100 days: two lines and one payment each.
void recordSales(data::AppDatabase &db)
{
    db.transaction([](data::SqlConnection &c) {
          const QDateTime start = QDateTime::currentDateTime().addDays(-100);
          for (int n = 1; n <= kSales; ++n) {
              const QDateTime at = start.addSecs(qint64(n) * 860);
              data::Sale sale;
              sale.id = data::newUuidV4();
              sale.createdAt = sale.updatedAt = sale.soldAt = at;
              sale.receiptNumber = n;
              sale.subtotal = sale.total = 7500;
              sale.paymentMethod = QStringLiteral("cash");
              sale.cashierId = QStringLiteral("u1");
              sale.status = QStringLiteral("completed");
              sale.kind = QStringLiteral("product");
              data::SalesTable::insert(c, sale);
              for (int line = 0; line < 2; ++line) {
                  data::SaleItem item;
                  item.id = data::newUuidV4();
                  item.createdAt = item.updatedAt = at;
                  item.saleId = sale.id;
                  item.productId = QStringLiteral("p%1").arg(line);
                  item.productName = QStringLiteral("Article %1").arg(line);
                  item.unitPrice = line == 0 ? 5000 : 2500;
                  item.purchasePrice = 2000;
                  item.qty = 1;
                  item.qtyMilli = 1000;
                  item.lineTotal = item.unitPrice;
                  data::SaleItemsTable::insert(c, item);
              }
              data::SalePayment payment;
              payment.id = data::newUuidV4();
              payment.createdAt = payment.updatedAt = payment.paidAt = at;
              payment.saleId = sale.id;
              payment.amount = 7500;
              payment.method = QStringLiteral("cash");
              payment.cashierId = QStringLiteral("u1");
              data::SalePaymentsTable::insert(c, payment);
          }
      }).waitForFinished();
}

void syncOrFail(benchmark::State &state, SyncDevice &device)
{
    const std::string failure = device.sync(300000);
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
}

// A device of the account holding the 10 000 sales, none sent yet.
std::unique_ptr<SyncDevice> deviceWithSales(const korvi::test::hosted::HostedAccount &account)
{
    auto device = std::make_unique<SyncDevice>(*g_backend, account);
    recordSales(device->db());
    return device;
}

void BM_FirstSyncPushing10000Sales(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto device = deviceWithSales(g_backend->createAccount());
        state.ResumeTiming();
        syncOrFail(state, *device);
    }
}
BENCHMARK(BM_FirstSyncPushing10000Sales)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_FirstSyncPulling10000Sales(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto account = g_backend->createAccount();
        syncOrFail(state, *deviceWithSales(account));
        SyncDevice device(*g_backend, account);
        state.ResumeTiming();
        syncOrFail(state, device);
    }
}
BENCHMARK(BM_FirstSyncPulling10000Sales)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The device's own rows come back once, in the pull after their push: read and found
// unchanged, nothing written.
void BM_SyncReadingBack10000PushedSales(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto device = deviceWithSales(g_backend->createAccount());
        syncOrFail(state, *device);
        state.ResumeTiming();
        syncOrFail(state, *device);
    }
}
BENCHMARK(BM_SyncReadingBack10000PushedSales)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// From then on a synchronisation with nothing changed asks one empty page per table.
void BM_IdleSyncOfAShopWith10000Sales(benchmark::State &state)
{
    const auto device = deviceWithSales(g_backend->createAccount());
    syncOrFail(state, *device);
    syncOrFail(state, *device);
    for (auto _ : state)
        syncOrFail(state, *device);
}
BENCHMARK(BM_IdleSyncOfAShopWith10000Sales)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    korvi::test::hosted::HostedBackend backend;
    backend.start();
    g_backend = &backend;
    return korvi::bench::runBenchmarks(argc, argv);
}
