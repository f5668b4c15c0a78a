#pragma once

#include "core/stock/stock_exit_reason.h"
#include "core/time/clock.h"
#include "core/live/live_source.h"
#include "data/local/tables/stock_movements_table.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;
class SqlConnection;

// What an inventory found for one product, in thousandths.
struct StockCount
{
    QString productId;
    qint64 countedMilli = 0;
};

// The one way stock levels change: every change sets the product's `stock_qty_milli`
// and `stock_qty` together and appends one row to the stock journal, atomically. Stock
// may go below zero; nothing here forbids it.
//
// Each change exists in two forms:
// - on a connection (`StockRepository::applySaleLine(connection, ...)`): a step of a
//   job that is already running on the database worker, such as the transaction of a
//   sale or a cancellation. It is atomic on its own (a savepoint inside the caller's
//   transaction, its own transaction when there is none), and its failure reaches the
//   caller, whose transaction then undoes everything.
// - on the repository (`recordEntry(...)`, ...): a job of its own, one transaction.
//
// Quantities are in thousandths of a unit. A quantity below 1 is refused with an
// core::ArgumentError on "quantityMilli", "must be positive", before anything is read.
// A product id that matches no row (deleted products do match) fails with the
// database layer's std::runtime_error for a missing row.
class StockRepository
{
public:
    // `clock` is read on the database worker when an entry or an exit runs, and on the
    // calling thread when a count is submitted.
    explicit StockRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // Sells `quantityMilli` of the product: "sale" movement, reason "sale:" + the sale
    // id, dated `time` (the sale's instant, also the product's update time).
    static void applySaleLine(SqlConnection &connection, const QDateTime &time, const QString &productId,
                              qint64 quantityMilli, const QString &saleId, const QString &userId);
    // Gives back a cancelled sale's line: "adjustment" movement, reason "cancel:" + the
    // sale id, dated `time`.
    static void reverseSaleLine(SqlConnection &connection, const QDateTime &time, const QString &productId,
                                qint64 quantityMilli, const QString &saleId, const QString &userId);
    // Goods received on `date`; a unit cost, when given, becomes the product's purchase
    // price. `now` stamps the product row.
    static void recordEntry(SqlConnection &connection, const QDateTime &now, const QDateTime &date,
                            const QString &productId, qint64 quantityMilli, const std::optional<QString> &supplier,
                            std::optional<qint64> unitCost, const QString &userId);
    // Goods taken out on `date` for `reason`; the movement carries the product's purchase
    // price as its unit cost and encodeExitReason(reason, note) as its reason.
    static void recordExit(SqlConnection &connection, const QDateTime &now, const std::optional<QString> &note,
                           const QDateTime &date, const QString &productId, qint64 quantityMilli,
                           core::StockExitReason reason, const std::optional<QString> &supplier,
                           const QString &userId);
    // Sets the stock to what was counted ("adjustment", reason "inventory", dated `now`)
    // and returns counted − previous; 0, with nothing written, when they are equal. Any
    // count is taken as given, 0 and negative ones included.
    static qint64 adjustToCount(SqlConnection &connection, const QDateTime &now, qint64 countedMilli,
                                const QString &productId, const QString &userId);

    // The same three as jobs of their own; the product's update time is read from the
    // clock (for a count, before the transaction, and it dates the movement too).
    QFuture<void> recordEntry(const QDateTime &date, const QString &productId, qint64 quantityMilli,
                              const std::optional<QString> &supplier, std::optional<qint64> unitCost,
                              const QString &userId);
    QFuture<void> recordExit(const std::optional<QString> &note, const QDateTime &date, const QString &productId,
                             qint64 quantityMilli, core::StockExitReason reason,
                             const std::optional<QString> &supplier, const QString &userId);
    QFuture<qint64> adjustToCount(qint64 countedMilli, const QString &productId, const QString &userId);
    // A whole inventory: adjustToCount for each count, all in one transaction, so that
    // either every product takes its count or, when one fails, none does. Returns how
    // many products' stock really changed.
    QFuture<int> adjustAllToCount(const QList<StockCount> &counts, const QString &userId);

    // The journal, newest `occurred_at` first and, at equal times, the last inserted
    // first; deleted rows are skipped.
    // At most the 100 latest movements.
    std::shared_ptr<core::LiveSource<QList<StockMovement>>> watchRecentMovements();
    // Movements with start <= occurred_at < end, of one product when `productId` is
    // given, of `types` ("entry", "sale", "exit", "adjustment") when the set is given and
    // not empty.
    std::shared_ptr<core::LiveSource<QList<StockMovement>>> watchMovements(const QDateTime &end,
                                                                     const std::optional<QString> &productId,
                                                                     const QDateTime &start,
                                                                     const std::optional<QSet<QString>> &types);
    // The same selection read once (exports).
    QFuture<QList<StockMovement>> movementsIn(const QDateTime &end, const std::optional<QString> &productId,
                                              const QDateTime &start, const std::optional<QSet<QString>> &types);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
