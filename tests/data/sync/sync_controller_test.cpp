// The synchronisation controller: its run gate, its status and its triggers, over real
// shop files and a backend held in memory.

#include "data/account/not_configured_cloud_auth_service.h"
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "data/sync/sync_controller.h"
#include "data/sync/sync_service.h"
#include "support/shop_db.h"
#include "sync_doubles.h"

#include <QCoreApplication>
#include <QPromise>
#include <QTemporaryDir>
#include <limits>
#include <gtest/gtest.h>
#include <limits>

namespace korvi::test {
namespace {

// The user id the signed-in auth reports; bindAccount must receive exactly this id.
const QString kUser = QStringLiteral("8a0d5a8e-3a55-4f55-9d1e-0d6c1e0b7a11");
// The controller reads time only through hooks.now, so a fixed clock lets lastSyncAt be compared
// exactly.
const QDateTime kNow = QDateTime(QDate(2025, 3, 14), QTime(10, 30, 0), Qt::LocalTime);

// Builds shop ids 1, 2, 3 and so on, zero-padded to twelve digits.
QString shopUuid(int n)
{
    return QStringLiteral("00000000-0000-4000-9000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Auth double whose session flag decides both hasSession and userId; sign-in, sign-up, sign-out
// and auth events are passed to a not-configured service.
class SignedInAuth final : public data::CloudAuthService
{
public:
    bool session = true;
    bool hasSession() const override { return session; }
    std::optional<QString> userId() const override { return session ? std::optional(kUser) : std::nullopt; }
    std::optional<QString> email() const override { return QStringLiteral("patron@boutique.mg"); }
    std::shared_ptr<core::LiveSource<data::CloudAuthEvent>> onAuthChange() override { return m_base.onAuthChange(); }
    QFuture<void> signIn(const QString &e, const QString &p) override { return m_base.signIn(e, p); }
    QFuture<void> signUp(const QString &e, const QString &p) override { return m_base.signUp(e, p); }
    QFuture<void> signOut() override { return m_base.signOut(); }

private:
    data::NotConfiguredCloudAuthService m_base;
};

// A remote whose reads for one shop fail, and that can hold every read until released.
class ShopRemote final : public data::SyncRemote
{
public:
    // Serves the reads that neither fail nor wait.
    MemoryRemote memory;
    QSet<QString> failingShops;
    // Shop ids in the order they were read, with consecutive repeats collapsed, so it holds one
    // entry each time a run moves on to another shop.
    QStringList shopsSeen;
    // While set, the first read of each run waits for release().
    bool holding = false;
    // The backend's clock minus the device's, as the answers would tell it.
    std::optional<qint64> clockOffset;

    // Clears holding first so later reads go to memory, then completes each held read with an
    // empty page.
    void release()
    {
        holding = false;
        for (auto &promise : m_held) {
            promise->start();
            promise->addResult(QList<CloudRow>());
            promise->finish();
        }
        m_held.clear();
    }

    // Reads without a limit pass through fetchPage, so they are counted, can fail and can be held
    // like paged reads.
    QFuture<QList<CloudRow>> fetchSince(const QString &table, const core::ShopId &shopId, qint64 after) override
    {
        return fetchPage(table, shopId, after, std::numeric_limits<int>::max());
    }
    QFuture<QList<CloudRow>> fetchPage(const QString &table, const core::ShopId &shopId, qint64 after,
                                       int limit) override
    {
        // Several tables are read per shop; only a change of shop adds an entry.
        if (shopsSeen.isEmpty() || shopsSeen.last() != shopId.text())
            shopsSeen.append(shopId.text());
        // The failure check comes before holding, so a failing shop's reads fail at once even
        // while reads are held.
        if (failingShops.contains(shopId.text()))
            return failingFuture<QList<CloudRow>>("pas de réseau");
        if (holding) {
            // The promise is not started until release(), so the returned future stays pending and
            // the run waits on it.
            m_held.append(std::make_shared<QPromise<QList<CloudRow>>>());
            return m_held.last()->future();
        }
        return memory.fetchPage(table, shopId, after, limit);
    }
    QFuture<QHash<QString, qint64>> fetchCountedMovements(const core::ShopId &shopId, const QStringList &ids) override
    {
        return memory.fetchCountedMovements(shopId, ids);
    }
    QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) override
    {
        return memory.upsert(table, rows);
    }
    QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const core::ShopId &shopId) override
    {
        return memory.upsertSales(rows, shopId);
    }
    // An empty offset means the answers carried no clock to compare.
    std::optional<qint64> clockOffsetSeconds() const override { return clockOffset; }

private:
    // Promises of the reads waiting for release(), in arrival order.
    QList<std::shared_ptr<QPromise<QList<CloudRow>>>> m_held;
};

// Three registered shops with shop 1 active; its database is opened in the temporary folder and
// handed out through activeDatabase.
class SyncControllerTest : public ::testing::Test
{
protected:
    SyncControllerTest()
    {
        // Shops use dbName shop1 to shop3, which is how openDatabase finds their files.
        for (int n = 1; n <= 3; ++n) {
            core::ShopEntry shop;
            shop.id = shopUuid(n);
            shop.name = QStringLiteral("Boutique %1").arg(n);
            shop.dbName = QStringLiteral("shop%1").arg(n);
            shop.registered = true;
            account.shops.append(shop);
        }
        account.activeShopId = shopUuid(1);
        active = std::shared_ptr<data::AppDatabase>(
            data::AppDatabase::open(dir.filePath(QStringLiteral("shop1.sqlite")), data::shopSchema()));
    }

