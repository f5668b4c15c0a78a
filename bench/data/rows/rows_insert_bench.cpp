// 1000 inserts of a ten-column row in one transaction: through the row engine, and the
// same rows through one prepared sqlite3_stmt, so that the engine's cost shows beside the
// C API's in the same run.

#include "data/local/rows/synced_columns.h"
#include "data/local/rows/table.h"
#include "data/local/rows/uuid.h"
#include "data/local/sql/sql_connection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace korvi::data {

class BenchItemsTable;

// The row as read and written, whose Table alias ties it to BenchItemsTable; the three optional
// fields are the nullable columns, bound as NULL by the raw insert when they are empty.
struct BenchItem
{
    using Table = BenchItemsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString name;
    qint64 salePrice = 0;
    std::optional<qint64> stockQtyMilli;
    std::optional<QString> barcode;
    bool active = true;
};

// The companion type given to Table and withCompanionRowid: one Value per column of BenchItem,
// plus the rowid.
struct BenchItemsCompanion
{
    using Table = BenchItemsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> name;
    Value<qint64> salePrice;
    Value<qint64> stockQtyMilli;
    Value<QString> barcode;
    Value<bool> active;
    Value<qint64> rowid;
};

class BenchItemsTable : public Table<BenchItemsTable, BenchItem, BenchItemsCompanion>
{
public:
    static const TableInfo &info()
    {
        // Built once, on the first call. withSyncedRowColumns takes the five columns listed here,
        // and the key is "id"; the raw insert below names the same ten columns, so a column added
        // here must be added there too.
        static const TableInfo table = withCompanionRowid<BenchItemsCompanion>(makeTableInfo(
            QStringLiteral("bench_items"), QStringLiteral("BenchItem"), QStringLiteral("BenchItemsCompanion"),
            withSyncedRowColumns<BenchItem, BenchItemsCompanion>({
                column<&BenchItem::name, &BenchItemsCompanion::name>(QStringLiteral("name")),
                column<&BenchItem::salePrice, &BenchItemsCompanion::salePrice>(QStringLiteral("sale_price"))
                    .defaultInteger(0),
                column<&BenchItem::stockQtyMilli, &BenchItemsCompanion::stockQtyMilli>(
                    QStringLiteral("stock_qty_milli")),
                column<&BenchItem::barcode, &BenchItemsCompanion::barcode>(QStringLiteral("barcode")),
                column<&BenchItem::active, &BenchItemsCompanion::active>(QStringLiteral("active")).defaultBool(true),
            }),
            QStringLiteral("id")));
        return table;
    }
};

} // namespace korvi::data

namespace {

using namespace korvi::data;

constexpr int kRows = 1000;

// Each run inserts the same 1000 rows. They share one timestamp, and their prices and stocks are
// derived from i, so both sides bind identical values.
QList<BenchItem> makeRows()
{
    QList<BenchItem> rows;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < kRows; ++i) {
        BenchItem item;
        item.id = newUuidV4();
        item.createdAt = now;
        item.updatedAt = now;
        item.name = QStringLiteral("Produit numéro %1").arg(i);
        item.salePrice = 1500 + i;
        item.stockQtyMilli = i * 1000;
        // Only odd rows get a barcode, so half the inserts bind NULL; for example i = 27 gives
        // "KV-0000001B", since 27 is 1b in hex, padded to eight digits and upper-cased.
        if (i % 2)
            item.barcode = QStringLiteral("KV-%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
        rows.append(item);
    }
    return rows;
}

struct Fixture
{
    Fixture()
    {
        // The file lives in the temporary directory; dir is declared before connection, so it
        // exists by now and outlives the connection.
        connection = SqlConnection::open(dir.filePath(QStringLiteral("bench.sqlite")));
        // Both sides pay the same commit; without the disk flush the difference between
        // them is the cost of building and binding each insert.
        connection->executeScript(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;"));
        connection->executeScript(BenchItemsTable::createStatement());
    }
    // Runs outside the timed part of each iteration. The rows keep their ids from one iteration to
    // the next, so the table must be empty before they go in again.
    void clear() { connection->execute(QStringLiteral("DELETE FROM bench_items")); }

    QTemporaryDir dir;
    std::unique_ptr<SqlConnection> connection;
};

void BM_EngineInsert1000(benchmark::State &state)
{
    Fixture fixture;
    const QList<BenchItem> rows = makeRows();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clear();
        state.ResumeTiming();
        // All 1000 inserts share one transaction and a single commit, the same as the BEGIN/COMMIT
        // pair on the raw side.
        TransactionGuard guard(*fixture.connection);
        for (const BenchItem &row : rows)
            BenchItemsTable::insert(*fixture.connection, row);
        guard.commit();
    }
    // With this set, the report gives rows per second alongside the time.
    state.SetItemsProcessed(state.iterations() * kRows);
}

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because the UTF-8 buffer is freed when this
    // function returns.
    sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void BM_RawSqliteInsert1000(benchmark::State &state)
{
    Fixture fixture;
    const QList<BenchItem> rows = makeRows();
    sqlite3 *db = fixture.connection->handle();
    sqlite3_stmt *stmt = nullptr;
    // Prepared once, outside the loop, so each row only binds, steps and resets; it is finalized
    // after the loop.
    sqlite3_prepare_v2(db,
                       "INSERT INTO bench_items (id, created_at, updated_at, is_synced, deleted_at, name, sale_price, "
                       "stock_qty_milli, barcode, active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &stmt, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clear();
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const BenchItem &row : rows) {
            bindText(stmt, 1, row.id);
            // Dates are bound as whole seconds since the epoch.
            sqlite3_bind_int64(stmt, 2, row.createdAt.toMSecsSinceEpoch() / 1000);
            sqlite3_bind_int64(stmt, 3, row.updatedAt.toMSecsSinceEpoch() / 1000);
            sqlite3_bind_int64(stmt, 4, row.isSynced ? 1 : 0);
            if (row.deletedAt)
                sqlite3_bind_int64(stmt, 5, row.deletedAt->toMSecsSinceEpoch() / 1000);
            else
                sqlite3_bind_null(stmt, 5);
            bindText(stmt, 6, row.name);
            sqlite3_bind_int64(stmt, 7, row.salePrice);
            if (row.stockQtyMilli)
                sqlite3_bind_int64(stmt, 8, *row.stockQtyMilli);
            else
                sqlite3_bind_null(stmt, 8);
            if (row.barcode)
                bindText(stmt, 9, *row.barcode);
            else
                sqlite3_bind_null(stmt, 9);
            sqlite3_bind_int64(stmt, 10, row.active ? 1 : 0);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            // Resetting makes the statement ready to run again, and clearing drops the previous
            // row's values before the next ten are bound.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// Both run in the same program and are reported in milliseconds, so the two figures can be
// compared directly.
BENCHMARK(BM_EngineInsert1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteInsert1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
