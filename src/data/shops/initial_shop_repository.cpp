/*
 * Creates a new shop's first settings row and first administrator, both with ids derived from the
 * shop id. It does so only when neither the backend nor the local database shows that the shop
 * already has users or settings. With no remote, create goes straight to the local transaction.
 * With one, it asks the remote for users and then for settings, and runs the same transaction only
 * when both answers are empty, chaining each step through whenFinished and settling one shared
 * promise. The result is the new administrator, or none when the shop already has users or
 * settings.
 */
#include "data/shops/initial_shop_repository.h"

#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/local/app_database.h"
#include "data/local/tables/settings_table.h"
#include "data/repositories/settings/initial_shop_ids.h"
#include "data/repositories/settings/settings_repository.h"
#include "data/repositories/settings/users_repository.h"
#include "data/sync/sync_remote.h"

#include <QPromise>
#include <memory>
#include <stdexcept>

namespace korvi::data {

namespace {

using Created = std::optional<User>;
using CreatedPromise = std::shared_ptr<QPromise<Created>>;

void settle(const CreatedPromise &promise, const QFuture<Created> &done)
{
    try {
        // A failure of the local transaction reaches the caller's future as its exception.
        promise->addResult(core::resultOf(done));
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}

// Asks the backend for the shop's rows of `table`: when it holds any, or cannot be
// asked, the creation ends here (with none, or with the failure); otherwise `next` runs.
template<class Next>
void whenAbsentRemotely(SyncRemote *remote, const QString &table, const QString &shopId, AppDatabase *database,
                        const CreatedPromise &promise, Next next)
{
    // Checked before any request; text that is not a UUID fails with invalid_argument quoting at
    // most 64 characters of it.
    const std::optional<core::ShopId> shop = core::ShopId::parse(shopId);
    if (!shop) {
        promise->setException(std::make_exception_ptr(
            std::invalid_argument("the shop id is not a UUID: " + shopId.left(64).toStdString())));
        promise->finish();
        return;
    }
    core::whenFinished(remote->fetchSince(table, *shop), database,
                       [promise, next = std::move(next)](QFuture<QList<CloudRow>> fetched) {
        try {
            // Any row in the answer ends the creation with none.
            if (!core::resultOf(fetched).isEmpty()) {
                promise->addResult(Created());
                promise->finish();
                return;
            }
        } catch (...) {
            // A failed fetch ends the creation with that failure; later steps never run.
            promise->setException(std::current_exception());
            promise->finish();
            return;
        }
        // Called outside the try, only once the promise has been left untouched.
        next();
    });
}

QFuture<std::optional<User>> createLocally(AppDatabase &database, const QDateTime &now, const QString &adminPin,
                                          const QString &shopId, const QString &shopName)
{
    return database.transaction([adminPin, shopId, shopName, now](SqlConnection &connection) -> Created {
        // Deleted rows count: a shop that once had users or settings is not new.
        if (!UsersTable::select(connection, {}, {}, {}, 1).isEmpty())
            return std::nullopt;
        if (!SettingsTable::select(connection, {}, {}, {}, 1).isEmpty())
            return std::nullopt;
        // Settings are inserted before the administrator in one transaction, so an invalid
        // administrator PIN thrown by newUserRow fails the whole transaction.
        SettingsRepository::initShopIn(connection, shopName, initialSettingsId(shopId), now);
        const UsersCompanion admin = UsersRepository::newUserRow(QStringLiteral("Patron"), adminPin,
                                                                 QStringLiteral("admin"), initialAdminId(shopId),
                                                                 std::nullopt, now);
        return UsersTable::insertReturning(connection, admin);
    });
}

} // namespace

InitialShopRepository::InitialShopRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<std::optional<User>> InitialShopRepository::create(const QString &adminPin, SyncRemote *remote,
                                                           const QString &shopId, const QString &shopName)
{
    if (!remote)
        return createLocally(m_database, m_clock(), adminPin, shopId, shopName);

    auto promise = std::make_shared<QPromise<Created>>();
    promise->start();
    const QFuture<Created> result = promise->future();
    // Copied into locals so the nested [=] lambdas capture these values rather than the
    // repository.
    AppDatabase *database = &m_database;
    // The clock is read only in the last step, so the time stamps are taken when the local work
    // starts, not when create is called.
    const core::Clock clock = m_clock;
    // Each step runs on the database's thread, which is the only one that may post to it.
    whenAbsentRemotely(remote, QStringLiteral("users"), shopId, database, promise, [=] {
        // Settings are asked for only after the users answer came back empty.
        whenAbsentRemotely(remote, QStringLiteral("settings"), shopId, database, promise, [=] {
            core::whenFinished(createLocally(*database, clock(), adminPin, shopId, shopName), database,
                               [promise](QFuture<Created> done) { settle(promise, done); });
        });
    });
    return result;
}

} // namespace korvi::data
