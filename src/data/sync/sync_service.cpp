#include "data/sync/sync_service.h"

#include "core/account/shop_names.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/account/data_owner_store.h"
#include "data/local/app_database.h"
#include "data/sync/backend_sync_remote.h"
#include "data/sync/cloud_row_mapping.h"
#include "data/sync/sync_entity.h"
#include "data/sync/sync_exception.h"
#include "data/sync/sync_owner_mismatch_exception.h"
#include "data/sync/sync_remote.h"

#include <QHash>
#include <QPromise>
#include <algorithm>
#include <stdexcept>

namespace korvi::data {

namespace {

QString textOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The row's "updatedAt" in whole seconds since the epoch, the precision of the local
// column (a cloud text with milliseconds compares like the stored value it gives).
qint64 updatedSecondsOf(const Json &row, const QString &id)
{
    const auto text = row.find("updatedAt");
    const QDateTime at = text != row.end() && text->is_string()
                             ? parseIsoDateTime(QString::fromStdString(text->get<std::string>()))
                             : QDateTime();
    if (!at.isValid())
        throw std::invalid_argument("row " + id.toStdString() + " has no valid updatedAt");
    return at.toSecsSinceEpoch();
}

// A pulled row must belong to the shop being synchronised: a backend that answered with
// another shop's rows must not get them into this shop's file.
void requireShop(const CloudRow &row, const QString &shopId)
{
    const auto shop = row.find("shopId");
    if (shop == row.end() || !shop->is_string() || QString::fromStdString(shop->get<std::string>()) != shopId)
        throw std::invalid_argument("row " + rowId(row).toStdString() + " is not a row of shop " + shopId.toStdString());
}

std::optional<qint64> appliedChangeNumber(const CloudRow &row)
{
    const auto number = row.find(kChangeNumberKey);
    if (number == row.end() || !number->is_number_integer())
        return std::nullopt;
    return number->get<qint64>();
}

qint64 cursorNumber(const std::optional<QString> &cursor)
{
    bool ok = false;
    const qint64 number = cursor ? cursor->toLongLong(&ok) : 0;
    return ok && number > 0 ? number : 0;
}

} // namespace

struct SyncService::Run
{
    QString shopId;
    QStringList errors;
    size_t index = 0;
    QPromise<void> promise;
};

SyncService::SyncService(AppDatabase &database, SyncRemote &remote, std::unique_ptr<DataOwnerStore> owner,
                         QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_remote(remote)
    , m_owner(std::move(owner))
    , m_state(database)
{
}

SyncService::~SyncService() = default;

QFuture<void> SyncService::syncNow(const QString &shopId)
{
    auto run = std::make_shared<Run>();
    run->shopId = shopId;
    run->promise.start();
    QFuture<void> future = run->promise.future();
    if (m_running) {
        run->promise.finish();
        return future;
    }
    m_running = true;
    try {
        if (!core::isShopId(shopId))
            throw std::invalid_argument("the shop id is not a UUID: " + shopId.left(64).toStdString());
        // The first synchronisation claims the database for its shop for good.
        const std::optional<QString> owner = m_owner->getOwner();
        if (owner && *owner != shopId)
            throw SyncOwnerMismatchException(*owner, shopId);
        if (!owner)
            m_owner->setOwner(shopId);
    } catch (...) {
        m_running = false;
        run->promise.setException(std::current_exception());
        run->promise.finish();
        return future;
    }
    nextEntity(run);
    return future;
}

void SyncService::nextEntity(RunPtr run)
{
    const std::vector<SyncEntity> &entities = syncEntities();
    if (run->index >= entities.size()) {
        m_running = false;
        if (!run->errors.isEmpty())
            run->promise.setException(std::make_exception_ptr(SyncException(run->errors)));
        run->promise.finish();
        return;
    }
    const SyncEntity &entity = entities[run->index];
    pull(run, entity, [this, run, &entity](std::exception_ptr pulled) {
        if (pulled) {
            run->errors.append(QStringLiteral("pull %1: %2").arg(entity.name, textOf(pulled)));
            ++run->index;
            nextEntity(run);
            return;
        }
        push(run, entity, [this, run, &entity](std::exception_ptr pushed) {
            if (pushed)
                run->errors.append(QStringLiteral("push %1: %2").arg(entity.name, textOf(pushed)));
            ++run->index;
            nextEntity(run);
        });
    });
}

// ---- Pull -------------------------------------------------------------------------

void SyncService::pull(const RunPtr &run, const SyncEntity &entity, Done done)
{
    core::whenFinished(m_state.cursor(entity.name), this,
                       [this, run, &entity, done = std::move(done)](QFuture<std::optional<QString>> read) mutable {
        qint64 after = 0;
        try {
            after = cursorNumber(core::resultOf(read));
        } catch (...) {
            done(std::current_exception());
            return;
        }
        core::whenFinished(m_remote.fetchSince(entity.name, run->shopId, after), this,
                           [this, run, &entity, done = std::move(done)](QFuture<QList<CloudRow>> fetched) mutable {
            QList<CloudRow> rows;
            try {
                rows = core::resultOf(fetched);
            } catch (...) {
                done(std::current_exception());
                return;
            }
            applyBatch(run, entity, std::make_shared<const QList<CloudRow>>(std::move(rows)), 0, std::move(done));
        });
    });
}

void SyncService::applyBatch(const RunPtr &run, const SyncEntity &entity, Rows rows, qsizetype from, Done done)
{
    if (from >= rows->size()) {
        done(nullptr);
        return;
    }
    const qsizetype to = std::min<qsizetype>(rows->size(), from + kBatchRows);
    const SyncEntity *target = &entity;
    // The rows before a failing one stay applied and the cursor stops just before it, so
    // the next pull starts again at the row that failed.
    QFuture<QString> applied =
        m_database.transaction([target, rows, from, to, shopId = run->shopId](SqlConnection &connection) {
            QString failure;
            std::optional<qint64> cursor;
            for (qsizetype i = from; i < to; ++i) {
                const CloudRow &row = rows->at(i);
                try {
                    requireShop(row, shopId);
                    applyRemote(connection, *target, row);
                } catch (const std::exception &error) {
                    failure = QString::fromUtf8(error.what());
                    break;
                }
                if (const std::optional<qint64> number = appliedChangeNumber(row))
                    cursor = number;
            }
            if (cursor)
                SyncStateRepository::writeCursor(connection, target->name, QString::number(*cursor));
            return failure;
        });
    core::whenFinished(applied, this, [this, run, &entity, rows, to, done = std::move(done)](QFuture<QString> f) mutable {
        try {
            const QString failure = core::resultOf(f);
            if (!failure.isEmpty())
                throw std::runtime_error(failure.toStdString());
        } catch (...) {
            done(std::current_exception());
            return;
        }
        applyBatch(run, entity, rows, to, std::move(done));
    });
}

SyncService::Applied SyncService::applyRemote(SqlConnection &connection, const SyncEntity &entity, CloudRow remote)
{
    const QString id = rowId(remote);
    const std::optional<Json> local = entity.findById(connection, id);
    if (!local) {
        entity.upsertLocal(connection, remote);
        return Applied::Inserted;
    }

    bool sendAgain = false;
    if (entity.isSales()) {
        sendAgain = (isNullOrAbsent(remote, kAdditionalFeesKey) && !isNullOrAbsent(*local, kAdditionalFeesKey))
                    || (isNullOrAbsent(remote, kCancellationReasonKey) && !isNullOrAbsent(*local, kCancellationReasonKey));
        remote = preserveLocalSaleFees(remote, *local);
        if (isNullOrAbsent(remote, kCancellationReasonKey) && !isNullOrAbsent(*local, kCancellationReasonKey))
            remote[kCancellationReasonKey] = local->at(kCancellationReasonKey);
    }

    const qint64 remoteAt = updatedSecondsOf(remote, id);
    const qint64 localAt = updatedSecondsOf(*local, id);
    const auto synced = local->find("isSynced");
    const bool localSynced = synced != local->end() && synced->is_boolean() && synced->get<bool>();

    if (remoteAt > localAt || (remoteAt == localAt && localSynced)) {
        const bool wrote = entity.upsertLocal(connection, remote);
        if (sendAgain) {
            entity.markUnsynced(connection, id);
            return Applied::SentAgain;
        }
        return wrote ? Applied::Replaced : Applied::Unchanged;
    }
    if (remoteAt < localAt && localSynced) {
        entity.markUnsynced(connection, id);
        return Applied::MarkedForPush;
    }
    return Applied::KeptLocal;
}

// ---- Push -------------------------------------------------------------------------

void SyncService::push(const RunPtr &run, const SyncEntity &entity, Done done)
{
    const SyncEntity *source = &entity;
    QFuture<QList<Json>> read = m_database.run([source](SqlConnection &connection) { return source->pending(connection); });
    core::whenFinished(read, this, [this, run, &entity, done = std::move(done)](QFuture<QList<Json>> f) mutable {
        auto pending = std::make_shared<QList<Json>>();
        auto cloud = std::make_shared<QList<CloudRow>>();
        try {
            *pending = core::resultOf(f);
            cloud->reserve(pending->size());
            for (const Json &row : std::as_const(*pending))
                cloud->append(toCloudMap(row, run->shopId));
        } catch (...) {
            done(std::current_exception());
            return;
        }
        pushBatch(run, entity, pending, cloud, 0, std::move(done));
    });
}

void SyncService::pushBatch(const RunPtr &run, const SyncEntity &entity, LocalRows pending, Rows cloud, qsizetype from,
                            Done done)
{
    if (from >= cloud->size()) {
        done(nullptr);
        return;
    }
    const QList<CloudRow> sent = cloud->mid(from, kBatchRows);
    if (entity.isSales()) {
        core::whenFinished(m_remote.upsertSales(sent, run->shopId), this,
                           [this, run, &entity, pending, cloud, from, sent, done = std::move(done)](
                               QFuture<QList<CloudRow>> f) mutable {
            QList<CloudRow> returned;
            try {
                returned = core::resultOf(f);
                // Checked before anything is written or marked: sales whose fees or reason
                // the backend dropped go again at every run until it keeps them.
                verifySaleFeeAcknowledgements(sent, returned);
            } catch (...) {
                done(std::current_exception());
                return;
            }
            settleBatch(run, entity, pending, cloud, from, std::move(returned), std::move(done));
        });
        return;
    }
    core::whenFinished(m_remote.upsert(entity.name, sent), this,
                       [this, run, &entity, pending, cloud, from, done = std::move(done)](QFuture<void> f) mutable {
        try {
            core::resultOf(f);
        } catch (...) {
            done(std::current_exception());
            return;
        }
        settleBatch(run, entity, pending, cloud, from, {}, std::move(done));
    });
}

void SyncService::settleBatch(const RunPtr &run, const SyncEntity &entity, LocalRows pending, Rows cloud,
                              qsizetype from, QList<CloudRow> returned, Done done)
{
    const SyncEntity *target = &entity;
    const QList<Json> sent = pending->mid(from, kBatchRows);
    QFuture<void> settled = m_database.transaction([target, sent, returned = std::move(returned)](SqlConnection &connection) {
        QHash<QString, const Json *> sentById;
        for (const Json &row : sent)
            sentById.insert(rowId(row), &row);
        // The rows the backend stored (a sale's receipt number may have changed) replace
        // the local rows, unless the user changed a row since it was read for sending:
        // that edit stays and waits for the next push.
        for (const CloudRow &row : returned) {
            const QString id = rowId(row);
            const Json *before = sentById.value(id);
            if (!before)
                continue;
            const std::optional<Json> now = target->findById(connection, id);
            if (now && *now != *before)
                continue;
            target->upsertLocal(connection, row);
        }
        for (const Json &row : sent)
            target->markSynced(connection, row);
    });
    core::whenFinished(settled, this, [this, run, &entity, pending, cloud, from, done = std::move(done)](QFuture<void> f) mutable {
        try {
            core::resultOf(f);
        } catch (...) {
            done(std::current_exception());
            return;
        }
        pushBatch(run, entity, pending, cloud, from + kBatchRows, std::move(done));
    });
}

} // namespace korvi::data
