#include "data/sync/sync_service.h"

#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "core/numeric/wide_math.h"
#include "core/sale/line_total.h"
#include "data/account/backend_network_error.h"
#include "data/account/data_owner_store.h"
#include "data/local/app_database.h"
#include "data/sync/cloud_row_mapping.h"
#include "data/sync/stock_counter.h"
#include "data/sync/sync_base_store.h"
#include "data/sync/sync_entity.h"
#include "data/sync/sync_error_log.h"
#include "data/sync/sync_exception.h"
#include "data/sync/sync_owner_mismatch_exception.h"
#include "data/sync/sync_remote.h"

#include <QHash>
#include <QPromise>
#include <QSet>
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

// No answer at all (a time-out, a refused or cut connection): the other tables would
// wait as long for nothing.
bool isDeadLink(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BackendNetworkError &) {
        return true;
    } catch (...) {
        return false;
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
void requireShop(const CloudRow &row, const core::ShopId &shopId)
{
    const auto shop = row.find("shopId");
    if (shop == row.end() || !shop->is_string() || QString::fromStdString(shop->get<std::string>()) != shopId.text())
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

constexpr char kStockMilliKey[] = "stockQtyMilli";
constexpr char kStockUnitsKey[] = "stockQty";

// A product's stock in thousandths, from the whole units of an older row when needed.
qint64 stockMilliOf(const Json &product)
{
    const auto milli = product.find(kStockMilliKey);
    if (milli != product.end() && milli->is_number_integer())
        return milli->get<qint64>();
    const auto units = product.find(kStockUnitsKey);
    return units != product.end() && units->is_number_integer()
        ? core::internal::saturatedMul(units->get<qint64>(), 1000)
        : 0;
}

void setStock(Json &product, qint64 milli)
{
    product[kStockMilliKey] = milli;
    product[kStockUnitsKey] = core::legacyQty(milli);
}

// The same row, whatever its synchronisation flag.
bool sameRow(Json a, Json b)
{
    a.erase("isSynced");
    b.erase("isSynced");
    return a == b;
}

Json valueOr(const Json &row, const std::string &key)
{
    const auto found = row.find(key);
    return found == row.end() ? Json() : *found;
}

// The waiting local row `local` merged with the cloud row `remote` (both in the local
// form). Against the last synchronised copy `base`, a field changed on one side only
// takes that side's value and a field changed on both the newer side's; without a copy,
// every differing field takes the newer side's. A deletion made on either side stays:
// an edit or a sale elsewhere does not bring a deleted row back. The stock of a product
// is left to the stock counter.
Json mergeFields(const Json &local, const Json &remote, const std::optional<Json> &base, bool remoteNewer,
                 bool isProduct)
{
    Json merged = local;
    for (const auto &field : remote.items()) {
        const std::string &key = field.key();
        if (key == "id" || key == "isSynced" || key == "updatedAt")
            continue;
        if (isProduct && (key == kStockMilliKey || key == kStockUnitsKey))
            continue;
        const Json mine = valueOr(local, key);
        const Json &theirs = field.value();
        if (mine == theirs)
            continue;
        bool takeTheirs = remoteNewer;
        if (base) {
            const Json before = valueOr(*base, key);
            const bool changedHere = mine != before;
            const bool changedThere = theirs != before;
            takeTheirs = changedThere && (!changedHere || remoteNewer);
        }
        if (takeTheirs)
            merged[key] = theirs;
    }
    if (valueOr(merged, "deletedAt").is_null()) {
        if (!valueOr(local, "deletedAt").is_null())
            merged["deletedAt"] = local.at("deletedAt");
        else if (!valueOr(remote, "deletedAt").is_null())
            merged["deletedAt"] = remote.at("deletedAt");
    }
    merged["updatedAt"] = remoteNewer ? remote.at("updatedAt") : local.at("updatedAt");
    merged["isSynced"] = false;
    return merged;
}

// What a push sends of the waiting rows of a table, read in one job so that a product's
// opening stock and its movements are taken at the same moment.
struct Outgoing
{
    QList<Json> pending;
    QList<CloudRow> cloud;
};

} // namespace

struct SyncService::Run
{
    explicit Run(core::ShopId shop)
        : shopId(std::move(shop))
    {
    }

    core::ShopId shopId;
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
    , m_skipLog([](const QString &text) { writeSyncError(text); })
{
}

SyncService::~SyncService() = default;

std::optional<qint64> SyncService::clockOffsetSeconds() const
{
    return m_remote.clockOffsetSeconds();
}

void SyncService::setSkipLog(std::function<void(const QString &)> log)
{
    m_skipLog = std::move(log);
}

QFuture<void> SyncService::syncNow(const core::ShopId &shopId)
{
    auto run = std::make_shared<Run>(shopId);
    run->promise.start();
    QFuture<void> future = run->promise.future();
    if (m_running) {
        run->promise.finish();
        return future;
    }
    m_running = true;
    try {
        // The first synchronisation claims the database for its shop for good.
        const std::optional<QString> owner = m_owner->getOwner();
        if (owner && *owner != shopId.text())
            throw SyncOwnerMismatchException(*owner, shopId.text());
        if (!owner)
            m_owner->setOwner(shopId.text());
    } catch (...) {
        m_running = false;
        run->promise.setException(std::current_exception());
        run->promise.finish();
        return future;
    }
    core::whenFinished(m_database.run([](SqlConnection &connection) { SyncBaseStore::ensureTable(connection); }), this,
                       [this, run](QFuture<void> ready) {
        try {
            core::resultOf(ready);
        } catch (...) {
            run->errors.append(textOf(std::current_exception()));
            endRun(run);
            return;
        }
        nextEntity(run);
    });
    return future;
}

void SyncService::endRun(const RunPtr &run)
{
    m_running = false;
    if (!run->errors.isEmpty())
        run->promise.setException(std::make_exception_ptr(SyncException(run->errors)));
    run->promise.finish();
}

void SyncService::nextEntity(RunPtr run)
{
    const std::vector<SyncEntity> &entities = syncEntities();
    if (run->index >= entities.size()) {
        endRun(run);
        return;
    }
    const SyncEntity &entity = entities[run->index];
    // A link that gives no answer ends the run at its first failure: the next run
    // starts on schedule instead of after a time-out per table.
    const auto after = [this, run](const QString &step, const SyncEntity &table, std::exception_ptr error) {
        run->errors.append(QStringLiteral("%1 %2: %3").arg(step, table.name, textOf(error)));
        run->index = isDeadLink(error) ? syncEntities().size() : run->index + 1;
        nextEntity(run);
    };
    pull(run, entity, [this, run, &entity, after](std::exception_ptr pulled) {
        if (pulled) {
            after(QStringLiteral("pull"), entity, pulled);
            return;
        }
        push(run, entity, [this, run, &entity, after](std::exception_ptr pushed) {
            if (pushed) {
                after(QStringLiteral("push"), entity, pushed);
                return;
            }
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
        pullPage(run, entity, after, std::move(done));
    });
}

void SyncService::pullPage(const RunPtr &run, const SyncEntity &entity, qint64 after, Done done)
{
    core::whenFinished(m_remote.fetchPage(entity.name, run->shopId, after, kBatchRows), this,
                       [this, run, &entity, done = std::move(done)](QFuture<QList<CloudRow>> fetched) mutable {
        QList<CloudRow> rows;
        try {
            rows = core::resultOf(fetched);
        } catch (...) {
            done(std::current_exception());
            return;
        }
        if (rows.isEmpty()) {
            done(nullptr);
            return;
        }
        auto page = std::make_shared<const QList<CloudRow>>(std::move(rows));
        if (entity.isProducts())
            countMovements(run, entity, page, std::move(done));
        else
            applyPage(run, entity, page, nullptr, std::move(done));
    });
}

// A product row of the page holds some of this till's waiting movements of it: the
// backend says which, by the numbers it counted them under.
void SyncService::countMovements(const RunPtr &run, const SyncEntity &entity, Rows rows, Done done)
{
    QFuture<QStringList> waiting = m_database.run([rows](SqlConnection &connection) {
        QStringList products;
        for (const CloudRow &row : *rows) {
            const auto id = row.find("id");
            if (id != row.end() && id->is_string())
                products.append(QString::fromStdString(id->get<std::string>()));
        }
        QStringList ids;
        for (const StockCounter::Movement &movement : StockCounter::pendingMovements(connection, products))
            ids.append(movement.id);
        return ids;
    });
    core::whenFinished(waiting, this, [this, run, &entity, rows, done = std::move(done)](QFuture<QStringList> read) mutable {
        QStringList ids;
        try {
            ids = core::resultOf(read);
        } catch (...) {
            done(std::current_exception());
            return;
        }
        if (ids.isEmpty()) {
            applyPage(run, entity, rows, std::make_shared<const QHash<QString, qint64>>(), std::move(done));
            return;
        }
        core::whenFinished(m_remote.fetchCountedMovements(run->shopId, ids), this,
                           [this, run, &entity, rows, done = std::move(done)](QFuture<QHash<QString, qint64>> f) mutable {
            Counted counted;
            try {
                counted = std::make_shared<const QHash<QString, qint64>>(core::resultOf(f));
            } catch (...) {
                done(std::current_exception());
                return;
            }
            applyPage(run, entity, rows, counted, std::move(done));
        });
    });
}

void SyncService::applyPage(const RunPtr &run, const SyncEntity &entity, Rows rows, Counted counted, Done done)
{
    const SyncEntity *target = &entity;
    // One transaction per page, which also moves the cursor past it: a pull cut later
    // keeps this page. A row that cannot be read is undone alone, reported and passed over.
    QFuture<QStringList> applied =
        m_database.transaction([target, rows, counted, shopId = run->shopId](SqlConnection &connection) {
            QStringList skipped;
            qint64 cursor = 0;
            ApplyContext context;
            context.countedMovements = counted.get();
            for (const CloudRow &row : *rows) {
                if (const std::optional<qint64> number = appliedChangeNumber(row))
                    cursor = *number;
                TransactionGuard guard(connection);
                try {
                    requireShop(row, shopId);
                    applyRemote(connection, *target, row, context);
                } catch (const std::invalid_argument &error) {
                    skipped.append(QString::fromUtf8(error.what()));
                    continue;
                } catch (const nlohmann::json::exception &error) {
                    skipped.append(QString::fromUtf8(error.what()));
                    continue;
                }
                guard.commit();
            }
            if (cursor > 0)
                SyncStateRepository::writeCursor(connection, target->name, QString::number(cursor));
            return skipped;
        });
    core::whenFinished(applied, this, [this, run, &entity, rows, done = std::move(done)](QFuture<QStringList> f) mutable {
        try {
            for (const QString &reason : core::resultOf(f))
                m_skipLog(QStringLiteral("pull %1: row skipped: %2").arg(entity.name, reason));
        } catch (...) {
            done(std::current_exception());
            return;
        }
        const std::optional<qint64> last = appliedChangeNumber(rows->last());
        if (!last) {
            done(std::make_exception_ptr(std::runtime_error("a pulled row has no change number")));
            return;
        }
        pullPage(run, entity, *last, std::move(done));
    });
}

SyncService::Applied SyncService::applyRemote(SqlConnection &connection, const SyncEntity &entity, CloudRow remote,
                                              const ApplyContext &context)
{
    const QString id = rowId(remote);
    const qint64 remoteAt = updatedSecondsOf(remote, id);
    const std::optional<qint64> remoteChange = appliedChangeNumber(remote);
    // What the backend holds, as this table would store it: the next last synchronised copy.
    const Json server = entity.normalize(fromCloudMap(remote));
    const std::optional<Json> local = entity.findById(connection, id);

    bool sendAgain = false;
    Json incoming = server;
    if (local && entity.isSales()) {
        sendAgain = (isNullOrAbsent(remote, kAdditionalFeesKey) && !isNullOrAbsent(*local, kAdditionalFeesKey))
                    || (isNullOrAbsent(remote, kCancellationReasonKey) && !isNullOrAbsent(*local, kCancellationReasonKey));
        remote = preserveLocalSaleFees(remote, *local);
        if (isNullOrAbsent(remote, kCancellationReasonKey) && !isNullOrAbsent(*local, kCancellationReasonKey))
            remote[kCancellationReasonKey] = local->at(kCancellationReasonKey);
        incoming = entity.normalize(fromCloudMap(remote));
    }

    // A product's stock is the backend's count plus this till's movements it does not hold.
    std::optional<qint64> stock;
    if (entity.isProducts())
        stock = StockCounter::localStock(connection, id, stockMilliOf(server), remoteChange, context.countedMovements);
    const auto withStock = [&stock](Json row) {
        if (stock)
            setStock(row, *stock);
        return row;
    };
    const auto keepBase = [&] {
        if (entity.keepsBase)
            SyncBaseStore::write(connection, entity.name, id, server);
    };

    if (!local) {
        entity.upsertLocal(connection, withStock(incoming));
        keepBase();
        return Applied::Inserted;
    }

    const qint64 localAt = updatedSecondsOf(*local, id);
    const auto synced = local->find("isSynced");
    const bool localSynced = synced != local->end() && synced->is_boolean() && synced->get<bool>();
    std::optional<Json> base = entity.keepsBase ? SyncBaseStore::read(connection, entity.name, id) : std::nullopt;
    // A copy newer than the local row (a backup restored since) is not what the local
    // row was changed from.
    if (base && updatedSecondsOf(*base, id) > localAt)
        base.reset();

    if (localSynced) {
        if (base || remoteAt >= localAt) {
            const bool wrote = entity.upsertLocal(connection, withStock(incoming));
            keepBase();
            if (sendAgain) {
                entity.markUnsynced(connection, id);
                return Applied::SentAgain;
            }
            return wrote ? Applied::Replaced : Applied::Unchanged;
        }
        if (stock)
            entity.upsertLocal(connection, withStock(*local));
        entity.markUnsynced(connection, id);
        return Applied::MarkedForPush;
    }

    const Json merged = withStock(mergeFields(*local, incoming, base, remoteAt > localAt, entity.isProducts()));
    keepBase();
    if (!sendAgain && sameRow(merged, withStock(incoming))) {
        const bool wrote = entity.upsertLocal(connection, withStock(incoming));
        return wrote ? Applied::Replaced : Applied::Unchanged;
    }
    if (sameRow(merged, *local))
        return Applied::KeptLocal;
    entity.writeLocal(connection, merged);
    return Applied::Merged;
}

// ---- Push -------------------------------------------------------------------------

void SyncService::push(const RunPtr &run, const SyncEntity &entity, Done done)
{
    const SyncEntity *source = &entity;
    QFuture<Outgoing> read = m_database.run([source, shopId = run->shopId](SqlConnection &connection) {
        Outgoing outgoing;
        outgoing.pending = source->pending(connection);
        outgoing.cloud.reserve(outgoing.pending.size());
        for (const Json &row : std::as_const(outgoing.pending)) {
            CloudRow cloud = toCloudMap(row, shopId.text());
            // The backend takes a product's stock only when it does not know the product:
            // then as its opening stock, to which it adds the movements it receives.
            if (source->isProducts())
                setStock(cloud, StockCounter::openingStock(connection, rowId(row), stockMilliOf(row)));
            outgoing.cloud.append(std::move(cloud));
        }
        return outgoing;
    });
    core::whenFinished(read, this, [this, run, &entity, done = std::move(done)](QFuture<Outgoing> f) mutable {
        Outgoing outgoing;
        try {
            outgoing = core::resultOf(f);
        } catch (...) {
            done(std::current_exception());
            return;
        }
        pushBatch(run, entity, std::make_shared<const QList<Json>>(std::move(outgoing.pending)),
                  std::make_shared<const QList<CloudRow>>(std::move(outgoing.cloud)), 0, std::move(done));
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
        SyncBaseStore::ensureTable(connection);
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
        QHash<QString, const CloudRow *> returnedById;
        for (const CloudRow &row : returned)
            returnedById.insert(rowId(row), &row);
        for (const Json &row : sent) {
            target->markSynced(connection, row);
            // The backend now holds what was sent (or what it returned for a sale): the
            // last synchronised copy for the next merge.
            if (target->keepsBase) {
                const CloudRow *back = returnedById.value(rowId(row));
                SyncBaseStore::write(connection, target->name, rowId(row),
                                     target->normalize(back ? fromCloudMap(*back) : fromCloudMap(row)));
            }
        }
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
