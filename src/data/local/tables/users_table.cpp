/*
 * Describes the users table to the row layer. It gives two prepared companions, one for inserting
 * a user and one for soft-deleting one.
 */
#include "data/local/tables/users_table.h"

#include "data/local/rows/synced_columns.h"

namespace korvi::data {

UsersCompanion UsersCompanion::insert(QString name, QString role, QString pinHash)
{
    // Phone and active stay absent, so active takes its column default of true.
    UsersCompanion companion;
    companion.name = std::move(name);
    companion.role = std::move(role);
    companion.pinHash = std::move(pinHash);
    return companion;
}

UsersCompanion UsersCompanion::deletion(const QDateTime &now)
{
    // Only these four values are set, so the update leaves name, role, PIN hash and phone as they
    // were. isSynced false marks the deletion as not yet synchronised.
    UsersCompanion companion;
    companion.deletedAt = now;
    companion.updatedAt = now;
    companion.active = false;
    companion.isSynced = false;
    return companion;
}

const TableInfo &UsersTable::info()
{
    // Same build-once static as the other tables; pin_hash is the one masked column.
    static const TableInfo table = withCompanionRowid<UsersCompanion>(makeTableInfo(
        QStringLiteral("users"), QStringLiteral("User"), QStringLiteral("UsersCompanion"),
        withSyncedRowColumns<User, UsersCompanion>({
            column<&User::name, &UsersCompanion::name>(QStringLiteral("name")),
            column<&User::role, &UsersCompanion::role>(QStringLiteral("role")),
            column<&User::pinHash, &UsersCompanion::pinHash>(QStringLiteral("pin_hash")).masked(),
            column<&User::phone, &UsersCompanion::phone>(QStringLiteral("phone")),
            column<&User::active, &UsersCompanion::active>(QStringLiteral("active")).defaultBool(true),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
