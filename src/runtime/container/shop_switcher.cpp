/*
 * Runs a PIN-checked shop switch as a chain of asynchronous steps sharing one Attempt: the PIN is
 * checked in the open shop, then against the target's administrators, then the switch waits out
 * any synchronisation run, switches, and checks the PIN once more in the new shop. Each step reads
 * the container again and ends through settle() or fail(), which close any database the attempt
 * opened before finishing its promise. Wrong codes feed a backoff kept in the switcher. A second
 * chain, driven by a Propagation, resets every administrator's PIN shop by shop and collects the
 * shops that failed.
 */
#include "runtime/container/shop_switcher.h"

#include "runtime/container/app_container.h"
#include "core/live/when_finished.h"
#include "core/security/pin_hasher.h"
#include "data/local/app_database.h"
#include "data/repositories/settings/users_repository.h"
#include "data/sync/sync_controller.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPromise>
#include <QTimer>
#include <algorithm>

namespace korvi::app {

namespace {

// The role text that marks an administrator, compared exactly in every check below.
const QString kAdminRole = QStringLiteral("admin");

// Looks the shop up by id in the account's list and returns a copy, or nullopt when no shop has
// that id.
std::optional<core::ShopEntry> shopById(const core::AccountState &account, const QString &id)
{
    for (const core::ShopEntry &shop : account.shops) {
        if (shop.id == id)
            return shop;
    }
    return std::nullopt;
}

qint64 steadyNowMs()
{
    // Started at the first call, so its values only make sense as differences.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

// The state of one switch, shared by the callbacks of every step through their captures.
struct ShopSwitcher::Attempt
{
    QPromise<ShopSwitchOutcome> promise;
    QString shopId;
    QString pin;
    QString dbName;
    QString userId;
    // Weak, so a pending attempt never keeps its starting scope alive; comparing it with the
    // container's current scope detects a switch made meanwhile.
    std::weak_ptr<ShopScope> scope;
    // The target's database when the attempt opened it, with a repository over it.
    std::shared_ptr<data::AppDatabase> opened;
    std::shared_ptr<data::UsersRepository> targetUsers;
    std::optional<data::User> targetAdmin;
};

// The state of one PIN propagation: the shops to visit, copied at the start, the index of the next
// one, and the names of those that failed.
struct ShopSwitcher::Propagation
{
    QPromise<QStringList> promise;
    QString pin;
    QString activeId;
    QList<core::ShopEntry> shops;
    qsizetype next = 0;
    QStringList failed;
};

ShopSwitcher::ShopSwitcher(AppContainer &container, Options options, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_options(std::move(options))
{
    if (!m_options.steadyMs)
        m_options.steadyMs = &steadyNowMs;
    if (!m_options.syncing) {
        // The synchronisation controller is looked up at each call and never made here; until it
        // exists, no run is counted.
        m_options.syncing = [&container] {
            const data::SyncController *sync = container.madeProcessEntry<data::SyncController>();
            return sync && sync->state().isSyncing();
        };
    }
}

int ShopSwitcher::secondsBeforeNextAttempt() const
{
    const qint64 left = m_blockedUntilMs - m_options.steadyMs();
    // Rounds up to whole seconds: 1500 ms left gives (1500 + 999) / 1000 = 2, and 1 ms left gives
    // 1.
    return left > 0 ? int((left + 999) / 1000) : 0;
}

void ShopSwitcher::wrongCode()
{
    ++m_wrongCodes;
    // The first four wrong codes in a row cost nothing.
    if (m_wrongCodes < kFreeAttempts)
        return;
    // 30 s after the fifth wrong code, then twice as long after each next one.
    const int doublings = std::min(m_wrongCodes - kFreeAttempts, 10);
    // The shift is capped at 10 and the result at kMaxWaitSeconds: codes 5 to 9 wait 30, 60, 120,
    // 240 and 480 s, and the tenth would get 960 s, cut to 900.
    const qint64 waitSeconds = std::min<qint64>(qint64(kFirstWaitSeconds) << doublings, kMaxWaitSeconds);
    m_blockedUntilMs = m_options.steadyMs() + waitSeconds * 1000;
}

QFuture<ShopSwitchOutcome> ShopSwitcher::switchWithPin(const QString &shopId, const QString &pin)
{
    auto attempt = std::make_shared<Attempt>();
    attempt->promise.start();
    attempt->shopId = shopId;
    attempt->pin = pin;
    QFuture<ShopSwitchOutcome> future = attempt->promise.future();

    // A blocked attempt is answered at once, without checking the code or counting it as wrong.
    if (const int wait = secondsBeforeNextAttempt(); wait > 0) {
        attempt->promise.addResult(ShopSwitchOutcome{ShopSwitchResult::tooManyAttempts, wait});
        attempt->promise.finish();
        return future;
    }
    const std::optional<core::ShopEntry> target = shopById(m_container.accountControllerProvider().state(), shopId);
    const std::optional<data::User> &user = m_container.authControllerProvider().state().user;
    // An unknown or sleeping target, or no signed-in administrator, is refused without touching
    // the wrong-code count.
    if (!target || target->sleeping || !user || user->role != kAdminRole) {
        settle(attempt, ShopSwitchResult::refused);
        return future;
    }
    attempt->dbName = target->dbName;
    attempt->userId = user->id;
    // A snapshot of the current scope that the later steps compare against.
    attempt->scope = m_container.shopScope();
    checkCurrentPin(attempt);
    return future;
}

void ShopSwitcher::checkCurrentPin(const std::shared_ptr<Attempt> &attempt)
{
    QFuture<std::optional<data::User>> checked;
    try {
        // Asks the open shop's repository whether the PIN belongs to the signed-in user; a throw
        // while starting the query fails the attempt just like an error in its result.
        checked = m_container.usersRepositoryProvider()->verifyPin(attempt->userId, attempt->pin);
    } catch (...) {
        fail(attempt, std::current_exception());
        return;
    }
    core::whenFinished(checked, this, [this, attempt](QFuture<std::optional<data::User>> done) {
        std::optional<data::User> admin;
        try {
            admin = done.result();
        } catch (...) {
            fail(attempt, std::current_exception());
            return;
        }
        // A PIN that is not the signed-in administrator's counts as a wrong code.
        if (!admin || admin->role != kAdminRole) {
            wrongCode();
            settle(attempt, ShopSwitchResult::refused);
            return;
        }
        // If the active shop changed while the check ran, the attempt is refused without counting
        // a wrong code.
        if (attempt->scope.lock() != m_container.shopScope()) {
            settle(attempt, ShopSwitchResult::refused);
            return;
        }
        readTarget(attempt);
    });
}

void ShopSwitcher::readTarget(const std::shared_ptr<Attempt> &attempt)
{
    QFuture<QList<data::User>> read;
    try {
        // When the target is the open shop, its repository is reused; otherwise the target's file
        // is opened only for this read and is owned by the attempt.
        if (attempt->dbName == m_container.activeDbNameProvider()) {
            attempt->targetUsers = m_container.usersRepositoryProvider();
        } else {
            attempt->opened = std::shared_ptr<data::AppDatabase>(m_container.databaseOpenerProvider()(attempt->dbName));
            attempt->targetUsers = std::make_shared<data::UsersRepository>(*attempt->opened, m_container.clockProvider());
        }
        read = attempt->targetUsers->getActiveUsers();
    } catch (...) {
        fail(attempt, std::current_exception());
        return;
    }
    core::whenFinished(read, this, [this, attempt](QFuture<QList<data::User>> done) {
        QList<data::User> users;
        try {
            users = done.result();
        } catch (...) {
            fail(attempt, std::current_exception());
            return;
        }
        // The PIN is tried against every active administrator of the target; no match, or more
        // than one, refuses and counts a wrong code, so the PIN must name exactly one user.
        QList<data::User> matching;
        for (const data::User &candidate : users) {
            if (candidate.role == kAdminRole && core::PinHasher::verify(attempt->pin, candidate.pinHash))
                matching.append(candidate);
        }
        if (matching.size() != 1) {
            wrongCode();
            settle(attempt, ShopSwitchResult::refused);
            return;
        }
        attempt->targetAdmin = matching.first();
        afterTargetRead(attempt);
    });
}

void ShopSwitcher::afterTargetRead(const std::shared_ptr<Attempt> &attempt)
{
    // The repository goes before its database is closed, and the close is waited for so the file
    // is free before the switch; an attempt on the open shop has nothing to close.
    attempt->targetUsers.reset();
    if (attempt->opened) {
        attempt->opened->close().waitForFinished();
        attempt->opened.reset();
    }
    // The time the sync wait gives up is counted from this moment, not from each poll.
    waitForSync(attempt, m_options.steadyMs());
}

void ShopSwitcher::waitForSync(const std::shared_ptr<Attempt> &attempt, qint64 since)
{
    // Checked before every poll, so a sign-out or another switch during the wait stops the
    // attempt.
    if (!stillValid(*attempt)) {
        settle(attempt, ShopSwitchResult::refused);
        return;
    }
    // A run keeps the open database for itself; switching now would leave the till on
    // a shop whose data is still being merged, so the switch waits for the run's end.
    if (m_options.syncing()) {
        // With the default 20000 ms and a poll every 100 ms, the switch tries about 200 times
        // before it answers syncInProgress.
        if (m_options.steadyMs() - since >= m_options.syncWaitMs) {
            settle(attempt, ShopSwitchResult::syncInProgress);
            return;
        }
        QTimer::singleShot(100, this, [this, attempt, since] { waitForSync(attempt, since); });
        return;
    }
    switchNow(attempt);
}

bool ShopSwitcher::stillValid(const Attempt &attempt) const
{
    if (attempt.scope.lock() != m_container.shopScope())
        return false;
    const std::optional<data::User> &user = m_container.authControllerProvider().state().user;
    if (!user || user->id != attempt.userId)
        return false;
    const std::optional<core::ShopEntry> target =
        shopById(m_container.accountControllerProvider().state(), attempt.shopId);
    return target && !target->sleeping && target->dbName == attempt.dbName;
}

void ShopSwitcher::switchNow(const std::shared_ptr<Attempt> &attempt)
{
    QFuture<void> switched;
    AuthController &auth = m_container.authControllerProvider();
    // The administrator whose PIN was just checked in the target's file stays signed in
    // across the change of shop, so that the screens never see the shop left's user
    // in the new shop, nor a signed-out moment.
    auth.handOver(attempt->dbName, *attempt->targetAdmin);
    // dropHandOver runs once switchTo has returned or thrown, not when the switch itself has
    // finished.
    try {
        switched = m_container.accountControllerProvider().switchTo(attempt->shopId);
    } catch (...) {
        auth.dropHandOver();
        fail(attempt, std::current_exception());
        return;
    }
    auth.dropHandOver();
    core::whenFinished(switched, this, [this, attempt](QFuture<void> done) {
        QFuture<std::optional<data::User>> checked;
        try {
            // Rethrows an error of the switch, so it reaches the attempt's future through fail().
            done.waitForFinished();
            // The repository of the database now open, the target shop's.
            checked = m_container.usersRepositoryProvider()->verifyPin(attempt->targetAdmin->id, attempt->pin);
        } catch (...) {
            fail(attempt, std::current_exception());
            return;
        }
        core::whenFinished(checked, this, [this, attempt](QFuture<std::optional<data::User>> verified) {
            std::optional<data::User> admin;
            try {
                admin = verified.result();
            } catch (...) {
                // An error in the second check signs out and leaves the new shop active with no
                // user.
                m_container.authControllerProvider().logout();
                fail(attempt, std::current_exception());
                return;
            }
            if (!admin || admin->role != kAdminRole) {
                // The new shop stays active; its PIN sign-in follows.
                m_container.authControllerProvider().logout();
                settle(attempt, ShopSwitchResult::refused);
                return;
            }
            // On success, the user read back from the new shop is signed in and the wrong-code
            // count and block are cleared.
            m_container.authControllerProvider().setUser(*admin);
            m_wrongCodes = 0;
            m_blockedUntilMs = 0;
            settle(attempt, ShopSwitchResult::switched);
        });
    });
}

void ShopSwitcher::settle(const std::shared_ptr<Attempt> &attempt, ShopSwitchResult result)
{
    attempt->targetUsers.reset();
    if (attempt->opened) {
        attempt->opened->close().waitForFinished();
        attempt->opened.reset();
    }
    // Every normal end comes here after the cleanup, so the outcome never carries a wait time.
    attempt->promise.addResult(ShopSwitchOutcome{result, 0});
    attempt->promise.finish();
}

void ShopSwitcher::fail(const std::shared_ptr<Attempt> &attempt, std::exception_ptr error)
{
    // The target's database is closed before the failure is passed on.
    attempt->targetUsers.reset();
    if (attempt->opened) {
        attempt->opened->close().waitForFinished();
        attempt->opened.reset();
    }
    // The error reaches whoever holds the attempt's future, after the target's database has been
    // closed.
    attempt->promise.setException(error);
    attempt->promise.finish();
}

// ---- One administrator PIN for every shop -------------------------------------------

QFuture<QStringList> ShopSwitcher::propagateAdminPin(const QString &pin)
{
    // The account is copied now, so a shop added or removed later does not change this run.
    auto propagation = std::make_shared<Propagation>();
    propagation->promise.start();
    propagation->pin = pin;
    const core::AccountState &account = m_container.accountControllerProvider().state();
    propagation->activeId = account.activeShopId.value_or(QString());
    propagation->shops = account.shops;
    if (propagation->shops.isEmpty()) {
        // No account yet: the open database is the only shop.
        propagation->shops.append(core::ShopEntry{QString(), QString(), m_container.activeDbNameProvider(),
                                                  QString(), false, false});
    }
    QFuture<QStringList> future = propagation->promise.future();
    nextShop(propagation);
    return future;
}

void ShopSwitcher::nextShop(const std::shared_ptr<Propagation> &propagation)
{
    // All shops have been visited: the result is the list of failed names, empty when every shop
    // took the PIN.
    if (propagation->next >= propagation->shops.size()) {
        propagation->promise.addResult(propagation->failed);
        propagation->promise.finish();
        return;
    }
    // Shops are taken in account order, and the index moves on before any work, so every path
    // continues with the next shop.
    const core::ShopEntry shop = propagation->shops.at(propagation->next++);
    // The active shop uses the open repository; with no account, the added entry's empty id equals
    // the empty active id, so the open database is used.
    const bool active = shop.id == propagation->activeId;
    std::shared_ptr<data::AppDatabase> opened;
    std::shared_ptr<data::UsersRepository> users;
    // Closes what this shop opened, then notes a failure and goes on with the next shop.
    auto done = [this, propagation, shop](std::shared_ptr<data::AppDatabase> database, bool ok) {
        if (database)
            database->close().waitForFinished();
        if (!ok)
            propagation->failed.append(shop.name.trimmed().isEmpty() ? shop.dbName : shop.name);
        nextShop(propagation);
    };
    try {
        if (active) {
            users = m_container.usersRepositoryProvider();
        } else {
            opened = std::shared_ptr<data::AppDatabase>(m_container.databaseOpenerProvider()(shop.dbName));
            users = std::make_shared<data::UsersRepository>(*opened, m_container.clockProvider());
        }
        const QFuture<QList<data::User>> read = users->getActiveUsers();
        // The repository and the opened database are captured so that they live until the reads
        // and writes have ended.
        core::whenFinished(read, this, [this, propagation, users, opened, done](QFuture<QList<data::User>> ended) {
            QList<data::User> admins;
            try {
                for (const data::User &user : ended.result()) {
                    if (user.role == kAdminRole)
                        admins.append(user);
                }
            } catch (const std::exception &error) {
                qWarning() << "administrator PIN not changed in a shop:" << error.what();
                done(opened, false);
                return;
            }
            // Counts outstanding writes across their callbacks; the last one to end calls done
            // exactly once, with whether every write worked.
            auto remaining = std::make_shared<int>(int(admins.size()));
            auto ok = std::make_shared<bool>(true);
            // A shop with no active administrator counts as done, not as failed.
            if (admins.isEmpty()) {
                done(opened, true);
                return;
            }
            for (const data::User &admin : admins) {
                QFuture<qint64> written;
                try {
                    written = users->resetPin(admin.id, propagation->pin);
                } catch (...) {
                    *ok = false;
                    // A write that cannot even start counts as ended and failed.
                    if (--*remaining == 0)
                        done(opened, false);
                    continue;
                }
                core::whenFinished(written, this, [remaining, ok, opened, users, done](QFuture<qint64> result) {
                    try {
                        result.waitForFinished();
                    } catch (const std::exception &error) {
                        qWarning() << "administrator PIN not changed in a shop:" << error.what();
                        *ok = false;
                    }
                    if (--*remaining == 0)
                        done(opened, *ok);
                });
            }
        });
    } catch (const std::exception &error) {
        qWarning() << "administrator PIN not changed in a shop:" << error.what();
        // Opening the file or starting the read threw: the shop fails, and whatever was opened is
        // closed.
        done(opened, false);
    }
}

ShopSwitcher &shopSwitcherProvider(AppContainer &container)
{
    // Made once by the container, with the default options.
    return container.processEntry<ShopSwitcher>([](AppContainer &c) { return std::make_unique<ShopSwitcher>(c); });
}

} // namespace korvi::app
