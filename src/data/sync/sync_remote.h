#pragma once

#include "core/account/shop_id.h"
#include "data/sync/cloud_row.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvi::data {

// The key of the change number that the backend gives a row each time it is written
// (see backend/05_change_numbers.sql): the numbers of one shop grow in the order the
// writes became visible, so a reader that asks for the numbers above the highest one it
// has applied misses nothing, whatever the rows' own "updatedAt".
inline constexpr char kChangeNumberKey[] = "changeSeq";

// The key of the change number under which the backend counted a stock movement into its
// product's stock (see backend/06_stock_counter.sql): a product row holds exactly the
// movements whose number is below the row's own change number.
inline constexpr char kCountedNumberKey[] = "countedSeq";

// The synchronisation's only view of the backend's tables.
class SyncRemote
{
public:
    virtual ~SyncRemote() = default;

    // The shop's rows of `table` whose change number is above `afterChange` (0: every
    // row), in the order of their change numbers, however many replies that takes.
    virtual QFuture<QList<CloudRow>> fetchSince(const QString &table, const core::ShopId &shopId,
                                                qint64 afterChange = 0) = 0;
    // One page of the same: at most `limit` rows above `afterChange`, in the order of their
    // change numbers; an empty page when there is nothing more.
    virtual QFuture<QList<CloudRow>> fetchPage(const QString &table, const core::ShopId &shopId, qint64 afterChange,
                                               int limit) = 0;
    // The counted numbers of those stock movements of the shop that the backend holds, by
    // id; a movement it does not hold is absent.
    virtual QFuture<QHash<QString, qint64>> fetchCountedMovements(const core::ShopId &shopId, const QStringList &ids) = 0;
    // Inserts or updates `rows` of `table` by shop and id.
    virtual QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) = 0;
    // Writes sales through the procedure that keeps receipt numbers; yields the rows
    // the backend returns.
    virtual QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const core::ShopId &shopId) = 0;

    // The backend's clock minus this device's, in seconds, as last seen in an answer; none
    // before any answer that told the time.
    virtual std::optional<qint64> clockOffsetSeconds() const { return std::nullopt; }
};

} // namespace korvi::data
