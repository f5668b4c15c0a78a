#pragma once

#include "core/account/shop_id.h"
#include "data/sync/cloud_row.h"
#include "data/sync/sync_state_repository.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;
class DataOwnerStore;
class SqlConnection;
class SyncRemote;
struct SyncEntity;

// What a pull knows of a cloud row beyond the row: for products, the counted numbers of
// this till's waiting movements that the backend holds (none: it holds none of them).
struct SyncApplyContext
{
    const QHash<QString, qint64> *countedMovements = nullptr;
};

// Synchronises the database of one shop with the backend in both directions.
//
// One syncNow is one synchronisation: the owner check, then table by table in the order
// of syncEntities(), a pull (the shop's rows changed since the last pull, merged into the
// local table) and a push (the local rows waiting to be sent). A table whose pull fails
// is not pushed; every table is tried, and the failures end in one SyncException, except
// when the backend cannot be reached at all (no answer, a time-out): then the run stops
// there, since every later request would wait as long for nothing.
//
// Pulls read page by page from the stored cursor on (the change number of the last row
// applied); each page is merged in one transaction that also moves the cursor, so a pull
// cut in the middle keeps the pages it applied and the next one starts after them. A
// cloud row that cannot be read (a missing required value, another shop's row) is
// reported to the skip log and passed over; the rows after it still arrive.
//
// Rows merge field by field against the last synchronised copy (SyncBaseStore): a field
// changed on one side only takes that side's value, a field changed on both takes the
// newer one, and a deletion made on either side stays. A product's stock is no field: it
// is a counter (StockCounter), so clocks never decide it. A push sends kBatchRows rows per
// request and marks a row synchronised only when it is still the row that was sent.
//
// Lives on the thread of its database and its remote (the UI thread). Destroying it
// during a run drops the rest of the run; the future it returned is then cancelled.
class SyncService : public QObject
{
    Q_OBJECT

public:
    SyncService(AppDatabase &database, SyncRemote &remote, std::unique_ptr<DataOwnerStore> owner,
                QObject *parent = nullptr);
    ~SyncService() override;

    // Synchronises this database as the shop `shopId`. Fails with
    // SyncOwnerMismatchException when the database belongs to another shop (nothing
    // touched), with the error of the data-owner store, or with SyncException after the
    // tables were tried. A call while a call on this service runs returns at once and
    // does nothing.
    QFuture<void> syncNow(const core::ShopId &shopId);
    bool isRunning() const { return m_running; }

    // The backend's clock minus this device's, in seconds, as the last answer told it.
    std::optional<qint64> clockOffsetSeconds() const;

    // Where rows passed over are reported (one text per row, naming the table, the id and
    // the reason); by default the synchronisation error log.
    void setSkipLog(std::function<void(const QString &)> log);

    // What applyRemote did with a cloud row.
    enum class Applied {
        Inserted,      // no local row: the cloud row was stored
        Replaced,      // the cloud row replaced the local one
        Unchanged,     // the local row already was the cloud row
        SentAgain,     // a sale stored with its local fees or reason, and marked to be sent back
        MarkedForPush, // the local row is newer than the cloud: marked to be sent again
        KeptLocal,     // the local row waits to be sent and holds every change: left alone
        Merged,        // both sides changed: the merged row is stored and waits to be sent
    };

    using ApplyContext = SyncApplyContext;

    // Merges one cloud row of `entity` into its local table, on the database worker (call
    // it inside a job). A synchronised local row takes the cloud row; a waiting one is
    // merged field by field against the last synchronised copy, or, without one, the
    // newer "updatedAt" wins each differing field (a waiting row wins a tie, and a
    // synchronised row newer than the cloud is sent again). A cloud sale that lost the
    // local fees or cancellation reason keeps them and goes back. std::invalid_argument
    // for a row without id or "updatedAt", or one that does not fit the row class.
    static Applied applyRemote(SqlConnection &connection, const SyncEntity &entity, CloudRow remote,
                               const ApplyContext &context = {});

    // Rows per pulled page (one transaction each) and per request of a push.
    static constexpr int kBatchRows = 500;

private:
    struct Run;
    using RunPtr = std::shared_ptr<Run>;
    using Done = std::function<void(std::exception_ptr)>;
    using Rows = std::shared_ptr<const QList<CloudRow>>;
    using LocalRows = std::shared_ptr<const QList<nlohmann::ordered_json>>;
    using Counted = std::shared_ptr<const QHash<QString, qint64>>;

    void nextEntity(RunPtr run);
    void endRun(const RunPtr &run);
    void pull(const RunPtr &run, const SyncEntity &entity, Done done);
    void pullPage(const RunPtr &run, const SyncEntity &entity, qint64 after, Done done);
    void countMovements(const RunPtr &run, const SyncEntity &entity, Rows rows, Done done);
    void applyPage(const RunPtr &run, const SyncEntity &entity, Rows rows, Counted counted, Done done);
    void push(const RunPtr &run, const SyncEntity &entity, Done done);
    void pushBatch(const RunPtr &run, const SyncEntity &entity, LocalRows pending, Rows cloud, qsizetype from,
                   Done done);
    void settleBatch(const RunPtr &run, const SyncEntity &entity, LocalRows pending, Rows cloud, qsizetype from,
                     QList<CloudRow> returned, Done done);

    AppDatabase &m_database;
    SyncRemote &m_remote;
    std::unique_ptr<DataOwnerStore> m_owner;
    SyncStateRepository m_state;
    std::function<void(const QString &)> m_skipLog;
    bool m_running = false;
};

} // namespace korvi::data
