/*
 * Works out the account state at start-up. The saved state and the default database's data owner
 * are read at once. Unless the legacy data was already imported, the default database is opened
 * and its legacy bits are read asynchronously. A continuation on `context` closes that database,
 * passes all the inputs to core::bootstrapAccount, and writes the result back only when it differs
 * from the saved state.
 */
#include "runtime/container/account_boot.h"

#include "runtime/container/continue_on.h"
#include "core/account/bootstrap_account.h"
#include "data/account/account_store.h"
#include "data/account/data_owner_store.h"
#include "data/account/legacy_bits.h"
#include "data/local/app_database.h"
#include "data/repositories/sales/failed_future.h"

#include <QDebug>
#include <QPromise>

namespace korvi::app {

namespace {

// A failure to read the owner is logged and becomes nullopt, so start-up goes on without it.
std::optional<QString> ownerOf(data::DataOwnerStore &store)
{
    try {
        return store.getOwner();
    } catch (const std::exception &error) {
        qWarning() << "data owner of the default database cannot be read:" << error.what();
        return std::nullopt;
    }
}

// A future that is already finished and holds nullopt, so both branches hand continueOn a future.
QFuture<std::optional<QString>> readyName()
{
    QPromise<std::optional<QString>> promise;
    promise.start();
    promise.addResult(std::nullopt);
    promise.finish();
    return promise.future();
}

} // namespace

QFuture<core::AccountState>
bootAccount(QObject *context, data::AccountStore &store, data::DataOwnerStore &defaultOwner,
            std::function<std::unique_ptr<data::AppDatabase>(const QString &dbName)> openDatabase,
            const QString &newShopId)
{
    const core::AccountState saved = store.read();
    const std::optional<QString> owner = ownerOf(defaultOwner);

    std::shared_ptr<data::AppDatabase> legacy;
    QFuture<std::optional<QString>> legacyName;
    // No database is opened here, so `legacy` stays null and the continuation passes legacyRead as
    // false.
    if (saved.legacyImported) {
        legacyName = readyName();
    } else {
        try {
            legacy = openDatabase(QString::fromUtf16(core::kDefaultDbName));
            legacyName = data::readLegacyBits(*legacy);
        } catch (...) {
            legacyName = data::failedFuture<std::optional<QString>>(std::current_exception());
        }
    }

    return continueOn(context, legacyName,
                      [&store, saved, owner, legacy, newShopId](QFuture<std::optional<QString>> done) mutable {
                          bool legacyRead = false;
                          std::optional<QString> shopName;
                          if (legacy) {
                              try {
                                  // result() rethrows the failure held in the future, and that
                                  // failure is logged below.
                                  shopName = done.result();
                                  legacyRead = true;
                              } catch (const std::exception &error) {
                                  qWarning() << "default database cannot be read at start-up:" << error.what();
                              }
                              // Closed before going on, on the path of success and of failure.
                              legacy->close().waitForFinished();
                              legacy.reset();
                          }
                          const core::AccountState state =
                              core::bootstrapAccount(saved, legacyRead, owner, shopName, newShopId);
                          // The state is written only when it changed, which spares a write on an
                          // ordinary start.
                          if (state != saved)
                              store.write(state);
                          return state;
                      });
}

} // namespace korvi::app
