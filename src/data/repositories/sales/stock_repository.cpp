/*
 * Every stock change goes through one of the anonymous helpers: readStock fetches the current
 * level, writeStock sets both stock columns, movement builds the journal row and moveStock wraps
 * the three in one TransactionGuard. The static connection forms run inside a caller's job. The
 * member forms check the quantity on the calling thread, then hand the same static step to the
 * database worker. The watchers and movementsIn share movementFilter, so a live view and a one-off
 * export of the same arguments select the same rows.
 */
#include "data/repositories/sales/stock_repository.h"

#include "core/sale/line_total.h"
#include "data/local/app_database.h"
#include "data/local/rows/cell.h"
#include "data/local/tables/products_table.h"
#include "core/error/argument_error.h"
#include "core/live/failed_future.h"

#include <algorithm>
#include <stdexcept>

namespace korvi::data {

namespace {

// The table name that each watcher registers, so that only writes to the journal wake them.
const QString kStockMovements = QStringLiteral("stock_movements");

// Shared by every change that takes a quantity; adjustToCount does not call it, so counts of zero
// or below pass.
void requirePositive(qint64 quantityMilli)
{
    if (quantityMilli < 1)
        throw core::ArgumentError(QStringLiteral("quantityMilli"), QString::number(quantityMilli),
                                  QStringLiteral("must be positive"), core::ErrorCode::quantityNotPositive);
}

struct StoredStock
{
    // A row whose stock_qty_milli is NULL reads as stock_qty * 1000: stock_qty 4 gives 4000.
    qint64 stockMilli = 0;
    qint64 purchasePrice = 0;
};

// Only the two values a stock change needs, rather than the whole product row: this read
// sits on the path of every sale line.
StoredStock readStock(SqlConnection &connection, const QString &productId)
{
    // The COALESCE lets rows that carry only the legacy whole-unit column still give a value in
    // thousandths.
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT COALESCE(\"stock_qty_milli\", \"stock_qty\" * 1000), \"purchase_price\" "
                       "FROM \"products\" WHERE \"id\" = ?"),
        {productId});
    if (rows.isEmpty())
        throw std::runtime_error("no row of products matches");
    return {rows.first().at(0).toLongLong(), rows.first().at(1).toLongLong()};
}

void writeStock(SqlConnection &connection, const QString &productId, qint64 stockMilli, const QDateTime &now,
                std::optional<qint64> purchasePrice = std::nullopt)
{
    // Only the fields set here are written; with no purchasePrice the stored price stays as it
    // was.
    ProductsCompanion product;
    product.stockQtyMilli = stockMilli;
    // stockQty gets the legacy form of the same value from core::legacyQty, so the two columns
    // never differ after a write.
    product.stockQty = core::legacyQty(stockMilli);
    if (purchasePrice)
        product.purchasePrice = *purchasePrice;
    ProductsTable::update(connection, product, QStringLiteral("\"id\" = ?"), {productId}, now);
}

StockMovementsCompanion movement(const QString &productId, const QString &type, qint64 signedMilli,
                                 const QDateTime &occurredAt, const QString &userId)
{
    StockMovementsCompanion row =
        StockMovementsCompanion::insert(productId, type, core::legacyQty(signedMilli), userId);
    // The exact signed value goes in qtyMilli, while insert gets the legacy form; a sale of 1500
    // is stored as -1500.
    row.qtyMilli = signedMilli;
    row.occurredAt = occurredAt;
    return row;
}

// The stock write and its journal row, as one unit of work.
void moveStock(SqlConnection &connection, const QString &productId, qint64 deltaMilli, const QDateTime &now,
               StockMovementsCompanion row)
{
    // Read, write and insert sit under one guard, so a failed journal insert also leaves the stock
    // write uncommitted.
    TransactionGuard guard(connection);
    const StoredStock stock = readStock(connection, productId);
    writeStock(connection, productId, stock.stockMilli + deltaMilli, now);
    StockMovementsTable::insert(connection, row);
    guard.commit();
}

struct MovementFilter
{
    QString where;
    QVariantList params;
};

MovementFilter movementFilter(const QDateTime &end, const std::optional<QString> &productId,
                              const QDateTime &start, const std::optional<QSet<QString>> &types)
{
    // The placeholders and params grow in the same order: start, end, then the product, then the
    // sorted types.
    MovementFilter filter{QStringLiteral("\"deleted_at\" IS NULL AND \"occurred_at\" >= ? AND \"occurred_at\" < ?"),
                          {dateTimeToUnixSeconds(start), dateTimeToUnixSeconds(end)}};
    if (productId) {
        filter.where += QStringLiteral(" AND \"product_id\" = ?");
        filter.params.append(*productId);
    }
    // An empty set counts as no filter, the same as an absent one, rather than as a filter that
    // matches nothing.
    if (types && !types->isEmpty()) {
        // A handful of type codes, never ids; sorted so that the statement text, and so
        // its prepared statement, is the same for the same set.
        QStringList sorted(types->cbegin(), types->cend());
        std::sort(sorted.begin(), sorted.end());
        QStringList marks;
        for (const QString &type : sorted) {
            marks.append(QStringLiteral("?"));
            filter.params.append(type);
        }
        // For {"sale", "entry"} this appends ` AND "type" IN (?, ?)` with params "entry", "sale".
        filter.where += QStringLiteral(" AND \"type\" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return filter;
}

} // namespace

StockRepository::StockRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

void StockRepository::applySaleLine(SqlConnection &connection, const QDateTime &time, const QString &productId,
                                    qint64 quantityMilli, const QString &saleId, const QString &userId)
{
    // Checked here too, because callers such as a sale's transaction reach this without going
    // through the member forms.
    requirePositive(quantityMilli);
    // Stock 10000 and a line of 1500 give a movement of -1500 and a new stock of 8500.
    StockMovementsCompanion row = movement(productId, QStringLiteral("sale"), -quantityMilli, time, userId);
    row.reason = QString(QStringLiteral("sale:") + saleId);
    moveStock(connection, productId, -quantityMilli, time, std::move(row));
}

void StockRepository::reverseSaleLine(SqlConnection &connection, const QDateTime &time, const QString &productId,
                                      qint64 quantityMilli, const QString &saleId, const QString &userId)
{
    requirePositive(quantityMilli);
    // A return is journalled as "adjustment", not a type of its own; only the "cancel:" reason
    // sets it apart from an inventory count.
    StockMovementsCompanion row = movement(productId, QStringLiteral("adjustment"), quantityMilli, time, userId);
    row.reason = QString(QStringLiteral("cancel:") + saleId);
    moveStock(connection, productId, quantityMilli, time, std::move(row));
}

void StockRepository::recordEntry(SqlConnection &connection, const QDateTime &now, const QDateTime &date,
                                  const QString &productId, qint64 quantityMilli,
                                  const std::optional<QString> &supplier, std::optional<qint64> unitCost,
                                  const QString &userId)
{
    requirePositive(quantityMilli);
    TransactionGuard guard(connection);
    // Two instants: `now` stamps the product row, `date` dates the movement, so goods can be
    // entered with a past date.
    const StoredStock stock = readStock(connection, productId);
    // The last entry's cost becomes the product's purchase price.
    writeStock(connection, productId, stock.stockMilli + quantityMilli, now, unitCost);
    StockMovementsCompanion row = movement(productId, QStringLiteral("entry"), quantityMilli, date, userId);
    row.unitCost = unitCost;
    row.supplier = supplier;
    StockMovementsTable::insert(connection, row);
    guard.commit();
}

void StockRepository::recordExit(SqlConnection &connection, const QDateTime &now, const std::optional<QString> &note,
                                 const QDateTime &date, const QString &productId, qint64 quantityMilli,
                                 core::StockExitReason reason, const std::optional<QString> &supplier,
                                 const QString &userId)
{
    requirePositive(quantityMilli);
    TransactionGuard guard(connection);
    // Nothing compares the quantity with the stock: 2000 out of 500 leaves -1500.
    const StoredStock stock = readStock(connection, productId);
    writeStock(connection, productId, stock.stockMilli - quantityMilli, now);
    StockMovementsCompanion row = movement(productId, QStringLiteral("exit"), -quantityMilli, date, userId);
    // The cost is the price read before this write, so the exit is valued at the price in force
    // when it was taken.
    row.unitCost = stock.purchasePrice;
    row.supplier = supplier;
    row.reason = core::encodeExitReason(reason, note);
    StockMovementsTable::insert(connection, row);
    guard.commit();
}

qint64 StockRepository::adjustToCount(SqlConnection &connection, const QDateTime &now, qint64 countedMilli,
                                      const QString &productId, const QString &userId)
{
    TransactionGuard guard(connection);
    const StoredStock stock = readStock(connection, productId);
    // Stored 4000 and counted 2500 give -1500, written as an adjustment of -1500 with stock set to
    // 2500.
    const qint64 difference = countedMilli - stock.stockMilli;
    if (difference != 0) {
        writeStock(connection, productId, countedMilli, now);
        StockMovementsCompanion row = movement(productId, QStringLiteral("adjustment"), difference, now, userId);
        row.reason = QStringLiteral("inventory");
        StockMovementsTable::insert(connection, row);
    }
    // Committed even when nothing changed; the guard then covers only the read.
    guard.commit();
    return difference;
}

QFuture<void> StockRepository::recordEntry(const QDateTime &date, const QString &productId, qint64 quantityMilli,
                                           const std::optional<QString> &supplier, std::optional<qint64> unitCost,
                                           const QString &userId)
{
    // The refusal comes back as a failed future, so the caller gets no exception on its own thread
    // and the worker never runs.
    if (auto refused = core::refusalOf<void>([&] { requirePositive(quantityMilli); }))
        return *refused;
    // Captured by value, the arguments outlive the call; the clock copy is read on the worker,
    // when the job starts.
    return m_database.run([=, clock = m_clock](SqlConnection &connection) {
        recordEntry(connection, clock(), date, productId, quantityMilli, supplier, unitCost, userId);
    });
}

QFuture<void> StockRepository::recordExit(const std::optional<QString> &note, const QDateTime &date,
                                          const QString &productId, qint64 quantityMilli,
                                          core::StockExitReason reason, const std::optional<QString> &supplier,
                                          const QString &userId)
{
    if (auto refused = core::refusalOf<void>([&] { requirePositive(quantityMilli); }))
        return *refused;
    return m_database.run([=, clock = m_clock](SqlConnection &connection) {
        recordExit(connection, clock(), note, date, productId, quantityMilli, reason, supplier, userId);
    });
}

QFuture<qint64> StockRepository::adjustToCount(qint64 countedMilli, const QString &productId, const QString &userId)
{
    // The moment the count was submitted, not the moment the worker gets to it.
    const QDateTime now = m_clock();
    // No quantity check: any count, zero or negative included, is written as given.
    return m_database.run([=](SqlConnection &connection) {
        return adjustToCount(connection, now, countedMilli, productId, userId);
    });
}

QFuture<int> StockRepository::adjustAllToCount(const QList<StockCount> &counts, const QString &userId)
{
    // One instant for the whole inventory, so every adjustment of the batch carries the same date.
    const QDateTime now = m_clock();
    // Each adjustToCount opens its own guard inside this transaction, so one failing product
    // undoes the products before it too. An empty list commits nothing and returns 0.
    return m_database.transaction([=](SqlConnection &connection) {
        int changed = 0;
        for (const StockCount &count : counts) {
            // Products already at their count write nothing and are not counted.
            if (adjustToCount(connection, now, count.countedMilli, count.productId, userId) != 0)
                ++changed;
        }
        return changed;
    });
}

std::shared_ptr<core::LiveSource<QList<StockMovement>>> StockRepository::watchRecentMovements()
{
    return m_database.watch({kStockMovements}, [](SqlConnection &connection) {
        // The limit applies after journalOrder, so these are the latest 100 live rows.
        return StockMovementsTable::select(connection, QStringLiteral("\"deleted_at\" IS NULL"), {},
                                           StockMovementsTable::journalOrder(), 100);
    });
}

std::shared_ptr<core::LiveSource<QList<StockMovement>>> StockRepository::watchMovements(
    const QDateTime &end, const std::optional<QString> &productId, const QDateTime &start,
    const std::optional<QSet<QString>> &types)
{
    // The filter, and so the date range, is fixed when the watch starts; later refreshes rerun the
    // same statement with the same params.
    const MovementFilter filter = movementFilter(end, productId, start, types);
    return m_database.watch({kStockMovements}, [filter](SqlConnection &connection) {
        return StockMovementsTable::select(connection, filter.where, filter.params,
                                           StockMovementsTable::journalOrder());
    });
}

QFuture<QList<StockMovement>> StockRepository::movementsIn(const QDateTime &end,
                                                           const std::optional<QString> &productId,
                                                           const QDateTime &start,
                                                           const std::optional<QSet<QString>> &types)
{
    const MovementFilter filter = movementFilter(end, productId, start, types);
    // The same filter read once, with no watch set on the table.
    return m_database.run([filter](SqlConnection &connection) {
        return StockMovementsTable::select(connection, filter.where, filter.params,
                                           StockMovementsTable::journalOrder());
    });
}

} // namespace korvi::data
