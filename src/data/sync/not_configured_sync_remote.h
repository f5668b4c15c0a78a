#pragma once

#include "data/sync/sync_remote.h"

namespace korvi::data {

// The backend tables of a program with no backend: every call fails at once with
// NotSignedInError.
class NotConfiguredSyncRemote final : public SyncRemote
{
public:
    QFuture<QList<CloudRow>> fetchSince(const QString &table, const core::ShopId &shopId, qint64 afterChange) override;
    QFuture<QList<CloudRow>> fetchPage(const QString &table, const core::ShopId &shopId, qint64 afterChange,
                                       int limit) override;
    QFuture<QHash<QString, qint64>> fetchCountedMovements(const core::ShopId &shopId, const QStringList &ids) override;
    QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) override;
    QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const core::ShopId &shopId) override;
};

} // namespace korvi::data
