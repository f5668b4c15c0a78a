#pragma once

#include "data/sync/cloud_row.h"
#include "data/sync/sync_state_repository.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace korvi::data {

class AppDatabase;
class DataOwnerStore;
class SqlConnection;
class SyncRemote;
struct SyncEntity;

// Synchronises the database of one shop with the backend in both directions.
//
// One syncNow is one synchronisation: the owner check, then table by table in the order
// of syncEntities(), a pull (the shop's rows changed since the last pull, merged into the
// local table) and a push (the local rows waiting to be sent). A table whose pull fails
// is not pushed; every table is tried, and the failures end in one SyncException.
//
// A pull reads from the stored cursor on (the change number of the last row applied),
// so an unchanged shop costs one empty reply per table; a row is merged by applyRemote in
// one database job, and rows are written and the cursor moved in transactions of at
// most kBatchRows rows, so screens see pulled rows through their live queries as they
// land and a failed pull resumes where it stopped. A push sends kBatchRows rows per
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
    // touched), with std::invalid_argument for a shop id that is not a UUID, with the
    // error of the data-owner store, or with SyncException after every table was tried.
    // A call while a call on this service runs returns at once and does nothing.
    QFuture<void> syncNow(const QString &shopId);
    bool isRunning() const { return m_running; }

    // What applyRemote did with a cloud row.
    enum class Applied {
        Inserted,      // no local row: the cloud row was stored
        Replaced,      // the cloud row replaced the local one
        Unchanged,     // the local row already was the cloud row
        SentAgain,     // a sale stored with its local fees or reason, and marked to be sent back
        MarkedForPush, // the local row is newer than the cloud: marked to be sent again
        KeptLocal,     // the local row waits to be sent and is at least as new: left alone
    };

    // Merges one cloud row of `entity` into its local table, on the database worker (call
    // it inside a job). The newer "updatedAt" wins, compared to the second as stored; a
    // waiting local row wins a tie; a synchronised local row newer than the cloud is
    // sent again. A cloud sale that lost the local fees or cancellation reason keeps them
    // and goes back. std::invalid_argument for a row without id or "updatedAt", or one
    // that does not fit the row class.
    static Applied applyRemote(SqlConnection &connection, const SyncEntity &entity, CloudRow remote);

    // Rows per write job and per request of a push.
    static constexpr int kBatchRows = 500;

private:
    struct Run;
    using RunPtr = std::shared_ptr<Run>;
    using Done = std::function<void(std::exception_ptr)>;
    using Rows = std::shared_ptr<const QList<CloudRow>>;
    using LocalRows = std::shared_ptr<const QList<nlohmann::ordered_json>>;

    void nextEntity(RunPtr run);
    void pull(const RunPtr &run, const SyncEntity &entity, Done done);
    void applyBatch(const RunPtr &run, const SyncEntity &entity, Rows rows, qsizetype from, Done done);
    void push(const RunPtr &run, const SyncEntity &entity, Done done);
    void pushBatch(const RunPtr &run, const SyncEntity &entity, LocalRows pending, Rows cloud, qsizetype from,
                   Done done);
    void settleBatch(const RunPtr &run, const SyncEntity &entity, LocalRows pending, Rows cloud, qsizetype from,
                     QList<CloudRow> returned, Done done);

    AppDatabase &m_database;
    SyncRemote &m_remote;
    std::unique_ptr<DataOwnerStore> m_owner;
    SyncStateRepository m_state;
    bool m_running = false;
};

} // namespace korvi::data
