#pragma once

#include "data/sync/sync_remote.h"

#include <QDateTime>
#include <QPair>
#include <QUrlQuery>
#include <functional>

namespace korvi::data {

class BackendClient;
struct BackendReply;

// The backend's tables over its REST interface, through the application's backend client
// (which adds the public key and the session's token to every request).
//
// Reads go by change number ("changeSeq" above the last one received, in pages of at most
// kPageRows rows); fetchSince pages until a reply comes back empty, so a backend that
// caps its replies at fewer rows loses none of them. Rows are written with the shop and
// the id as their identity. Table names go into paths only when they are plain SQL names,
// ids into filters only between quotes they cannot close, and every query value is
// percent-encoded. Every answer is read with the bounded JSON reader, and the time it
// carries gives the offset of this device's clock from the backend's.
class BackendSyncRemote final : public SyncRemote
{
public:
    // `now` is this device's clock (the system clock when none is given).
    explicit BackendSyncRemote(BackendClient &client, std::function<QDateTime()> now = {});

    QFuture<QList<CloudRow>> fetchSince(const QString &table, const core::ShopId &shopId, qint64 afterChange) override;
    QFuture<QList<CloudRow>> fetchPage(const QString &table, const core::ShopId &shopId, qint64 afterChange,
                                       int limit) override;
    QFuture<QHash<QString, qint64>> fetchCountedMovements(const core::ShopId &shopId, const QStringList &ids) override;
    QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) override;
    QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const core::ShopId &shopId) override;
    std::optional<qint64> clockOffsetSeconds() const override { return m_clockOffset; }

    // Takes the backend's time from an answer's "Date" header, when it has one.
    void noteServerTime(const BackendReply &reply);

    // Rows asked for per reply.
    static constexpr int kPageRows = 1000;
    // Movement ids asked for per request of fetchCountedMovements.
    static constexpr int kIdsPerRequest = 100;

    // A query whose keys and values are all percent-encoded, so that no value can add a
    // parameter or change one ("&", "=", "+", "#", "%" travel as data).
    static QUrlQuery encodedQuery(const QList<QPair<QString, QString>> &items);

private:
    BackendClient &m_client;
    std::function<QDateTime()> m_now;
    std::optional<qint64> m_clockOffset;
};

} // namespace korvi::data
