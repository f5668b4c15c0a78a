#include "data/sync/sync_controller.h"

#include "core/live/failed_future.h"
#include "core/live/ready_future.h"
#include "core/live/when_finished.h"
#include "data/account/cloud_auth_service.h"
#include "data/local/app_database.h"
#include "data/sync/sync_error_log.h"
#include "data/sync/sync_service.h"

#include <QPromise>
#include <exception>

namespace korvi::data {

namespace {

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erreur inconnue");
    }
}

QString skippedText(const QStringList &shops)
{
    return QStringLiteral("boutique non synchronisée, elle n'était plus la boutique ouverte à son tour : ")
        + shops.join(QStringLiteral(", "));
}

} // namespace

struct SyncController::Run
{
    QPromise<void> promise;
    QString userId;
    QList<core::ShopEntry> shops;
    qsizetype next = 0;
    std::optional<QString> activeId;
    // Kept for the whole run: a shop switch meanwhile leaves this database open.
    std::shared_ptr<AppDatabase> activeDatabase;
    // Shops left out because their database was no longer the open one at their turn.
    QStringList skipped;
    std::unique_ptr<AppDatabase> opened;
    std::unique_ptr<SyncService> service;
    std::optional<qint64> clockOffset;
};

SyncController::SyncController(CloudAuthService &auth, SyncControllerHooks hooks, int intervalMs, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_hooks(std::move(hooks))
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SyncController::request);
    m_timer.start();
    QMetaObject::invokeMethod(this, &SyncController::request, Qt::QueuedConnection);
}

SyncController::~SyncController() = default;

QFuture<void> SyncController::syncNow()
{
    return m_gate.run([this] { return startRun(); });
}

void SyncController::onResumed()
{
    request();
}

void SyncController::onConnectivityChanged(bool connected)
{
    if (connected)
        request();
}

void SyncController::request()
{
    syncNow();
}

QFuture<void> SyncController::startRun()
{
    const std::optional<QString> userId = m_auth.hasSession() ? m_auth.userId() : std::nullopt;
    if (!userId || userId->isEmpty())
        return core::finishedFuture();

    auto run = std::make_shared<Run>();
    run->userId = *userId;
    run->promise.start();
    QFuture<void> future = run->promise.future();

    QFuture<void> bound = m_hooks.bindAccount ? m_hooks.bindAccount(*userId) : core::finishedFuture();
    core::whenFinished(bound, this, [this, run](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            // The status stays as it was; the caller of syncNow hears of it.
            run->promise.setException(std::current_exception());
            run->promise.finish();
            return;
        }
        QFuture<void> registry = m_hooks.syncRegistry ? m_hooks.syncRegistry() : core::finishedFuture();
        core::whenFinished(registry, this, [this, run](QFuture<void>) { afterBinding(run); });
    });
    return future;
}

void SyncController::afterBinding(const std::shared_ptr<Run> &run)
{
    const core::AccountState account = m_hooks.accountState ? m_hooks.accountState() : core::AccountState{};
    if (auto active = account.activeShop())
        run->activeId = active->id;
    for (const core::ShopEntry &shop : account.shops) {
        if (shop.registered && !shop.sleeping)
            run->shops.append(shop);
    }
    setState(m_state.copyWith(SyncPhase::syncing, std::nullopt, std::optional<QString>()));
    nextShop(run);
}

void SyncController::nextShop(const std::shared_ptr<Run> &run)
{
    // The database opened for the previous shop is closed whatever its outcome.
    run->service.reset();
    if (run->opened) {
        run->opened->close();
        run->opened.reset();
    }
    if (run->next >= run->shops.size()) {
        // A shop left out was not synchronised: the run did not do what it set out to.
        finish(run,
               run->skipped.isEmpty()
                   ? nullptr
                   : std::make_exception_ptr(std::runtime_error(skippedText(run->skipped).toStdString())));
        return;
    }
    const core::ShopEntry shop = run->shops.at(run->next++);
    try {
        AppDatabase *database = nullptr;
        if (run->activeId && shop.id == *run->activeId) {
            // The active shop may have changed since the run noted it ("Mettre en
            // sommeil" does not wait for the run): the open database is then another
            // shop's, and synchronising it as this shop would pull this shop's rows into
            // it, move its cursors and push its waiting rows under this shop's id.
            SyncShopDatabase active = m_hooks.activeDatabase();
            if (active.database && active.dbName != shop.dbName) {
                active.database.reset();
                run->skipped.append(shop.toString());
                nextShop(run);
                return;
            }
            run->activeDatabase = std::move(active.database);
            database = run->activeDatabase.get();
        } else {
            run->opened = m_hooks.openDatabase(shop.dbName);
            database = run->opened.get();
        }
        if (!database)
            throw std::runtime_error("base de données introuvable : " + shop.dbName.toStdString());
        const core::ShopId shopId(shop.id);
        run->service = m_hooks.serviceFor(*database, shop.dbName);
        core::whenFinished(run->service->syncNow(shopId), this, [this, run](QFuture<void> done) {
            // Whatever the outcome, the answers told the backend's time.
            if (run->service) {
                if (const std::optional<qint64> offset = run->service->clockOffsetSeconds())
                    run->clockOffset = offset;
            }
            try {
                done.waitForFinished();
            } catch (...) {
                finish(run, std::current_exception());
                return;
            }
            nextShop(run);
        });
    } catch (...) {
        finish(run, std::current_exception());
    }
}

void SyncController::finish(const std::shared_ptr<Run> &run, std::exception_ptr error)
{
    run->service.reset();
    if (run->opened) {
        run->opened->close();
        run->opened.reset();
    }
    run->activeDatabase.reset();
    if (run->clockOffset)
        setState(m_state.withClockOffset(run->clockOffset));
    if (error) {
        const QString text = errorText(error);
        if (m_hooks.reportError)
            m_hooks.reportError(text);
        else
            writeSyncError(text, m_hooks.now());
        setState(m_state.copyWith(SyncPhase::idle, std::nullopt, std::optional<QString>(text)));
    } else {
        setState(m_state.copyWith(SyncPhase::idle, m_hooks.now(), std::optional<QString>()));
        if (run->activeId && m_hooks.syncPhotos) {
            try {
                // Not waited for, and its failures change nothing.
                m_hooks.syncPhotos(*run->activeId);
            } catch (...) {
            }
        }
    }
    run->promise.finish();
}

void SyncController::setState(SyncStatus state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

} // namespace korvi::data
