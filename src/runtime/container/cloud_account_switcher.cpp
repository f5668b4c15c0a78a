/*
 * Runs one cloud-account preparation at a time and resolves which account the device keeps.
 * prepare() queues the runs, and run() reads the active shop's data owner and settings row,
 * treating read failures as absent. resolveCloudAccount then decides the new state and any copy to
 * set aside. After that state is in place, a switch signs the local user out and reruns the
 * first-run check.
 */
#include "runtime/container/cloud_account_switcher.h"

#include "runtime/container/app_container.h"
#include "runtime/container/continue_on.h"
#include "core/account/cloud_account_resolution.h"
#include "core/account/shop_names.h"
#include "core/live/failed_future.h"
#include "core/error/argument_error.h"

#include <QDebug>
#include <QPromise>

namespace korvi::app {

namespace {

using SettingRow = std::optional<data::Setting>;

// A settings read that has already finished with no row, so chainOn in run() still fires when
// there is no active shop.
QFuture<SettingRow> noRow()
{
    QPromise<SettingRow> promise;
    promise.start();
    promise.addResult(std::nullopt);
    promise.finish();
    return promise.future();
}

// A failed read is logged and becomes "no owner", so it never fails the preparation.
std::optional<QString> ownerOf(AppContainer &container, const QString &dbName)
{
    try {
        return container.dataOwnerStoreForDbProvider(dbName)->getOwner();
    } catch (const std::exception &error) {
        qWarning() << "data owner of the active database cannot be read:" << error.what();
        return std::nullopt;
    }
}

} // namespace

CloudAccountSwitcher::CloudAccountSwitcher(AppContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
{
}

QFuture<bool> CloudAccountSwitcher::prepare(const QString &userId)
{
    // A repeat call for the user already in flight gets the same future instead of a second run.
    if (m_inFlight && m_inFlight->userId == userId)
        return m_inFlight->future;
    QFuture<bool> started;
    // The lambda ignores the earlier future, so the new run starts once it ends, whether it
    // succeeded or failed.
    if (m_inFlight)
        started = chainOn(this, m_inFlight->future, [this, userId](QFuture<bool>) { return run(userId); });
    else
        started = run(userId);
    // The ticket lets only the latest call clear m_inFlight: A gets ticket 1, B chained after it
    // gets 2, and A's end leaves B's entry in place.
    const quint64 ticket = ++m_tickets;
    m_inFlight = InFlight{userId, started, ticket};
    core::whenFinished(started, this, [this, ticket](QFuture<bool>) {
        if (m_inFlight && m_inFlight->ticket == ticket)
            m_inFlight.reset();
    });
    return started;
}

QFuture<bool> CloudAccountSwitcher::run(const QString &userId)
{
    if (!core::isShopId(userId)) {
        const core::ArgumentError refused(QStringLiteral("userId"), QStringLiteral("Compte en ligne inconnu."));
        return core::failedFuture<bool>(std::make_exception_ptr(refused));
    }
    const core::AccountState current = m_container.accountControllerProvider().state();
    const std::optional<core::ShopEntry> active = current.activeShop();
    std::optional<QString> dataOwner;
    // Stays the empty row when there is no active shop.
    QFuture<SettingRow> settings = noRow();
    if (active) {
        dataOwner = ownerOf(m_container, active->dbName);
        try {
            settings = m_container.settingsRepositoryProvider()->get();
        } catch (const std::exception &error) {
            qWarning() << "shop name of the active database cannot be read:" << error.what();
        }
    }

    return chainOn(this, settings, [this, userId, current, dataOwner](QFuture<SettingRow> read) {
        std::optional<QString> shopName;
        try {
            if (const SettingRow row = read.result())
                shopName = row->shopName;
        } catch (const std::exception &error) {
            qWarning() << "shop name of the active database cannot be read:" << error.what();
        }
        const core::AccountState saved = m_container.accountStoreProvider().readForOwner(userId);
        const core::CloudAccountResolution resolution
            = core::resolveCloudAccount(dataOwner, current, shopName, userId, saved);
        // The copy is set aside only when both the owner id and its state are given.
        if (resolution.asideOwnerId && resolution.asideState)
            m_container.accountStoreProvider().writeForOwner(*resolution.asideOwnerId, *resolution.asideState);
        // The controller points the photo folder at the new active shop when its
        // database changes.
        const QFuture<void> replaced = m_container.accountControllerProvider().replaceForCloudAccount(resolution.state);
        return continueOn(this, replaced, [this, switched = resolution.switched](QFuture<void> done) {
            // Rethrows a failed replacement, so the logout and the first-run check are skipped and
            // the error reaches the caller.
            done.waitForFinished();
            if (switched) {
                m_container.authControllerProvider().logout();
                m_container.firstRunProvider()->invalidate();
            }
            return switched;
        });
    });
}

} // namespace korvi::app
