/*
 * Prepares the database of a shop added to an account in a single transaction. It first reads the
 * users, then takes one of two paths: it renames the live settings rows of a database that already
 * holds exactly the given administrator, or it creates the settings row and that administrator. In
 * either case it then seeds a starter catalogue when a business type is given. A throw inside the
 * transaction lambda is how the refusal for foreign users leaves the function.
 */
#include "data/shops/prepare_new_shop_database.h"

#include "data/local/app_database.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/users_table.h"
#include "data/repositories/catalog/seed_repository.h"
#include "data/repositories/settings/settings_repository.h"

#include <stdexcept>

namespace korvi::data {

namespace {

// True only for a single row with role "admin" and a hash equal to the given one. A second user,
// even another admin, makes it false.
bool isThisAdministrator(const QList<User> &users, const QString &adminPinHash)
{
    return users.size() == 1 && users.first().role == QLatin1String("admin") && users.first().pinHash == adminPinHash;
}

} // namespace

QFuture<void> prepareNewShopDatabase(AppDatabase &database, const QString &adminName, const QString &adminPinHash,
                                     const QString &shopName, const std::optional<core::BusinessType> &type,
                                     core::Clock clock)
{
    // Read once, outside the transaction, so the settings row, the administrator and the seeded
    // rows all carry the same time.
    const QDateTime now = clock();
    return database.transaction([adminName, adminPinHash, shopName, type, now](SqlConnection &connection) {
        const QList<User> users = UsersTable::select(connection);
        if (!users.isEmpty()) {
            if (!isThisAdministrator(users, adminPinHash))
                throw std::runtime_error("La base de destination contient déjà des utilisateurs.");
            SettingsCompanion rename;
            rename.shopName = shopName;
            // Only rows whose deleted_at is NULL take the new name. A rerun after a completed
            // first attempt ends up here instead of inserting a second administrator.
            SettingsTable::update(connection, rename, QStringLiteral("\"deleted_at\" IS NULL"), {}, now);
        } else {
            SettingsRepository::initShopIn(connection, shopName, std::nullopt, now);
            UsersCompanion admin = UsersCompanion::insert(adminName, QStringLiteral("admin"), adminPinHash);
            admin.createdAt = now;
            admin.updatedAt = now;
            UsersTable::insert(connection, admin);
        }
        // Seeding follows both branches, so a retry that only renames still gets its catalogue.
        if (type)
            SeedRepository::seedIn(connection, *type, now);
    });
}

} // namespace korvi::data
