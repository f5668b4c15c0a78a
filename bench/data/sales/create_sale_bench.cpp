// Recording a five-line product sale through SalesRepository::createSale (worker job,
// row engine, receipt number, sale, lines, stock moves, payment, commit), against the
// same statements run directly on a sqlite3 connection in one transaction, on a shop
// that already holds 0 or 100 000 sales. Two more figures explain the gap between them:
// the same plan and statements on a connection of the benchmark's own thread (the cost
// of the repository code and the row engine alone), and the round trip of an empty job
// through the database worker (the cost of handing work to another thread).
//
// Every side starts from a copy of one seeded file, with the shop's indexes, and writes
// with the program's journal (write-ahead log). Second argument: 1 keeps the shop file's
// own durability (synchronous FULL: one synced commit, as in the program); 0 turns
// synchronous writes off, so that what remains is the cost of the statements and of the
// code around them.

#include "core/sale/cart.h"
#include "core/sale/line_total.h"
#include "data/local/app_database.h"
#include "data/local/rows/uuid.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/sales/sale_recording.h"
#include "data/repositories/sales/sales_repository.h"
#include "support/run_benchmarks.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <map>

using namespace korvi;
using namespace korvi::data;

namespace {

constexpr int kLines = 5;
const QString kCashier = QStringLiteral("cashier-1");
const QString kSession = QStringLiteral("session-1");

QString productId(int i)
{
    return QStringLiteral("product-%1").arg(i);
}

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// A shop file with the schema, five products and `sales` earlier sales, each with one
// line and one payment, made once per size and copied for every benchmark.
QString seededShop(QTemporaryDir &dir, int sales)
{
    static std::map<int, QString> made;
    if (auto it = made.find(sales); it != made.end())
        return it->second;
    const QString path = dir.filePath(QStringLiteral("seed-%1.sqlite").arg(sales));
    auto connection = SqlConnection::open(path);
    createShopTables(*connection);
    createShopIndexes(*connection);
    connection->setUserVersion(schemaVersion);
    TransactionGuard guard(*connection);
    for (int i = 0; i < kLines; ++i) {
        ProductsCompanion product = ProductsCompanion::insert(QStringLiteral("Produit %1").arg(i));
        product.id = productId(i);
        product.stockQtyMilli = Q_INT64_C(1000000000);
        product.stockQty = 1000000;
        product.purchasePrice = 600;
        product.salePrice = 1000;
        ProductsTable::insert(*connection, product);
    }
    sqlite3 *db = connection->handle();
    sqlite3_stmt *sale = nullptr, *item = nullptr, *payment = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO sales (id, receipt_number, subtotal, total, payment_method, cashier_id, sold_at, "
                       "is_synced) VALUES (?, ?, 5000, 5000, 'cash', 'cashier-1', ?, 1)",
                       -1, &sale, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO sale_items (id, sale_id, product_id, product_name, unit_price, qty, qty_milli, "
                       "line_total, line_discount, is_synced) VALUES (?, ?, 'product-0', 'Produit 0', 1000, 5, 5000, "
                       "5000, 0, 1)",
                       -1, &item, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO sale_payments (id, sale_id, amount, method, cashier_id, paid_at, is_synced) "
                       "VALUES (?, ?, 5000, 'cash', 'cashier-1', ?, 1)",
                       -1, &payment, nullptr);
    const qint64 firstSecond = QDateTime::currentSecsSinceEpoch() - 365 * 86400;
    for (int n = 1; n <= sales; ++n) {
        const QString id = newUuidV4();
        const qint64 soldAt = firstSecond + n * 300;
        bindText(sale, 1, id);
        sqlite3_bind_int64(sale, 2, n);
        sqlite3_bind_int64(sale, 3, soldAt);
        sqlite3_step(sale);
        sqlite3_reset(sale);
        bindText(item, 1, newUuidV4());
        bindText(item, 2, id);
        sqlite3_step(item);
        sqlite3_reset(item);
        bindText(payment, 1, newUuidV4());
        bindText(payment, 2, id);
        sqlite3_bind_int64(payment, 3, soldAt);
        sqlite3_step(payment);
        sqlite3_reset(payment);
    }
    sqlite3_finalize(sale);
    sqlite3_finalize(item);
    sqlite3_finalize(payment);
    guard.commit();
    made[sales] = path;
    return path;
}

QString copyOf(QTemporaryDir &dir, const QString &seed, const char *side)
{
    const QString path = dir.filePath(QString::fromLatin1(side) + QStringLiteral(".sqlite"));
    QFile::remove(path);
    QFile::copy(seed, path);
    return path;
}

core::Cart fiveLineCart()
{
    core::Cart cart;
    for (int i = 0; i < kLines; ++i)
        cart = cart.addItem(productId(i), QStringLiteral("Produit %1").arg(i), 1000 + i * 250, 600, 1000 + i * 500,
                            1000000);
    return cart.setLineDiscount(productId(2), 300);
}

QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_CreateSaleRepository(benchmark::State &state)
{
    const QString path = copyOf(benchDir(), seededShop(benchDir(), int(state.range(0))), "repository");
    {
        auto db = AppDatabase::open(path, shopSchema());
        if (state.range(1) == 0)
            db->run([](SqlConnection &c) { c.executeScript(QStringLiteral("PRAGMA synchronous = OFF;")); })
                .waitForFinished();
        SalesRepository sales(*db);
        const core::Cart cart = fiveLineCart();
        CreateSaleOptions options;
        options.cashReceived = 20000;
        for (auto _ : state) {
            benchmark::DoNotOptimize(sales.createSale(cart, kCashier, kSession, options).result());
            // The change notices of the commit are delivered here, as the event loop would.
            QCoreApplication::processEvents();
        }
        db->close().waitForFinished();
    }
    QFile::remove(path);
}

// createSale's own work without the worker: the same plan and statements on a connection
// of the benchmark's thread.
void BM_CreateSaleOnConnection(benchmark::State &state)
{
    const QString path = copyOf(benchDir(), seededShop(benchDir(), int(state.range(0))), "connection");
    {
        auto connection = SqlConnection::open(path);
        connection->selectValue(QStringLiteral("PRAGMA journal_mode = WAL;"));
        connection->executeScript(state.range(1) == 0 ? QStringLiteral("PRAGMA synchronous = OFF;")
                                                      : QStringLiteral("PRAGMA synchronous = FULL;"));
        const core::Cart cart = fiveLineCart();
        CreateSaleOptions options;
        options.cashReceived = 20000;
        for (auto _ : state) {
            const auto planned = sale_recording::plan(cart, kCashier, kSession, options);
            TransactionGuard guard(*connection);
            benchmark::DoNotOptimize(sale_recording::write(*connection, planned, QDateTime::currentDateTime()));
            guard.commit();
        }
    }
    QFile::remove(path);
}

// The fixed cost of any repository call: a job handed to the worker thread and its
// result handed back, with nothing in between.
void BM_WorkerRoundTrip(benchmark::State &state)
{
    const QString path = copyOf(benchDir(), seededShop(benchDir(), 0), "roundtrip");
    {
        auto db = AppDatabase::open(path, shopSchema());
        for (auto _ : state) {
            benchmark::DoNotOptimize(db->run([](SqlConnection &) { return 0; }).result());
            QCoreApplication::processEvents();
        }
        db->close().waitForFinished();
    }
    QFile::remove(path);
}

// The statements that createSale runs, prepared once and bound with the values that the
// cart gives, on a connection used by the benchmark's own thread.
class DirectSale
{
public:
    explicit DirectSale(sqlite3 *db)
        : m_db(db)
    {
        m_begin = prepare("BEGIN");
        m_commit = prepare("COMMIT");
        m_receipt = prepare("SELECT COALESCE(MAX(receipt_number), 0) + 1 FROM sales WHERE deleted_at IS NULL");
        m_sale = prepare(
            "INSERT INTO sales (id, receipt_number, subtotal, discount, total, payment_method, payment_reference, "
            "payment_split, customer_name, cashier_id, sold_at, session_id, customer_id, cash_received, "
            "loyalty_percent_bp, kind, due_date, next_payment_reminder_at, invoice_remarks, additional_fees) "
            "VALUES (?, ?, ?, ?, ?, 'cash', NULL, NULL, NULL, ?, ?, ?, NULL, ?, NULL, 'product', NULL, NULL, NULL, "
            "NULL) RETURNING *");
        m_item = prepare("INSERT INTO sale_items (id, sale_id, product_id, product_name, unit_price, purchase_price, "
                         "qty, qty_milli, line_total, line_discount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        m_stock = prepare("SELECT COALESCE(stock_qty_milli, stock_qty * 1000), purchase_price FROM products "
                          "WHERE id = ?");
        m_product = prepare("UPDATE products SET stock_qty_milli = ?, stock_qty = ?, updated_at = ?, is_synced = 0 "
                            "WHERE id = ?");
        m_movement = prepare("INSERT INTO stock_movements (id, product_id, type, qty, qty_milli, reason, occurred_at, "
                             "created_by) VALUES (?, ?, 'sale', ?, ?, ?, ?, ?)");
        m_payment = prepare("INSERT INTO sale_payments (id, sale_id, amount, method, reference, cashier_id, "
                            "session_id, paid_at) VALUES (?, ?, ?, 'cash', NULL, ?, ?, ?)");
    }
    ~DirectSale()
    {
        for (sqlite3_stmt *stmt : {m_begin, m_commit, m_receipt, m_sale, m_item, m_stock, m_product, m_movement,
                                   m_payment})
            sqlite3_finalize(stmt);
    }

    void record(const core::Cart &cart)
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString saleId = newUuidV4();
        run(m_begin);
        sqlite3_step(m_receipt);
        const qint64 receipt = sqlite3_column_int64(m_receipt, 0);
        sqlite3_reset(m_receipt);

        bindText(m_sale, 1, saleId);
        sqlite3_bind_int64(m_sale, 2, receipt);
        sqlite3_bind_int64(m_sale, 3, cart.subtotal());
        sqlite3_bind_int64(m_sale, 4, cart.totalDiscount());
        sqlite3_bind_int64(m_sale, 5, cart.total());
        bindText(m_sale, 6, kCashier);
        sqlite3_bind_int64(m_sale, 7, now);
        bindText(m_sale, 8, kSession);
        sqlite3_bind_int64(m_sale, 9, 20000);
        while (sqlite3_step(m_sale) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(m_sale); ++i)
                benchmark::DoNotOptimize(sqlite3_column_value(m_sale, i));
        }
        sqlite3_reset(m_sale);

        for (const core::CartLine &line : cart.lines()) {
            const qint64 qty = core::legacyQty(line.qtyMilli());
            bindText(m_item, 1, newUuidV4());
            bindText(m_item, 2, saleId);
            bindText(m_item, 3, line.productId());
            bindText(m_item, 4, line.name());
            sqlite3_bind_int64(m_item, 5, line.unitPrice());
            sqlite3_bind_int64(m_item, 6, line.purchasePrice());
            sqlite3_bind_int64(m_item, 7, qty);
            sqlite3_bind_int64(m_item, 8, line.qtyMilli());
            sqlite3_bind_int64(m_item, 9, line.lineTotal());
            sqlite3_bind_int64(m_item, 10, cart.effectiveLineDiscount(line.productId()));
            run(m_item);

            bindText(m_stock, 1, line.productId());
            sqlite3_step(m_stock);
            const qint64 stock = sqlite3_column_int64(m_stock, 0) - line.qtyMilli();
            sqlite3_reset(m_stock);
            sqlite3_bind_int64(m_product, 1, stock);
            sqlite3_bind_int64(m_product, 2, core::legacyQty(stock));
            sqlite3_bind_int64(m_product, 3, now);
            bindText(m_product, 4, line.productId());
            run(m_product);

            bindText(m_movement, 1, newUuidV4());
            bindText(m_movement, 2, line.productId());
            sqlite3_bind_int64(m_movement, 3, -qty);
            sqlite3_bind_int64(m_movement, 4, -line.qtyMilli());
            bindText(m_movement, 5, QStringLiteral("sale:") + saleId);
            sqlite3_bind_int64(m_movement, 6, now);
            bindText(m_movement, 7, kCashier);
            run(m_movement);
        }

        bindText(m_payment, 1, newUuidV4());
        bindText(m_payment, 2, saleId);
        sqlite3_bind_int64(m_payment, 3, cart.total());
        bindText(m_payment, 4, kCashier);
        bindText(m_payment, 5, kSession);
        sqlite3_bind_int64(m_payment, 6, now);
        run(m_payment);
        run(m_commit);
    }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return stmt;
    }
    void run(sqlite3_stmt *stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(stmt);
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_begin, *m_commit, *m_receipt, *m_sale, *m_item, *m_stock, *m_product, *m_movement, *m_payment;
};

