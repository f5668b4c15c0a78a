/*
 * The backend tables for a program without a backend. Each of the five calls ignores its arguments
 * and returns the future made by notSignedIn for its result type. Callers therefore see the same
 * not-signed-in failure whether they fetch, count or write.
 */
#include "data/sync/not_configured_sync_remote.h"

#include "data/account/not_signed_in.h"

namespace korvi::data {

QFuture<QList<CloudRow>> NotConfiguredSyncRemote::fetchSince(const QString &, const core::ShopId &, qint64)
{
    return notSignedIn<QList<CloudRow>>();
}

QFuture<QList<CloudRow>> NotConfiguredSyncRemote::fetchPage(const QString &, const core::ShopId &, qint64, int)
{
    return notSignedIn<QList<CloudRow>>();
}

QFuture<QHash<QString, qint64>> NotConfiguredSyncRemote::fetchCountedMovements(const core::ShopId &, const QStringList &)
{
    return notSignedIn<QHash<QString, qint64>>();
}

QFuture<void> NotConfiguredSyncRemote::upsert(const QString &, const QList<CloudRow> &)
{
    return notSignedIn<void>();
}

QFuture<QList<CloudRow>> NotConfiguredSyncRemote::upsertSales(const QList<CloudRow> &, const core::ShopId &)
{
    return notSignedIn<QList<CloudRow>>();
}

} // namespace korvi::data
