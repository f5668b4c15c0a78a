#pragma once

#include "data/sync/cloud_row.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace korvi::data {

// The synchronisation's only view of the backend's tables.
class SyncRemote
{
public:
    virtual ~SyncRemote() = default;

    // Every row of the shop's `table`, oldest change first.
    virtual QFuture<QList<CloudRow>> fetchSince(const QString &table, const QString &shopId) = 0;
    // Inserts or updates `rows` of `table` by id.
    virtual QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) = 0;
    // Writes sales through the procedure that keeps receipt numbers; yields the rows
    // the backend returns.
    virtual QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const QString &shopId) = 0;
};

} // namespace korvi::data
