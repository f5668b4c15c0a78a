/*
 * Plays a long randomised trading session on two devices that share one cloud account. run makes a
 * catalogue on A and syncs both devices. Then, while the backend injects faults through its hook,
 * it records sales on a random till and now and then syncs it, sometimes killing it mid-run. Once
 * the faults stop, it syncs until nothing waits. It then checks each product's stock on A, B and
 * the server against the starting stock less what was sold, and tallies server sales, duplicate
 * receipts, waiting rows and till equality.
 */
#include "support/two_tills_run.h"

#include "core/sale/cart.h"
#include "data/local/sql/sql_connection.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "support/hosted/pg_connection.h"
#include "support/sync_device.h"
#include "support/sync_rows.h"

#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QTimer>
#include <atomic>
#include <memory>

namespace korvi::test {

namespace {

using hosted::StandInFault;

// These counters are shared by run and the fault hook; while on is false the hook injects nothing.
struct FaultCounts
{
    std::atomic<bool> on{false};
    std::atomic<int> before{0};
    std::atomic<int> after{0};
    std::atomic<int> hangs{0};
};

// Gives the stock per product id in thousandths, falling back to whole units times 1000; for
// example, a null stock_qty_milli with stock_qty 4 gives 4000.
QHash<QString, qint64> localStocks(data::AppDatabase &db)
{
    return db.run([](data::SqlConnection &c) {
                 QHash<QString, qint64> stocks;
                 for (const data::SqlRow &row : c.select(QStringLiteral(
                          "SELECT \"id\", COALESCE(\"stock_qty_milli\", \"stock_qty\" * 1000) FROM \"products\"")))
                     stocks.insert(row.at(0).toString(), row.at(1).toLongLong());
                 return stocks;
             })
        .result();
}

// Lets a sync that has just started make progress for the given time before the till is killed.
void spinFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QString TwoTillsRun::Figures::summary() const
{
    return QStringLiteral("%1 sales (%2 units) | %3 syncs, %4 failed, %5 killed | cuts %6 before, %7 after commit, "
                          "%8 hangs | %9 final rounds | wrong stock: A %10, B %11, backend %12 (largest gap %13 milli) | "
                          "%14 sales on the backend, %15 duplicate receipts, %16 rows waiting, tills equal: %17")
        .arg(sales)
        .arg(unitsSold)
        .arg(syncs)
        .arg(failedSyncs)
        .arg(kills)
        .arg(cutsBefore)
        .arg(cutsAfter)
        .arg(hangs)
        .arg(finalRounds)
        .arg(productsWrongOnA)
        .arg(productsWrongOnB)
        .arg(productsWrongOnServer)
        .arg(largestErrorMilli)
        .arg(salesOnServer)
        .arg(duplicateReceipts)
        .arg(waitingRows)
        .arg(tillsEqual ? QStringLiteral("yes") : QStringLiteral("no"));
}

TwoTillsRun::Figures TwoTillsRun::run(hosted::HostedBackend &backend, const Options &options)
{
    Figures figures;
    // Every draw from this generator is made whatever the outcomes are, so the sequence of tills,
    // syncs, kills and sale lines follows the seed.
    QRandomGenerator random(options.seed);
    auto counts = std::make_shared<FaultCounts>();
    // The number of requests, and so of fault rolls, varies with retries and timing; a second
    // generator seeded from the same seed keeps those rolls apart from the sale draws.
    auto faultRandom = std::make_shared<QRandomGenerator>(options.seed * 7919u + 1u);
    backend.setFaults([counts, faultRandom, options](const QByteArray &, const QStringList &) {
        if (!counts->on)
            return StandInFault::none;
        // The roll, from 0 to 999, falls into consecutive bands. For example, with 20, 10 and 6
        // per mille, 0-19 cut before commit, 20-29 cut after, and 30-35 hang; an odd roll such as
        // 33 hangs after commit.
        const int roll = int(faultRandom->bounded(1000));
        if (roll < options.cutsBeforePerMille) {
            ++counts->before;
            return StandInFault::failBeforeCommit;
        }
        if (roll < options.cutsBeforePerMille + options.cutsAfterPerMille) {
            ++counts->after;
            return StandInFault::failAfterCommit;
        }
        if (roll < options.cutsBeforePerMille + options.cutsAfterPerMille + options.hangsPerMille) {
            ++counts->hangs;
            return roll % 2 ? StandInFault::hangAfterCommit : StandInFault::hangBeforeCommit;
        }
        return StandInFault::none;
    });

    const hosted::HostedAccount account = backend.createAccount();
    const qint64 skew = options.clockSkewSecondsB;
    const core::Clock clockA = [] { return QDateTime::currentDateTime(); };
    // B reads its clock shifted by clockSkewSecondsB; for example, 90 puts its times 90 seconds
    // ahead of A's.
    const core::Clock clockB = [skew] { return QDateTime::currentDateTime().addSecs(skew); };
    SyncDevice a(backend, account, SyncDevice::Options{clockA, options.requestTimeoutMs});
    SyncDevice b(backend, account, SyncDevice::Options{clockB, options.requestTimeoutMs});

    // The shared catalogue, made on A and known to both before the sales start.
    QList<data::Product> products;
    {
        data::ProductsRepository catalogue(a.db());
        for (int n = 0; n < options.products; ++n) {
            products.append(catalogue
                                .createProduct(data::ProductFields{.name = QStringLiteral("Article %1").arg(n + 1),
                                                                   .purchasePrice = 800,
                                                                   .salePrice = 1000},
                                               options.firstStockUnits)
                                .result());
        }
    }
    // The fault hook is still off here, so any failure is a real one and ends the run.
    if (!a.sync().empty() || !b.sync().empty())
        throw std::runtime_error("the first synchronisation failed");

    QHash<QString, qint64> soldMilli;
    int made[2] = {0, 0};
    int sinceSync[2] = {0, 0};
    SyncDevice *tills[2] = {&a, &b};
    const core::Clock clocks[2] = {clockA, clockB};
    counts->on = true;
    while (made[0] < options.salesPerTill || made[1] < options.salesPerTill) {
        int t = int(random.bounded(2));
        // A till that has made its quota hands the turn to the other.
        if (made[t] >= options.salesPerTill)
            t = 1 - t;
        SyncDevice &till = *tills[t];
        // The threshold is drawn anew at each step, from 1 to salesBetweenSyncs; for example, with
        // 4 a till may sync after 1 to 4 sales.
        if (sinceSync[t] >= 1 + int(random.bounded(options.salesBetweenSyncs))) {
            sinceSync[t] = 0;
            ++figures.syncs;
            // A kill starts a sync, lets it run 0 to 119 ms, then restarts the till; it counts as
            // failed only when the sync had not ended. Either way, a sync step makes no sale.
            if (int(random.bounded(100)) < options.killsPercent) {
                QFuture<void> running = till.startSync();
                spinFor(int(random.bounded(120)));
                const bool ended = running.isFinished();
                till.restart();
                ++figures.kills;
                if (!ended)
                    ++figures.failedSyncs;
            } else if (!till.sync(60'000).empty()) {
                ++figures.failedSyncs;
            }
            continue;
        }
        core::Cart cart(core::CartKind::product);
        const int lines = 1 + int(random.bounded(3));
        for (int l = 0; l < lines; ++l) {
            const data::Product &product = products.at(int(random.bounded(qsizetype(products.size()))));
            // Each line sells one to three whole units, in thousandths; soldMilli keeps the total
            // that sets the expected stock.
            const qint64 quantity = 1000 * (1 + qint64(random.bounded(3)));
            cart = cart.addItem(product.id, product.name, product.salePrice, product.purchasePrice, quantity,
                                options.firstStockUnits * 1000);
            soldMilli[product.id] += quantity;
        }
        // Each sale is recorded on its till's database with that till's clock.
        data::SalesRepository(till.db(), clocks[t])
            .createSale(cart.withPaymentMethod(QStringLiteral("cash")), QStringLiteral("u1"), std::nullopt)
            .result();
        ++made[t];
        ++sinceSync[t];
    }
    counts->on = false;
    figures.sales = made[0] + made[1];
    // Quantities are whole units, so dividing each product's total by 1000 loses nothing.
    for (qint64 milli : std::as_const(soldMilli))
        figures.unitsSold += milli / 1000;
    figures.cutsBefore = counts->before;
    figures.cutsAfter = counts->after;
    figures.hangs = counts->hangs;

    // The link mended: rounds until both succeed with nothing waiting, then one more so
    // that each has the other's last rows.
    for (int round = 1; round <= 12; ++round) {
        figures.finalRounds = round;
        const bool good = a.sync().empty() && b.sync().empty();
        if (good && waitingRows(a.db()) == 0 && waitingRows(b.db()) == 0) {
            a.sync();
            b.sync();
            break;
        }
    }
    // Faults are cleared before the server is read.
    backend.setFaults({});

    const QHash<QString, qint64> onA = localStocks(a.db());
    const QHash<QString, qint64> onB = localStocks(b.db());
    QHash<QString, qint64> onServer;
    hosted::PgConnection pg(backend.connectionString());
    // A null id or stock reads as an empty id or as 0.
    for (const hosted::PgRow &row : pg.exec(QStringLiteral("select \"id\", \"stockQtyMilli\" from public.products "
                                                           "where \"shopId\" = $1"),
                                            {account.id.toUtf8()}))
        onServer.insert(QString::fromUtf8(row.at(0).value_or("")), row.at(1).value_or("0").toLongLong());
    // Counts a mismatch and keeps the largest absolute gap; for example, 43000 expected and 45000
    // found adds one and a gap of 2000.
    const auto check = [&figures](qint64 expected, qint64 found, int &wrong) {
        if (found != expected) {
            ++wrong;
            figures.largestErrorMilli = std::max(figures.largestErrorMilli, std::abs(found - expected));
        }
    };
    for (const data::Product &product : std::as_const(products)) {
        // The expected value is the starting stock less all sales from both tills; for example, 50
        // units with 7 sold expects 43000. A product missing on one side reads as -1, so it counts
        // as wrong.
        const qint64 expected = options.firstStockUnits * 1000 - soldMilli.value(product.id);
        check(expected, onA.value(product.id, -1), figures.productsWrongOnA);
        check(expected, onB.value(product.id, -1), figures.productsWrongOnB);
        check(expected, onServer.value(product.id, -1), figures.productsWrongOnServer);
    }
    figures.salesOnServer = pg.value(QStringLiteral("select count(*) from public.sales where \"shopId\" = $1"),
                                     {account.id.toUtf8()})
                                .value_or("0")
                                .toInt();
    // Counts live sales minus their distinct receipt numbers; for example, receipts 1, 2, 2, 3, 3
    // give 2.
    figures.duplicateReceipts =
        pg.value(QStringLiteral("select count(*) - count(distinct \"receiptNumber\") from public.sales "
                                "where \"shopId\" = $1 and \"deletedAt\" is null"),
                 {account.id.toUtf8()})
            .value_or("0")
            .toInt();
    figures.waitingRows = int(waitingRows(a.db()) + waitingRows(b.db()));
    // The tills are equal when every synced table holds the same rows on both devices, sync flags
    // aside.
    figures.tillsEqual = syncedRows(a.db()) == syncedRows(b.db());
    return figures;
}

} // namespace korvi::test
