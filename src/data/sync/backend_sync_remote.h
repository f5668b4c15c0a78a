#pragma once

#include "data/sync/sync_remote.h"

#include <QPair>
#include <QUrlQuery>

namespace korvi::data {

class BackendClient;

// The backend's tables over its REST interface, through the application's backend client
// (which adds the public key and the session's token to every request).
//
// fetchSince pages through the table by change number ("changeSeq" above the last one
// received, 1 000 rows asked per reply) until a reply comes back empty, so a backend that
// caps its replies at fewer rows loses none of them. Shop ids go into filters only when
// they are UUIDs, table names only when they are plain SQL names, and every query value
// is percent-encoded. Every answer is read with the bounded JSON reader.
class BackendSyncRemote final : public SyncRemote
{
public:
    explicit BackendSyncRemote(BackendClient &client);

    QFuture<QList<CloudRow>> fetchSince(const QString &table, const QString &shopId, qint64 afterChange) override;
    QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) override;
    QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const QString &shopId) override;

    // Rows asked for per reply.
    static constexpr int kPageRows = 1000;

    // A query whose keys and values are all percent-encoded, so that no value can add a
    // parameter or change one ("&", "=", "+", "#", "%" travel as data).
    static QUrlQuery encodedQuery(const QList<QPair<QString, QString>> &items);

private:
    BackendClient &m_client;
};

} // namespace korvi::data
