#pragma once

#include "core/account/account_state.h"
#include "data/sync/sync_run_gate.h"
#include "data/sync/sync_status.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace korvi::data {

class AppDatabase;
class CloudAuthService;
class SyncService;

// The active shop's database as a run takes it, with the name of the shop database it
// was opened as: the name tells whose file it is (its owner record goes by that name),
// so a run can tell when the active shop changed under it.
struct SyncShopDatabase
{
    std::shared_ptr<AppDatabase> database;
    QString dbName;
};

// What a synchronisation run needs of the rest of the program.
struct SyncControllerHooks
{
    // Binds the device account to the signed-in cloud user; fails only when an account
    // file cannot be written. None: nothing to bind.
    std::function<QFuture<void>(const QString &userId)> bindAccount;
    // Registers local shops in the cloud registry and merges its list; reports no errors.
    std::function<QFuture<void>()> syncRegistry;
    std::function<core::AccountState()> accountState;
    // The open database of the active shop at the moment of the call, with its name. The
    // run keeps it while it uses it, so a shop switch during the run cannot close it
    // under the run.
    std::function<SyncShopDatabase()> activeDatabase;
    // Opens another shop's database for the run; the run closes it afterwards.
    std::function<std::unique_ptr<AppDatabase>(const QString &dbName)> openDatabase;
    std::function<std::unique_ptr<SyncService>(AppDatabase &database, const QString &dbName)> serviceFor;
    // The photos of the active shop after a good run; its errors are ignored. None: no
    // photo folder is known.
    std::function<QFuture<void>(const QString &shopId)> syncPhotos;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Where failures are reported ("KORVI_SYNC_ERROR: " lines).
    std::function<void(const QString &text)> reportError;
};

// Decides when the device synchronises and runs each synchronisation over all of the
// account's shops. A run is requested once right after creation, every
// kIntervalMs, when the program comes back to the foreground and when a connection
// appears; only one run happens at a time and a request during a run joins it.
//
// A run notes the awake shops and the active one when it starts, and takes a shop's
// database only when that shop's turn comes. A shop that was active when noted but whose
// database is no longer the open one at its turn (put to sleep, left for another shop) is
// left out of the run rather than synchronised into the other shop's file; the other
// shops still go, and the run ends with an error naming it, not as a success.
class SyncController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 30000;

    SyncController(CloudAuthService &auth, SyncControllerHooks hooks, int intervalMs = kIntervalMs,
                   QObject *parent = nullptr);
    ~SyncController() override;

    const SyncStatus &state() const { return m_state; }

    // Completes when the run it started or joined has ended. A run's outcome is read in
    // state().error (none means success); the future fails only when binding the
    // account to the cloud user failed.
    QFuture<void> syncNow();

public slots:
    // The program's window is active in the foreground again.
    void onResumed();
    // The platform's connectivity changed; `connected` when any connection is present.
    void onConnectivityChanged(bool connected);

signals:
    void stateChanged();

private:
    struct Run;

    QFuture<void> startRun();
    void afterBinding(const std::shared_ptr<Run> &run);
    void nextShop(const std::shared_ptr<Run> &run);
    void finish(const std::shared_ptr<Run> &run, std::exception_ptr error);
    void setState(SyncStatus state);
    // Automatic triggers drop the binding failure that syncNow passes on.
    void request();

    CloudAuthService &m_auth;
    SyncControllerHooks m_hooks;
    SyncRunGate m_gate;
    QTimer m_timer;
    SyncStatus m_state;
};

} // namespace korvi::data
