#pragma once

#include "core/time/clock.h"
#include "data/local/tables/users_table.h"

#include <QFuture>
#include <QString>
#include <optional>

namespace korvi::data {

class AppDatabase;
class SyncRemote;

// Fills the database of a new account's first shop with its settings row and its first
// administrator, "Patron". Both rows get ids derived from the shop id
// (initialSettingsId, initialAdminId), so two devices setting up the same cloud shop
// write one and the same pair of rows.
class InitialShopRepository
{
public:
    explicit InitialShopRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // With a remote, first asks the backend for the shop's users, then for its settings:
    // any row there (deleted or not) means the shop already exists and its rows come with
    // the synchronisation, so nothing is written and the result is none. A failed fetch
    // fails the call before anything is written. Without a remote (no backend configured)
    // that step is skipped.
    //
    // Then, in one transaction: none when the local `users` or `settings` table holds any
    // row (deleted ones count); otherwise the settings row with `shopName` and the
    // administrator with the trimmed `adminPin` (4 to 6 digits, else ArgumentError "pin"
    // and the settings row is rolled back with it), which is returned.
    QFuture<std::optional<User>> create(const QString &adminPin, SyncRemote *remote, const QString &shopId,
                                        const QString &shopName);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
