#pragma once

#include "data/sync/cloud_row.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace korvi::data {

// The key of the change number that the backend gives a row each time it is written
// (see backend/05_change_numbers.sql): the numbers of one shop grow in the order the
// writes became visible, so a reader that asks for the numbers above the highest one it
// has applied misses nothing, whatever the rows' own "updatedAt".
inline constexpr char kChangeNumberKey[] = "changeSeq";

// The synchronisation's only view of the backend's tables.
class SyncRemote
{
public:
    virtual ~SyncRemote() = default;

    // The shop's rows of `table` whose change number is above `afterChange` (0: every
    // row), in the order of their change numbers, however many replies that takes.
    virtual QFuture<QList<CloudRow>> fetchSince(const QString &table, const QString &shopId, qint64 afterChange = 0) = 0;
    // Inserts or updates `rows` of `table` by id.
    virtual QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) = 0;
    // Writes sales through the procedure that keeps receipt numbers; yields the rows
    // the backend returns.
    virtual QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const QString &shopId) = 0;
};

} // namespace korvi::data
