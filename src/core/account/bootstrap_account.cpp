/*
 * Builds the starting account from the saved one. If the saved account has shops, it is kept, its
 * import flag is set if either it or legacyRead is set, and the first shop becomes active when the
 * active id matches none. Otherwise a single default shop is made, with the data owner as its id
 * or else newId, marked registered only when a data owner is given.
 */
#include "core/account/bootstrap_account.h"

namespace korvi::core {

AccountState bootstrapAccount(const AccountState &saved, bool legacyRead, const std::optional<QString> &dataOwner,
                              const std::optional<QString> &legacyShopName, const QString &newId)
{
    const bool imported = saved.legacyImported || legacyRead;
    if (!saved.shops.isEmpty()) {
        AccountState state = saved.copyWith({.legacyImported = imported});
        if (!state.activeShop())
            state.activeShopId = state.shops.constFirst().id;
        return state;
    }
    const ShopEntry first{dataOwner.value_or(newId),
                          legacyShopName.value_or(QString()),
                          QString::fromUtf16(kDefaultDbName),
                          QString::fromUtf16(kDefaultPhotoDir),
                          false,
                          dataOwner.has_value()};
    AccountState state;
    state.ownerAccountId = dataOwner;
    state.shops = {first};
    state.activeShopId = first.id;
    state.legacyImported = imported;
    return state;
}

} // namespace korvi::core
