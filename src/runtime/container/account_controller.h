#pragma once

#include "core/account/account_state.h"
#include "core/catalog/business_type.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace korvi::data {
class AccountStore;
class AppDatabase;
class ShopsRemote;
} // namespace korvi::data

namespace korvi::app {

// Holds the device's account while the program runs: its shops in the user's order and
// which one is active. It starts empty; the account boot sets the loaded account
// (setState, without a write). After that every change goes through the operations
// below, each written to the account store at once: listeners see the new state first,
// then it is written, then, when the active database changed, the photo folder follows
// the active shop. A failed write reaches the operation's future.
//
// The container follows the active shop's database name: a change of it closes the
// open database and opens the other shop's (created when missing), and every entry built
// on it is rebuilt there.
//
// All operations run on the thread of the controller; they interleave only at their
// waits. A write is skipped when the new state equals the current one.
class AccountController : public QObject
{
    Q_OBJECT

public:
    using DatabaseOpener = std::function<std::unique_ptr<data::AppDatabase>(const QString &dbName)>;

    // `store` keeps the account, `shops` is the backend's registry, `openDatabase`
    // opens a shop database by name; all outlive the controller.
    AccountController(data::AccountStore &store, data::ShopsRemote &shops, DatabaseOpener openDatabase,
                      QObject *parent = nullptr);

    const core::AccountState &state() const { return m_state; }
    // Replaces the state without writing it (the account boot); tells the listeners only
    // when it differs.
    void setState(const core::AccountState &state);

    // Makes that shop active; nothing for an id that is not in the account or is already
    // active. Sleeping shops are not refused here: the PIN-checked switch refuses them.
    QFuture<void> switchTo(const QString &shopId);
    // Adds a shop with a new database prepared with the signed-in administrator (same
    // name, same PIN hash), appended to the account, unregistered, not made active; the
    // next registry reconciliation registers it. An id already in the account prepares
    // nothing and moves that entry to the end. Fails, the account staying as it was,
    // when the account is not bound to a cloud account (or its owner changed during the
    // preparation), when a new shop's id is not a UUID, or when the preparation fails;
    // the database is closed in every case.
    QFuture<core::ShopEntry> createShop(const QString &adminName, const QString &adminPinHash, const QString &shopId,
                                        const QString &name, const std::optional<core::BusinessType> &type);
    // Renames a shop with the trimmed name; nothing for a blank name.
    QFuture<void> rename(const QString &shopId, const QString &name);
    // Puts a shop to sleep or wakes it; nothing when it would leave no awake shop. When
    // the active shop falls asleep, the first awake shop becomes active.
    QFuture<void> setSleeping(const QString &shopId, bool sleeping);
    // Reconciles the shops with the backend's registry. Never fails: any error leaves
    // the account as it was, and the result is dropped when the account changed while
    // the registry was asked.
    QFuture<void> syncRegistry();
    // Takes the account that the cloud binding resolved; nothing when it is the same.
    QFuture<void> replaceForCloudAccount(const core::AccountState &state);

signals:
    void stateChanged();

private:
    // Sets, writes and follows with the photo folder; throws when the write fails.
    void save(const core::AccountState &state);
    // save() as an operation's result.
    QFuture<void> saved(const core::AccountState &state);

    data::AccountStore &m_store;
    data::ShopsRemote &m_shops;
    DatabaseOpener m_openDatabase;
    core::AccountState m_state;
};

} // namespace korvi::app
