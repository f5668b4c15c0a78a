#include "data/sync/not_configured_sync_remote.h"

#include "data/account/not_signed_in.h"

namespace korvi::data {

QFuture<QList<CloudRow>> NotConfiguredSyncRemote::fetchSince(const QString &, const QString &, qint64)
{
    return notSignedIn<QList<CloudRow>>();
}

QFuture<void> NotConfiguredSyncRemote::upsert(const QString &, const QList<CloudRow> &)
{
    return notSignedIn<void>();
}

QFuture<QList<CloudRow>> NotConfiguredSyncRemote::upsertSales(const QList<CloudRow> &, const QString &)
{
    return notSignedIn<QList<CloudRow>>();
}

} // namespace korvi::data
