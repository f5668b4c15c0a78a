// Export and restore of a shop backup, by number of sales (each with three items, one
// payment and three stock movements): the time the database worker is held.

#include "data/backup/backup_service.h"
#include "data/local/app_database.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/users_table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace korvi::data;

namespace {

// Seeds one admin user and 50 products priced 1000 + 100 × i. Each sale gets three items, three
// stock movements of -1 and one payment of 4500 matching its total, so 500 sales give 1 500 items,
// 1 500 movements and 500 payments.
void seed(SqlConnection &c, int sales)
{
    UsersTable::insert(c, UsersCompanion::insert(QStringLiteral("Patron"), QStringLiteral("admin"),
                                                 QStringLiteral("v2:4:c2FsdA==:abc")));
    QStringList products;
    for (int i = 0; i < 50; ++i) {
        ProductsCompanion product = ProductsCompanion::insert(QStringLiteral("Produit %1").arg(i));
        product.id = QStringLiteral("product-%1").arg(i);
        product.salePrice = qint64(1000 + i * 100);
        ProductsTable::insert(c, product);
        products.append(QStringLiteral("product-%1").arg(i));
    }
    for (int s = 0; s < sales; ++s) {
        SalesCompanion sale = SalesCompanion::insert(s + 1, QStringLiteral("cash"), QStringLiteral("admin"));
        const QString saleId = QStringLiteral("sale-%1").arg(s);
        sale.id = saleId;
        sale.total = qint64(4500);
        SalesTable::insert(c, sale);
        for (int l = 0; l < 3; ++l) {
            // Consecutive products wrap at 50, so sale 49 uses product-49, product-0 and
            // product-1.
            const QString &productId = products[(s + l) % products.size()];
            SaleItemsTable::insert(
                c, SaleItemsCompanion::insert(saleId, productId, QStringLiteral("Produit"), 1500, 1, 1500));
            StockMovementsCompanion movement =
                StockMovementsCompanion::insert(productId, QStringLiteral("sale"), -1, QStringLiteral("admin"));
            // The reason ties each movement to its sale's id.
            movement.reason = QString(QStringLiteral("sale:") + saleId);
            StockMovementsTable::insert(c, movement);
        }
        SalePaymentsTable::insert(
            c, SalePaymentsCompanion::insert(saleId, 4500, QStringLiteral("cash"), QStringLiteral("admin")));
    }
}

struct Shop
{
    // Member order matters: dir is declared before db, so the folder exists when the file opens,
    // and db is set before service takes *db.
    explicit Shop(int sales)
        : db(AppDatabase::open(dir.filePath(QStringLiteral("shop.sqlite")), shopSchema()))
        , service(*db)
    {
        // Seeding runs as one transaction, and the wait means timing starts on a full database.
        db->transaction([sales](SqlConnection &c) { seed(c, sales); }).waitForFinished();
    }
    // The body runs before members are destroyed, so the database is closed before service, db and
    // the folder go away.
    ~Shop() { db->close().waitForFinished(); }

    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;
    BackupService service;
};

void BM_Export(benchmark::State &state)
{
    Shop shop(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = shop.service.exportToJson().result().size();
    state.counters["chars"] = double(bytes);
}
BENCHMARK(BM_Export)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State &state)
{
    Shop shop(int(state.range(0)));
    // The export is made once, untimed, and each iteration restores that same text into the same
    // database, waiting for the restore to finish.
    const QString text = shop.service.exportToJson().result();
    for (auto _ : state)
        shop.service.importFromJson(text).waitForFinished();
}
BENCHMARK(BM_Import)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
