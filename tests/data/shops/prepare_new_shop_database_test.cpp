/*
 * Tests prepareNewShopDatabase, which fills a new shop database with an administrator named
 * "Patron", given an already hashed PIN, a settings row holding the shop name and, when a business
 * type is passed, that type's starter categories and products. The fixture holds a temporary
 * database and one hash of "4321". count runs any single-value SQL, and shopName reads the name
 * back through SettingsRepository. The cases check that a rerun with the same administrator only
 * renames the shop, that a database with other users is refused untouched, and that seeding adds
 * exactly the type's catalogue.
 */
#include "core/catalog/business_type.h"
#include "core/security/pin_hasher.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/users_table.h"
#include "data/repositories/settings/settings_repository.h"
#include "data/repositories/settings/users_repository.h"
#include "data/shops/prepare_new_shop_database.h"
#include "support/shop_db.h"

#include <gtest/gtest.h>

namespace korvi::test {
namespace {

class PrepareNewShopDatabaseTest : public ::testing::Test
{
protected:
    QFuture<void> prepare(const QString &pinHash, const QString &shopName,
                          const std::optional<core::BusinessType> &type = std::nullopt)
    {
        // The user name is always "Patron" here, so only the hash, the shop name and the type vary
        // between calls.
        return data::prepareNewShopDatabase(shop.db(), QStringLiteral("Patron"), pinHash, shopName, type);
    }

    qint64 count(const QString &sql)
    {
        return await(shop.db().run([sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }));
    }

    QString shopName()
    {
        return await(data::SettingsRepository(shop.db()).get())->shopName;
    }

    TempShopDatabase shop;
    // Hashed once, so every call that should match passes identical text.
    const QString hash = core::PinHasher::hash(QStringLiteral("4321"));
};

TEST_F(PrepareNewShopDatabaseTest, CopiesTheAdministratorsHashAsItIsAndCanRunAgain)
{
    await(prepare(hash, QStringLiteral("Boutique 2")));
    const auto users = await(shop.db().run([](data::SqlConnection &c) { return data::UsersTable::select(c); }));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users.first().name, QStringLiteral("Patron"));
    EXPECT_EQ(users.first().role, QStringLiteral("admin"));
    // Without a business type no categories are seeded.
    EXPECT_EQ(users.first().pinHash, hash); // not hashed again: the same PIN opens it
    EXPECT_EQ(shopName(), QStringLiteral("Boutique 2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM categories")), 0);

    // A second attempt only renames the shop.
    await(prepare(hash, QStringLiteral("Boutique Deux")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM users")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM settings")), 1);
    EXPECT_EQ(shopName(), QStringLiteral("Boutique Deux"));
}

TEST_F(PrepareNewShopDatabaseTest, RefusesADatabaseWithOtherUsersAndChangesNothing)
{
    // A newly made hash of the same PIN is expected to count as another administrator: the call is
    // refused and the name set by the first call stays.
    await(prepare(hash, QStringLiteral("Boutique 2")));
    // The same administrator with another PIN.
    EXPECT_EQ(failureOf(prepare(core::PinHasher::hash(QStringLiteral("4321")), QStringLiteral("Autre"))),
              "La base de destination contient déjà des utilisateurs.");
    EXPECT_EQ(shopName(), QStringLiteral("Boutique 2"));

    // A cashier beside the administrator.
    await(data::UsersRepository(shop.db()).createUser(QStringLiteral("Aina"), QStringLiteral("1111"),
                                                      QStringLiteral("cashier")));
    EXPECT_EQ(failureOf(prepare(hash, QStringLiteral("Autre"))),
              "La base de destination contient déjà des utilisateurs.");
    EXPECT_EQ(shopName(), QStringLiteral("Boutique 2"));
}

TEST_F(PrepareNewShopDatabaseTest, SeedsTheStarterCatalogueOfTheBusinessTypeInTheSameGo)
{
    // The first known business type. The row counts must match its lists exactly, and the
    // administrator is still the only user.
    const core::BusinessType &type = core::businessTypes().first();
    await(prepare(hash, QStringLiteral("Épicerie"), type));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM categories")), type.categories.size());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM products")), type.products.size());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM users")), 1);
}

} // namespace
} // namespace korvi::test