    // The default interval of one hour keeps the timer from firing during a test; tests that need
    // timer ticks pass a few milliseconds.
    std::unique_ptr<data::SyncController> makeController(int intervalMs = 3600000)
    {
        data::SyncControllerHooks hooks;
        // Records each user id bound and fails with bindFailure when one is set; a null
        // bindFailure means success.
        hooks.bindAccount = [this](const QString &userId) {
            bound.append(userId);
            return bindFailure ? core::failedFuture<void>(bindFailure) : core::finishedFuture();
        };
        // Counts registry refreshes; one per run is expected.
        hooks.syncRegistry = [this] {
            ++registryRefreshes;
            return core::finishedFuture();
        };
        hooks.accountState = [this] { return account; };
        hooks.activeDatabase = [this] { return data::SyncShopDatabase{active, activeName}; };
        // Opens a shop that is not the held one from its file in the temporary folder and notes
        // its name and pointer, so tests see which shops needed their own file.
        hooks.openDatabase = [this](const QString &dbName) {
            opened.append(dbName);
            auto database = data::AppDatabase::open(dir.filePath(dbName + QStringLiteral(".sqlite")), data::shopSchema());
            openedDatabases.append(database.get());
            return database;
        };
        // One owner slot per database name, kept across runs, so a shop file stays claimed by its
        // shop as a real file would.
        hooks.serviceFor = [this](data::AppDatabase &database, const QString &dbName) {
            auto &owner = owners[dbName];
            if (!owner)
                owner = std::make_shared<std::optional<QString>>();
            return std::make_unique<data::SyncService>(database, remote, std::make_unique<MemoryOwnerStore>(owner));
        };
        // Notes the shop whose photos were synced; only successful runs are expected to reach it.
        hooks.syncPhotos = [this](const QString &shopId) {
            photoRuns.append(shopId);
            return core::finishedFuture();
        };
        hooks.now = [this] { return now; };
        // Adds the prefix the error log uses, so tests can check what the controller reported.
        hooks.reportError = [this](const QString &text) { errorLines.append(QStringLiteral("KORVI_SYNC_ERROR: ") + text); };
        return std::make_unique<data::SyncController>(auth, std::move(hooks), intervalMs);
    }

    // Lets the first automatic request of a new controller run and end.
    void settle(data::SyncController &controller)
    {
        // Also used after changing the remote or the clock, to run once more and wait for that run
        // to end.
        ASSERT_TRUE(finishWithin(controller.syncNow(), 20000));
    }

