#pragma once

#include "core/account/account_state.h"

#include <QFuture>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace korvi::data {
class AccountStore;
class AppDatabase;
class DataOwnerStore;
} // namespace korvi::data

namespace korvi::app {

// Chooses the device's account at start-up: the stored account, completed by
// bootstrapAccount with the default database's data owner and, until it was taken in
// once, the shop name of the default database "pallimora" (opened with `openDatabase`
// and closed again whatever happens). The account is saved when it differs from the
// stored one; a save that fails fails the future. Continuations run on the thread of
// `context`, while it lives.
QFuture<core::AccountState>
bootAccount(QObject *context, data::AccountStore &store, data::DataOwnerStore &defaultOwner,
            std::function<std::unique_ptr<data::AppDatabase>(const QString &dbName)> openDatabase,
            const QString &newShopId);

} // namespace korvi::app
