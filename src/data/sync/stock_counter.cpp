/*
 * Works out a till's view of a product's shared stock from the local stock_movements table.
 * pendingMovements reads the movements not yet synced for the given products. localStock adds
 * these to the backend's figure, skipping those the backend counted before the row's change
 * number. openingStock takes every local movement away from the local figure. Quantities are in
 * thousandths: qty_milli, or qty times 1000 when it is null. Additions and subtractions saturate
 * instead of overflowing.
 */
#include "data/sync/stock_counter.h"

#include "core/numeric/wide_math.h"
#include "data/local/sql/sql_connection.h"

#include <nlohmann/json.hpp>

namespace korvi::data {

namespace {

const QString kDelta = QStringLiteral("COALESCE(\"qty_milli\", \"qty\" * 1000)");

} // namespace

QList<StockCounter::Movement> StockCounter::pendingMovements(SqlConnection &connection, const QStringList &productIds)
{
    QList<Movement> movements;
    if (productIds.isEmpty())
        return movements;
    // The product ids travel as one JSON array parameter, whatever their number.
    nlohmann::json ids = nlohmann::json::array();
    for (const QString &id : productIds)
        ids.push_back(id.toStdString());
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"id\", \"product_id\", %1 FROM \"stock_movements\" "
                       "WHERE \"is_synced\" = 0 AND \"product_id\" IN (SELECT value FROM json_each(?)) ORDER BY rowid")
            .arg(kDelta),
        {QString::fromStdString(ids.dump())});
    movements.reserve(rows.size());
    for (const SqlRow &row : rows)
        movements.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toLongLong()});
    return movements;
}

qint64 StockCounter::localStock(SqlConnection &connection, const QString &productId, qint64 remoteMilli,
                                std::optional<qint64> remoteChange, const QHash<QString, qint64> *counted)
{
    qint64 stock = remoteMilli;
    for (const Movement &movement : pendingMovements(connection, {productId})) {
        const auto found = counted ? counted->constFind(movement.id) : QHash<QString, qint64>::const_iterator();
        // With a row change number of 50, a movement counted at 42 is already in the figure and is
        // skipped. One counted at 57, or never counted, is added.
        const bool held = counted && remoteChange && found != counted->cend() && *found < *remoteChange;
        if (!held)
            stock = core::internal::saturatedAdd(stock, movement.deltaMilli);
    }
    return stock;
}

qint64 StockCounter::openingStock(SqlConnection &connection, const QString &productId, qint64 localMilli)
{
    const QVariant moved = connection.selectValue(
        QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM \"stock_movements\" WHERE \"product_id\" = ?").arg(kDelta),
        {productId});
    // All movements are summed here, synced or not: a local 5000 with movements +2000 and -500
    // gives an opening of 3500.
    return core::internal::saturatedSub(localMilli, moved.toLongLong());
}

} // namespace korvi::data