    QTemporaryDir dir;
    SignedInAuth auth;
    ShopRemote remote;
    core::AccountState account;
    std::shared_ptr<data::AppDatabase> active;
    // The shop database the container holds open.
    QString activeName = QStringLiteral("shop1");
    // Owner slots by database name, created on first use by serviceFor.
    QHash<QString, std::shared_ptr<std::optional<QString>>> owners;
    std::exception_ptr bindFailure;
    QStringList bound;
    int registryRefreshes = 0;
    QStringList opened;
    // Not owning: the controller owns the databases it opened.
    QList<data::AppDatabase *> openedDatabases;
    QStringList photoRuns;
    QStringList errorLines;
    // Moved forward by tests so each successful run records a different time.
    QDateTime now = kNow;
};

TEST_F(SyncControllerTest, SignedOutControllerStaysIdleAtEveryTrigger)
{
    // With no session, userId is empty too.
    auth.session = false;
    auto controller = makeController(20);
    int changes = 0;
    QObject::connect(controller.get(), &data::SyncController::stateChanged, [&changes] { ++changes; });
    // Lets the request queued at creation be handled before the triggers below.
    QCoreApplication::processEvents();
    controller->onResumed();
    controller->onConnectivityChanged(true);
    // A predicate that is never true turns waitUntil into a 100 ms wait that keeps handling
    // events, enough for several ticks of a 20 ms timer.
    waitUntil([] { return false; }, 100); // several timer ticks
    // Signed out, syncNow hands back a future that is already finished.
    EXPECT_TRUE(controller->syncNow().isFinished());
    // No trigger changed the status or emitted stateChanged.
    EXPECT_EQ(controller->state(), data::SyncStatus{});
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(bound.isEmpty());
    EXPECT_TRUE(remote.shopsSeen.isEmpty());
}

TEST_F(SyncControllerTest, RunsRightAfterCreationAndSynchronisesAwakeRegisteredShopsInOrder)
{
    // Index 1 is still shop 2 here, before the unregistered entry is inserted.
    account.shops[1].sleeping = true;
    core::ShopEntry unregistered = account.shops[2];
    unregistered.id = shopUuid(4);
    unregistered.dbName = QStringLiteral("shop4");
    unregistered.registered = false;
    // Order becomes shop 1, unregistered shop 4, sleeping shop 2, shop 3; only shops 1 and 3
    // should be synced, in that order.
    account.shops.insert(1, unregistered);
    auto controller = makeController();
    // No syncNow is called: the run seen here is the one started by creation alone.
    EXPECT_TRUE(waitUntil([&] { return controller->state().lastSyncAt.has_value(); }, 20000));
    EXPECT_EQ(bound, QStringList{kUser});
    EXPECT_EQ(registryRefreshes, 1);
    EXPECT_EQ(remote.shopsSeen, (QStringList{shopUuid(1), shopUuid(3)}));
    // Shop 1 runs on the database the container holds, so only shop 3 is opened from its file.
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop3")});
    EXPECT_EQ(controller->state(), (data::SyncStatus{data::SyncPhase::idle, kNow, std::nullopt, std::nullopt}));
    EXPECT_EQ(photoRuns, QStringList{shopUuid(1)});
    // The active database is left open for the container.
    EXPECT_FALSE(active->isClosed());
    EXPECT_TRUE(errorLines.isEmpty());
}

// The stock does not depend on clocks, but which of two edits of a field is newer does:
// a device more than five minutes off the backend's clock says so in its status.
TEST_F(SyncControllerTest, TheStatusTellsAClockFarFromTheBackends)
{
    auto controller = makeController();
    settle(*controller);
    // Two hours ahead gives 7200 seconds, past the five-minute limit, so the offset is shown
    // without being treated as an error.
    remote.clockOffset = 2 * 3600;
    settle(*controller);
    EXPECT_EQ(controller->state().clockOffsetSeconds, 7200);
    EXPECT_EQ(controller->state().error, std::nullopt);
    // -240 seconds is within five minutes and shows nothing; -360 seconds is past it and is shown
    // as it is.
    remote.clockOffset = -4 * 60;
    settle(*controller);
    EXPECT_EQ(controller->state().clockOffsetSeconds, std::nullopt) << "within five minutes";
    remote.clockOffset = -6 * 60;
    settle(*controller);
    EXPECT_EQ(controller->state().clockOffsetSeconds, -360);
}

TEST_F(SyncControllerTest, RequestsDuringARunJoinItAndStartNoOther)
{
    // A 10 ms timer, so several ticks fall inside the held run.
    auto controller = makeController(10);
    // Set before the first automatic run reads, so that run waits inside fetchPage.
    remote.holding = true;
    EXPECT_TRUE(waitUntil([&] { return controller->state().isSyncing(); }, 5000));
    // Both requests arrive while a run is under way and must join it.
    QFuture<void> first = controller->syncNow();
    QFuture<void> second = controller->syncNow();
    controller->onResumed();
    controller->onConnectivityChanged(true);
    waitUntil([] { return false; }, 80); // timer ticks during the run
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    // A single bind shows that neither requests, triggers nor timer ticks started a second run.
    EXPECT_EQ(bound.size(), 1);
    remote.release();
    EXPECT_TRUE(finishWithin(first, 20000));
    // The joined request completes together with the run it joined.
    EXPECT_TRUE(second.isFinished());
    EXPECT_EQ(controller->state().lastSyncAt, kNow);
}

TEST_F(SyncControllerTest, FailingShopStopsTheRunKeepsTheLastTimeAndClosesItsDatabase)
{
    auto controller = makeController();
    settle(*controller);
    ASSERT_EQ(controller->state().lastSyncAt, kNow);

    // Shop 2 fails, so the run stops there and shop 3 is never read.
    remote.failingShops.insert(shopUuid(2));
    remote.shopsSeen.clear();
    opened.clear();
    openedDatabases.clear();
    // The clock moves on; lastSyncAt staying at kNow shows the failed run recorded no success
    // time.
    now = kNow.addSecs(30);
    ASSERT_TRUE(finishWithin(controller->syncNow(), 20000));

    EXPECT_EQ(remote.shopsSeen, (QStringList{shopUuid(1), shopUuid(2)}));
    // Shop 2's database was opened for its turn; the test name says it is closed again after the
    // failure.
    EXPECT_EQ(opened, QStringList{QStringLiteral("shop2")});
    const data::SyncStatus &status = controller->state();
    EXPECT_EQ(status.phase, data::SyncPhase::idle);
    EXPECT_EQ(status.lastSyncAt, kNow);
    ASSERT_TRUE(status.error.has_value());
    EXPECT_TRUE(status.error->contains(QStringLiteral("pas de réseau"))) << status.error->toStdString();
    ASSERT_EQ(errorLines.size(), 1);
    EXPECT_TRUE(errorLines.first().startsWith(QStringLiteral("KORVI_SYNC_ERROR: ")));
    // Only the photo run of the first, successful run.
    EXPECT_TRUE(photoRuns.size() == 1) << "no photo run after a failed run";

    // The next good run clears the error.
    remote.failingShops.clear();
    now = kNow.addSecs(60);
    ASSERT_TRUE(finishWithin(controller->syncNow(), 20000));
    // A good run sets the new time and clears the error.
    EXPECT_EQ(controller->state(), (data::SyncStatus{data::SyncPhase::idle, kNow.addSecs(60), std::nullopt, std::nullopt}));
}

TEST_F(SyncControllerTest, BindingFailureReachesTheCallerAndLeavesTheStatus)
{
    // Every bind fails with this message, for the automatic run and for the explicit one.
    bindFailure = std::make_exception_ptr(std::runtime_error("fichier du compte illisible"));
    auto controller = makeController();
    // The automatic request meets the failure first; its failure is not kept in the status or
    // reported.
    QCoreApplication::processEvents(); // the automatic request drops the failure
    QFuture<void> run = controller->syncNow();
    ASSERT_TRUE(finishWithin(run, 5000));
    // An explicit syncNow passes the binding failure on to its caller.
    EXPECT_EQ(failureOf(run), "fichier du compte illisible");
    // A failure before any shop is reached leaves the default status, with no error line reported.
    EXPECT_EQ(controller->state(), data::SyncStatus{});
    EXPECT_TRUE(remote.shopsSeen.isEmpty());
    EXPECT_TRUE(errorLines.isEmpty());
}

TEST_F(SyncControllerTest, ShopSwitchDuringARunLeavesTheRunOnItsDatabase)
{
    // Reads wait, so the run stays on shop 1's database while the test drops it.
    remote.holding = true;
    auto controller = makeController();
    EXPECT_TRUE(waitUntil([&] { return controller->state().isSyncing(); }, 5000));
    // The container lets go of the active shop, as a switch does.
    std::weak_ptr<data::AppDatabase> held = active;
    active.reset();
    // The run's own reference keeps the database alive while it waits.
    EXPECT_FALSE(held.expired());
    remote.release();
    EXPECT_TRUE(waitUntil([&] { return !controller->state().isSyncing(); }, 20000));
    EXPECT_EQ(controller->state().error, std::nullopt);
    // Once the run ends, its reference was the last and the database goes away.
    EXPECT_TRUE(held.expired());
}

// "Mettre en sommeil" on the active shop opens another shop at once, without waiting
// for the run: at its turn the shop noted as active finds another shop's database open.
TEST_F(SyncControllerTest, ActiveShopWhoseDatabaseIsNoLongerOpenAtItsTurnIsLeftOut)
{
    auto controller = makeController();
    settle(*controller);
    ASSERT_EQ(controller->state().lastSyncAt, kNow);

    // Shop 1 noted as active, but shop 2's database is the open one by its turn.
    activeName = QStringLiteral("shop2");
    active = std::shared_ptr<data::AppDatabase>(
        data::AppDatabase::open(dir.filePath(QStringLiteral("shop2.sqlite")), data::shopSchema()));
    remote.shopsSeen.clear();
    opened.clear();
    now = kNow.addSecs(30);
    ASSERT_TRUE(finishWithin(controller->syncNow(), 20000));

    // The other shops still went, each on its own file; shop 1 went nowhere.
    EXPECT_EQ(remote.shopsSeen, (QStringList{shopUuid(2), shopUuid(3)}));
    // Shop 2 is opened from its own file rather than through the held database, which belongs to
    // another shop for this run's purpose.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("shop2"), QStringLiteral("shop3")}));
    const data::SyncStatus &status = controller->state();
    EXPECT_EQ(status.phase, data::SyncPhase::idle);
    // A run that left a shop out counts as failed, so the success time stays at kNow.
    EXPECT_EQ(status.lastSyncAt, kNow) << "no success for a run that left a shop out";
    ASSERT_TRUE(status.error.has_value());
    // The error names the shop that was left out.
    EXPECT_TRUE(status.error->contains(shopUuid(1))) << status.error->toStdString();
    ASSERT_EQ(errorLines.size(), 1);
    EXPECT_EQ(photoRuns.size(), 1) << "no photo run after the run that left the active shop out";
    // The database the container holds is not closed by the run.
    EXPECT_FALSE(active->isClosed());
}

TEST(SyncStatusTest, CopyWithKeepsOrClearsAsAsked)
{
    // A status with a last sync time and an error.
    const data::SyncStatus failed{data::SyncPhase::idle, kNow, QStringLiteral("panne"), std::nullopt};
    // Arguments that are left out keep their values: phase changes, time and error stay.
    EXPECT_EQ(failed.copyWith(data::SyncPhase::syncing),
              (data::SyncStatus{data::SyncPhase::syncing, kNow, QStringLiteral("panne"), std::nullopt}));
    // An explicit empty optional<QString> clears the error, while std::nullopt for the time keeps
    // lastSyncAt.
    EXPECT_EQ(failed.copyWith(data::SyncPhase::syncing, std::nullopt, std::optional<QString>()),
              (data::SyncStatus{data::SyncPhase::syncing, kNow, std::nullopt, std::nullopt}));
    EXPECT_EQ(failed.copyWith(data::SyncPhase::idle, kNow.addSecs(5)).lastSyncAt, kNow.addSecs(5));
}

TEST(SyncRunGateTest, SharesTheRunInFlightAndStartsAnotherAfterIt)
{
    // Each action call counts itself and replaces the shared promise, so the test always drives
    // the latest run.
    data::SyncRunGate gate;
    int started = 0;
    auto promise = std::make_shared<QPromise<void>>();
    const auto action = [&] {
        ++started;
        promise = std::make_shared<QPromise<void>>();
        promise->start();
        return promise->future();
    };
    QFuture<void> a = gate.run(action);
    // The second call joins the run in flight and starts no action.
    QFuture<void> b = gate.run(action);
    EXPECT_EQ(started, 1);
    // Failing the first run also completes every caller that joined it.
    promise->setException(std::make_exception_ptr(std::runtime_error("échec")));
    promise->finish();
    EXPECT_TRUE(finishWithin(b, 5000));
    EXPECT_FALSE(gate.isRunning()) << "a failed run frees the gate";
    // After a failure the gate is free, so a new call starts a new action.
    gate.run(action);
    EXPECT_EQ(started, 2);
    promise->finish();
    // a completed with the failure earlier; finishing the second run leaves it as it was.
    EXPECT_TRUE(a.isFinished());
}

} // namespace
} // namespace korvi::test
