/*
 * Implements the account controller's operations around one private path. Each operation builds
 * the next AccountState from a copy of m_state and hands it to save(). save() sets the state,
 * which tells listeners, writes it to the store, and points the photo folder at the active shop
 * when the active database name changed. Operations that finish at once wrap save() in settledNow,
 * so a throwing write becomes a failed future instead of an exception out of the call.
 * syncRegistry and createShop wait on other work through continueOn, and check again once it ends
 * that the account is still the one they started from.
 */
#include "runtime/container/account_controller.h"

#include "runtime/container/continue_on.h"
#include "core/account/shop_names.h"
#include "data/account/account_store.h"
#include "data/local/app_database.h"
#include "data/photo/photo_paths.h"
#include "core/live/failed_future.h"
#include "core/error/argument_error.h"
#include "data/shops/prepare_new_shop_database.h"
#include "data/shops/sync_shops_registry.h"

#include <QDebug>
#include <QPromise>
#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace korvi::app {

namespace {

using core::AccountState;
using core::ShopEntry;

// A future that already holds what `fn` returns or throws.
template<class F>
auto settledNow(F fn) -> QFuture<std::invoke_result_t<F &>>
{
    using T = std::invoke_result_t<F &>;
    // Started, settled and finished before it is returned, so the caller always gets a future that
    // is already finished; fn runs on the calling thread.
    QPromise<T> promise;
    promise.start();
    try {
        if constexpr (std::is_void_v<T>)
            fn();
        else
            promise.addResult(fn());
    } catch (...) {
        // Any exception is stored, not only std::exception; waiting on or reading the future
        // rethrows it.
        promise.setException(std::current_exception());
    }
    promise.finish();
    return promise.future();
}

QFuture<void> doneNow()
{
    return settledNow([] {});
}

std::logic_error notBound()
{
    return std::logic_error("Connectez-vous à votre compte en ligne pour ajouter une boutique.");
}

// nullopt when no shop is active, so a first active shop counts as a change of database in save().
std::optional<QString> activeDbName(const AccountState &state)
{
    const std::optional<ShopEntry> active = state.activeShop();
    return active ? std::optional<QString>(active->dbName) : std::nullopt;
}

} // namespace

