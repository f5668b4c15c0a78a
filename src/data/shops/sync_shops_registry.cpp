/*
 * Runs the reconciliation as a chain of callbacks sharing one heap-held Reconciliation.
 * registerNext walks the input shops, registering each awake, unregistered one and continuing from
 * that call's completion callback. listRegistry then fetches the registry, and merged combines it
 * with the walked entries. Each callback captures the shared_ptr, which keeps the state and its
 * promise alive until the last step finishes or fails the promise.
 */
#include "data/shops/sync_shops_registry.h"

#include "core/account/shop_names.h"
#include "core/live/when_finished.h"
#include "data/shops/shops_exception.h"
#include "data/shops/shops_remote.h"

#include <QDebug>
#include <QHash>
#include <QPromise>
#include <memory>
#include <stdexcept>

namespace korvi::data {

namespace {

using core::AccountState;
using core::ShopEntry;

// The state of one run. `passed` grows in step with `input.shops` and holds each entry as the walk
// left it, so its size is the index of the next shop to look at.
struct Reconciliation
{
    Reconciliation(QObject *context_, AccountState input_, ShopsRemote &remote_)
        : context(context_)
        , input(std::move(input_))
        , remote(remote_)
    {
    }

    QObject *context;
    const AccountState input;
    ShopsRemote &remote;
    QList<ShopEntry> passed;
    QPromise<AccountState> promise;
};

using Run = std::shared_ptr<Reconciliation>;

void finish(const Run &run, const AccountState &state)
{
    run->promise.addResult(state);
    run->promise.finish();
}

void fail(const Run &run, std::exception_ptr error)
{
    run->promise.setException(std::move(error));
    run->promise.finish();
}

// The value of a finished future; its error rethrown, and a cancellation as an error.
template<class T>
T valueOf(QFuture<T> done)
{
    done.waitForFinished();
    // A future that finished without a result was cancelled, for instance with its context gone,
    // and result() on it would give no value.
    if (done.resultCount() == 0)
        throw std::runtime_error("the registry call was cancelled");
    return done.result();
}

// Example: device shops [A, B] and registry [B', C] give [B with the name and sleeping flag of B',
// marked registered; C, new, with its derived database name and photo folder; A unchanged].
AccountState merged(const AccountState &working, const QList<RemoteShop> &registry)
{
    QHash<QString, ShopEntry> local;
    for (const ShopEntry &shop : working.shops)
        local.insert(shop.id, shop);

    QList<ShopEntry> shops;
    shops.reserve(working.shops.size() + registry.size());
    for (const RemoteShop &remote : registry) {
        // take removes the entry, so what is left in `local` after the loop is the device's shops
        // that are absent from the registry.
        const std::optional<ShopEntry> known
            = local.contains(remote.id) ? std::optional<ShopEntry>(local.take(remote.id)) : std::nullopt;
        // Only ids new to the device are checked; a known entry is kept whatever its id looks
        // like.
        if (!known && !core::isShopId(remote.id)) {
            qWarning() << "shop registry: an id that is not a UUID is left out";
            continue;
        }
        ShopEntry entry = known
            ? *known
            : ShopEntry{remote.id, {}, core::dbNameForShop(remote.id), core::photoDirForShop(remote.id), false, false};
        entry.name = remote.name;
        entry.sleeping = remote.sleeping;
        entry.registered = true;
        shops.append(entry);
    }
    // Walks `working.shops` rather than the hash so that the device-only shops keep account order.
    for (const ShopEntry &shop : working.shops) {
        if (local.contains(shop.id))
            shops.append(shop);
    }

    AccountState state = working.copyWith({.shops = shops});
    // When activeShop() finds nothing in the merged list, the first merged shop becomes active. An
    // empty list leaves the state as it is.
    if (!state.activeShop() && !shops.isEmpty())
        state = state.copyWith({.activeShopId = shops.first().id});
    return state;
}

void listRegistry(const Run &run)
{
    QFuture<QList<RemoteShop>> listed;
    try {
        // listShops may throw before it returns a future; that fails the run at once rather than
        // waiting on a callback.
        listed = run->remote.listShops();
    } catch (...) {
        fail(run, std::current_exception());
        return;
    }
    core::whenFinished(listed, run->context, [run](QFuture<QList<RemoteShop>> done) {
        QList<RemoteShop> registry;
        try {
            registry = valueOf(done);
        } catch (const ShopsException &error) {
            // The input itself is returned, so any registration or sleep recorded during the walk
            // is absent from the result too.
            qInfo() << "shop registry not listed, the account stays as it was:" << error.what();
            finish(run, run->input);
            return;
        } catch (...) {
            fail(run, std::current_exception());
            return;
        }
        // The walked entries replace the input's shops before merging, so the flags set during
        // registration reach the merge.
        finish(run, merged(run->input.copyWith({.shops = run->passed}), registry));
    });
}

void registerNext(const Run &run)
{
    const QList<ShopEntry> &shops = run->input.shops;
    // Skips past registered or sleeping shops, copying them unchanged, until it reaches one to
    // register or the end.
    while (run->passed.size() < shops.size()
           && (shops[run->passed.size()].registered || shops[run->passed.size()].sleeping))
        run->passed.append(shops[run->passed.size()]);
    // Every shop has been walked, so the registry is listed next.
    if (run->passed.size() == shops.size()) {
        listRegistry(run);
        return;
    }

    // Copied by value, since the callback that uses it runs after this call has returned.
    const ShopEntry shop = shops[run->passed.size()];
    QFuture<RemoteShop> created;
    try {
        created = run->remote.createShop(shop.id, shop.name);
    } catch (...) {
        fail(run, std::current_exception());
        return;
    }
    core::whenFinished(created, run->context, [run, shop](QFuture<RemoteShop> done) {
        // On an unheard failure the entry keeps its input flags, awake and unregistered, and the
        // walk still moves on to the next shop.
        ShopEntry entry = shop;
        try {
            valueOf(done);
            entry.registered = true;
            entry.sleeping = false;
        } catch (const ShopsException &error) {
            // Only a refusal puts the shop to sleep; unheard, it is offered again next time.
            if (error.refused())
                entry.sleeping = true;
        } catch (...) {
            fail(run, std::current_exception());
            return;
        }
        // Appending advances the walk by one; the next step then runs from inside this callback.
        run->passed.append(entry);
        registerNext(run);
    });
}

} // namespace

QFuture<AccountState> syncShopsRegistry(QObject *context, const AccountState &state, ShopsRemote &remote)
{
    // The future is taken before the walk starts because registerNext can settle the promise
    // synchronously, for instance when listShops or createShop throws.
    auto run = std::make_shared<Reconciliation>(context, state, remote);
    run->promise.start();
    QFuture<AccountState> result = run->promise.future();
    registerNext(run);
    return result;
}

} // namespace korvi::data
