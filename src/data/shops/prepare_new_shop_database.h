#pragma once

#include "core/catalog/business_type.h"
#include "core/time/clock.h"

#include <QFuture>
#include <QString>
#include <optional>

namespace korvi::data {

class AppDatabase;

// Readies the database of a shop added to an existing account, in one transaction: the
// new shop gets the same administrator as the shop in use, with the very same PIN hash,
// so that one PIN opens every shop of the account.
//
// - An empty `users` table: the settings row with `shopName` (when there is no live
//   one), then the administrator `adminName` with `adminPinHash` stored unchanged.
// - A `users` table holding exactly this administrator (one row, role "admin", the same
//   hash character for character): only renames the shop on every live settings row,
//   so a second attempt after a first one is harmless.
// - Anything else fails with "La base de destination contient déjà des utilisateurs."
//   and writes nothing.
// With a business type, its starter catalogue is then seeded (only into a shop without
// a live category).
QFuture<void> prepareNewShopDatabase(AppDatabase &database, const QString &adminName, const QString &adminPinHash,
                                     const QString &shopName, const std::optional<core::BusinessType> &type,
                                     core::Clock clock = core::systemClock());

} // namespace korvi::data
