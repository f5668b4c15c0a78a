#pragma once

#include "core/account/account_state.h"

#include <QString>
#include <optional>

namespace korvi::core {

// Which device account to use once a cloud user is signed in, and what to set aside.
struct CloudAccountResolution
{
    // The account the device uses from now on.
    AccountState state;
    // The owner under whose copy `asideState` is kept, when an account is set aside.
    std::optional<QString> asideOwnerId;
    std::optional<AccountState> asideState;
    // The device changed cloud account: the local user must sign in again.
    bool switched = false;

    friend bool operator==(const CloudAccountResolution &, const CloudAccountResolution &) = default;
};

// A new account of the cloud user: one awake, registered shop under the user's id, on
// the database dbNameForShop(userId) and the folder photoDirForShop(userId), active; the
// first synchronisation fills its empty database.
AccountState freshCloudAccount(const QString &userId);

// The account of a device that becomes the user's: a one-shop account whose shop is not
// yet the user's registered shop gets re-keyed to the user's id (registered, active,
// owned by the user), keeping its database and photos. Any other account is returned
// as it is.
AccountState adoptCloudAccount(const AccountState &current, const QString &userId);

// Decides the account of the signed-in cloud user `userId`.
//
// `dataOwner` is the owner recorded for the active shop's database, `shopName` the
// shop name of the active database's settings, `saved` the copy kept for the user (the
// empty account when there is none). The device account `current` conflicts with the
// user when it belongs to another owner, when it has no owner while the database has
// one, or when the database belongs to another shop than the active one. Without a
// conflict the account is adopted (a fresh one when it has no shops). With one, the
// device account (or, when it had no owner, the active database as a one-shop account
// of its owner) is set aside, and the user's copy is used when it is the user's, has
// shops and does not hold the database of another owner; otherwise a fresh account.
CloudAccountResolution resolveCloudAccount(const std::optional<QString> &dataOwner, const AccountState &current,
                                           const std::optional<QString> &shopName, const QString &userId,
                                           const AccountState &saved);

} // namespace korvi::core
