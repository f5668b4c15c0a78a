#pragma once

#include "core/account/account_state.h"

namespace korvi::core {

// The account to use at start-up.
// - `saved`: the stored account (the empty one on a first start);
// - `legacyRead`: whether the default database was opened and read this time;
// - `dataOwner`: the shop id recorded in the default database's data-owner file;
// - `legacyShopName`: the shop name of the default database's settings row;
// - `newId`: the id of a first shop that has no owner.
// A saved account with shops is kept (the first shop becomes active when none is);
// without shops the device's first shop is made on the default database, under the
// owner's id and registered when there is an owner. The import flag stays set once set.
AccountState bootstrapAccount(const AccountState &saved, bool legacyRead, const std::optional<QString> &dataOwner,
                              const std::optional<QString> &legacyShopName, const QString &newId);

} // namespace korvi::core