void BM_CreateSaleDirectSqlite(benchmark::State &state)
{
    const QString path = copyOf(benchDir(), seededShop(benchDir(), int(state.range(0))), "direct");
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, state.range(1) == 0 ? "PRAGMA synchronous = OFF;" : "PRAGMA synchronous = FULL;", nullptr, nullptr,
                 nullptr);
    {
        DirectSale direct(db);
        const core::Cart cart = fiveLineCart();
        for (auto _ : state)
            direct.record(cart);
    }
    sqlite3_close_v2(db);
    QFile::remove(path);
}

// The same number of sales on both sides: each one makes the next receipt read a little
// longer.
constexpr int kIterations = 400;

// Each size runs the two sides one after the other, so that they meet the same state of
// the machine.
void registerPairs()
{
    benchmark::RegisterBenchmark("BM_WorkerRoundTrip", BM_WorkerRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
    for (int synced : {1, 0}) {
        for (int earlier : {0, 100000}) {
            benchmark::RegisterBenchmark("BM_CreateSaleRepository", BM_CreateSaleRepository)
                ->ArgNames({"earlierSales", "synced"})
                ->Args({earlier, synced})
                ->Iterations(kIterations)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_CreateSaleOnConnection", BM_CreateSaleOnConnection)
                ->ArgNames({"earlierSales", "synced"})
                ->Args({earlier, synced})
                ->Iterations(kIterations)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_CreateSaleDirectSqlite", BM_CreateSaleDirectSqlite)
                ->ArgNames({"earlierSales", "synced"})
                ->Args({earlier, synced})
                ->Iterations(kIterations)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerPairs();
    return korvi::bench::runBenchmarks(argc, argv);
}
