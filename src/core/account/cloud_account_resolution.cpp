/*
 * Decides which device account a signed-in cloud user gets. resolveCloudAccount tests the device
 * account against the user id and the owner recorded for the database. Without a conflict it
 * adopts the account through adoptCloudAccount, or builds a new one with freshCloudAccount when
 * there are no shops. With a conflict it sets an account aside and falls back to the user's saved
 * copy or a fresh account. The two helpers in the anonymous namespace build the set-aside account
 * and vet the saved copy; every function takes account values and returns new ones.
 */
#include "core/account/cloud_account_resolution.h"

#include "core/account/shop_names.h"

#include <algorithm>

namespace korvi::core {

namespace {

// The active database as a one-shop account of the owner recorded for it.
AccountState databaseOfItsOwner(const QString &dataOwner, const ShopEntry &active,
                                const std::optional<QString> &shopName)
{
    // A missing or blank settings name falls back to the active shop's own name.
    const QString trimmed = shopName ? shopName->trimmed() : QString();
    // The shop takes the data owner's id but keeps the active database and photo folder, so what
    // is set aside is that owner's data.
    const ShopEntry shop{dataOwner, trimmed.isEmpty() ? active.name : trimmed, active.dbName, active.photoDir, false,
                         true};
    return AccountState{dataOwner, {shop}, dataOwner, true};
}

// The user's copy may list the active database only when that database is the user's.
bool holdsAnotherOwnersDatabase(const AccountState &saved, const std::optional<QString> &dataOwner,
                                const std::optional<ShopEntry> &active, const QString &userId)
{
    // With no recorded owner, an owner equal to the user, or no active shop, there is no foreign
    // database to look for.
    if (!dataOwner || *dataOwner == userId || !active)
        return false;
    // Shops are matched by database name: any saved shop that points at the active database
    // disqualifies the copy.
    return std::any_of(saved.shops.cbegin(), saved.shops.cend(),
                       [&active](const ShopEntry &shop) { return shop.dbName == active->dbName; });
}

} // namespace

AccountState freshCloudAccount(const QString &userId)
{
    const ShopEntry shop{userId, QString(), dbNameForShop(userId), photoDirForShop(userId), false, true};
    return AccountState{userId, {shop}, userId, true};
}

AccountState adoptCloudAccount(const AccountState &current, const QString &userId)
{
    // Accounts with zero or several shops are returned unchanged; only a single shop can be
    // re-keyed without choosing.
    if (current.shops.size() != 1)
        return current;
    const ShopEntry &only = current.shops.first();
    // Already the user's registered shop, so a repeated sign-in changes nothing.
    if (only.id == userId && only.registered)
        return current;
    ShopEntry rekeyed = only;
    rekeyed.id = userId;
    rekeyed.registered = true;
    return current.copyWith({.ownerAccountId = userId, .shops = QList<ShopEntry>{rekeyed}, .activeShopId = userId});
}

CloudAccountResolution resolveCloudAccount(const std::optional<QString> &dataOwner, const AccountState &current,
                                           const std::optional<QString> &shopName, const QString &userId,
                                           const AccountState &saved)
{
    const std::optional<ShopEntry> active = current.activeShop();
    const bool ownedByAnother = current.ownerAccountId && *current.ownerAccountId != userId;
    const bool databaseOwnedWithoutAccountOwner = !current.ownerAccountId && dataOwner;
    // Example: active shop id X with recorded owner Y, where Y differs from X, is a conflict even
    // when the account has no owner.
    const bool databaseOfAnotherShop = active && dataOwner && *dataOwner != active->id;

    CloudAccountResolution resolution;
    if (!ownedByAnother && !databaseOwnedWithoutAccountOwner && !databaseOfAnotherShop) {
        resolution.state = current.shops.isEmpty() ? freshCloudAccount(userId) : adoptCloudAccount(current, userId);
        return resolution;
    }

    // The account's owner takes precedence over the database's owner when both conflicts hold.
    if (ownedByAnother) {
        resolution.asideOwnerId = current.ownerAccountId;
        resolution.asideState = current;
    } else if (dataOwner && active) {
        resolution.asideOwnerId = dataOwner;
        resolution.asideState = databaseOfItsOwner(*dataOwner, *active, shopName);
    }

    // The saved copy is used only when it is the user's, has shops, and does not list the foreign
    // active database.
    const bool savedUsable = saved.ownerAccountId == userId && !saved.shops.isEmpty()
        && !holdsAnotherOwnersDatabase(saved, dataOwner, active, userId);
    if (savedUsable) {
        resolution.state = saved;
        // A copy whose active shop is gone would open the default database, which may
        // belong to anyone: its first shop becomes active, as at start-up.
        if (!saved.activeShop())
            resolution.state = saved.copyWith({.activeShopId = saved.shops.first().id});
    } else {
        resolution.state = freshCloudAccount(userId);
    }
    // Every conflict path reports a switch, whether the saved copy or a fresh account is used.
    resolution.switched = true;
    return resolution;
}

} // namespace korvi::core