AccountController::AccountController(data::AccountStore &store, data::ShopsRemote &shops, DatabaseOpener openDatabase,
                                     QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_shops(shops)
    , m_openDatabase(std::move(openDatabase))
{
}

void AccountController::setState(const AccountState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void AccountController::save(const AccountState &state)
{
    // Read before setState replaces m_state; comparing against it tells whether the active
    // database changed.
    const std::optional<QString> before = activeDbName(m_state);
    setState(state);
    m_store.write(state);
    const std::optional<ShopEntry> active = state.activeShop();
    // A rename keeps the database name, so the photo folder stays where it is.
    if (active && active->dbName != before) {
        try {
            data::PhotoPaths::useShop(active->photoDir);
        } catch (const std::exception &error) {
            // The account is saved; only the photos of this shop stay out of reach.
            qWarning() << "photo folder of the active shop refused:" << error.what();
        }
    }
}

QFuture<void> AccountController::saved(const AccountState &state)
{
    // Capturing state by reference holds only because settledNow runs the lambda before it
    // returns.
    return settledNow([this, &state] { save(state); });
}

QFuture<void> AccountController::switchTo(const QString &shopId)
{
    const bool known = std::any_of(m_state.shops.cbegin(), m_state.shops.cend(),
                                   [&shopId](const ShopEntry &shop) { return shop.id == shopId; });
    if (!known || m_state.activeShopId == shopId)
        return doneNow();
    return saved(m_state.copyWith({.activeShopId = shopId}));
}

QFuture<void> AccountController::rename(const QString &shopId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return doneNow();
    // An id not in the list, or a name equal once trimmed (for example "  Épicerie " over
    // "Épicerie"), leaves next equal to m_state, so nothing is written.
    QList<ShopEntry> shops = m_state.shops;
    for (ShopEntry &shop : shops) {
        if (shop.id == shopId)
            shop.name = trimmed;
    }
    const AccountState next = m_state.copyWith({.shops = shops});
    return next == m_state ? doneNow() : saved(next);
}

QFuture<void> AccountController::setSleeping(const QString &shopId, bool sleeping)
{
    QList<ShopEntry> shops = m_state.shops;
    for (ShopEntry &shop : shops) {
        if (shop.id == shopId)
            shop.sleeping = sleeping;
    }
    AccountState next = m_state.copyWith({.shops = shops});
    const QList<ShopEntry> awake = next.awakeShops();
    // With shops A and B where B already sleeps, putting A to sleep leaves awake empty and returns
    // without any change.
    if (awake.isEmpty())
        return doneNow();
    const std::optional<ShopEntry> active = next.activeShop();
    // With A active and B awake, sleeping A leaves awake as [B], so B becomes active; an active id
    // that names no shop also falls to the first awake one.
    if (!active || active->sleeping)
        next = next.copyWith({.activeShopId = awake.first().id});
    return next == m_state ? doneNow() : saved(next);
}

QFuture<void> AccountController::replaceForCloudAccount(const AccountState &state)
{
    return state == m_state ? doneNow() : saved(state);
}

QFuture<void> AccountController::syncRegistry()
{
    // The registry is reconciled against this copy, which later also serves as the test that no
    // other operation changed the account meanwhile.
    const AccountState snapshot = m_state;
    QFuture<AccountState> reconciled;
    try {
        // A synchronous throw is logged and treated like a failed reconciliation.
        reconciled = data::syncShopsRegistry(this, snapshot, m_shops);
    } catch (const std::exception &error) {
        qWarning() << "shop registry not reconciled:" << error.what();
        return doneNow();
    }
    return continueOn(this, reconciled, [this, snapshot](QFuture<AccountState> done) {
        try {
            // Rethrows a failed reconciliation into the catch below; a throwing save() is caught
            // there too.
            done.waitForFinished();
            if (done.resultCount() == 0)
                return;
            const AccountState result = done.result();
            // A change made meanwhile (a rename, a switch) wins over the registry.
            if (m_state != snapshot || result == m_state)
                return;
            save(result);
        } catch (const std::exception &error) {
            qWarning() << "shop registry not reconciled:" << error.what();
        }
    });
}

QFuture<ShopEntry> AccountController::createShop(const QString &adminName, const QString &adminPinHash,
                                                 const QString &shopId, const QString &name,
                                                 const std::optional<core::BusinessType> &type)
{
    // Adding a shop requires the account to carry an owner account id.
    if (!m_state.ownerAccountId)
        return core::failedFuture<ShopEntry>(std::make_exception_ptr(notBound()));
    const QString owner = *m_state.ownerAccountId;

    // Appends the entry, unless the account changed hands meanwhile.
    auto append = [this, owner](const ShopEntry &entry) {
        // owner was copied when createShop was called, so this catches an account whose owner
        // changed or was cleared while the database was prepared.
        if (m_state.ownerAccountId != owner)
            throw notBound();
        // Any entry with the same id is dropped before the append, so an existing shop ends up
        // last rather than listed twice.
        QList<ShopEntry> shops;
        for (const ShopEntry &shop : m_state.shops) {
            if (shop.id != entry.id)
                shops.append(shop);
        }
        shops.append(entry);
        save(m_state.copyWith({.shops = shops}));
        return entry;
    };

    const auto existing = std::find_if(m_state.shops.cbegin(), m_state.shops.cend(),
                                       [&shopId](const ShopEntry &shop) { return shop.id == shopId; });
    if (existing != m_state.shops.cend()) {
        const ShopEntry entry = *existing;
        // The references to append and entry hold only because settledNow runs the lambda at once.
        return settledNow([&append, &entry] { return append(entry); });
    }

    // The id of a new shop becomes a file and a folder name.
    if (!core::isShopId(shopId)) {
        const core::ArgumentError refused(QStringLiteral("shopId"),
                                          QStringLiteral("Identifiant de boutique invalide."));
        return core::failedFuture<ShopEntry>(std::make_exception_ptr(refused));
    }
    // The database name and the photo folder are both derived from the id; the two flags start
    // false.
    const ShopEntry entry{shopId, name.trimmed(), core::dbNameForShop(shopId), core::photoDirForShop(shopId),
                          false,  false};
    std::shared_ptr<data::AppDatabase> database;
    QFuture<void> prepared;
    try {
        database = m_openDatabase(entry.dbName);
        prepared = data::prepareNewShopDatabase(*database, adminName, adminPinHash, entry.name, type);
    } catch (...) {
        // A database opened before prepareNewShopDatabase threw is closed before the failure is
        // returned.
        if (database)
            database->close().waitForFinished();
        return core::failedFuture<ShopEntry>(std::current_exception());
    }
    // append, entry and database are copied into the continuation, so the shared database stays
    // alive until it is closed there.
    return continueOn(this, prepared, [append, entry, database](QFuture<void> done) {
        // Closed on both paths; the worker needs nothing of this thread to finish.
        database->close().waitForFinished();
        done.waitForFinished(); // a failed preparation stops here
        // append checks the owner again here, after the wait.
        return append(entry);
    });
}

} // namespace korvi::app
