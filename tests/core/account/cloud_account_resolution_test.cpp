/*
 * Checks how signing in as a cloud user settles the local account. freshCloudAccount builds a new
 * one-shop account for the user, and adoptCloudAccount re-keys a lone local shop to the user.
 * resolveCloudAccount chooses between these and a saved copy, based on who owns the shop database.
 * A resolution holds the account to use, the owner whose data is set aside, the account set aside,
 * and whether the device switched away from its current data. Every parameterized case passes the
 * same padded shop name and the same user id.
 */
#include "core/account/cloud_account_resolution.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

const QString kUser = QStringLiteral("11111111-1111-4111-8111-111111111111");
const QString kOther = QStringLiteral("22222222-2222-4222-8222-222222222222");
const QString kLocal = QStringLiteral("33333333-3333-4333-8333-333333333333");

// A device's first shop sits on the default database and photo folder, with the same name in every
// case.
ShopEntry deviceFirstShop(const QString &id, bool registered)
{
    return ShopEntry{
        id, QStringLiteral("Épicerie"), QStringLiteral("pallimora"), QStringLiteral("photos"), false, registered};
}

// The only shop is made active and the import flag is set, as in a fresh cloud account.
AccountState oneShop(std::optional<QString> owner, const ShopEntry &shop)
{
    return AccountState{std::move(owner), {shop}, shop.id, true};
}

TEST(CloudAccountResolutionTest, AFreshAccountIsOneRegisteredShopUnderTheUsersId)
{
    const AccountState fresh = freshCloudAccount(kUser);
    EXPECT_EQ(fresh.ownerAccountId, kUser);
    EXPECT_EQ(fresh.activeShopId, kUser);
    EXPECT_TRUE(fresh.legacyImported);
    // The new shop gets its own database and photo folder, suffixed by the user id, and no name.
    EXPECT_EQ(fresh.shops,
              (QList<ShopEntry>{{kUser, QString(), QStringLiteral("pallimora-") + kUser,
                                 QStringLiteral("photos/") + kUser, false, true}}));
}

TEST(CloudAccountResolutionTest, AdoptionReKeysTheOnlyShopAndKeepsItsFiles)
{
    const AccountState local = oneShop(std::nullopt, deviceFirstShop(kLocal, false));
    // Adoption keeps the name, database and photo folder; only the id, the owner and the
    // registration change.
    const AccountState adopted = adoptCloudAccount(local, kUser);
    EXPECT_EQ(adopted,
              oneShop(kUser,
                      ShopEntry{kUser, QStringLiteral("Épicerie"), QStringLiteral("pallimora"),
                                QStringLiteral("photos"), false, true}));
    // Already the user's registered shop, or several shops: unchanged.
    EXPECT_EQ(adoptCloudAccount(adopted, kUser), adopted);
    AccountState two = local;
    two.shops.append(
        ShopEntry{kOther, QString(), QStringLiteral("pallimora-x"), QStringLiteral("photos/x"), false, false});
    EXPECT_EQ(adoptCloudAccount(two, kUser), two);
}

struct ResolutionCase
{
    const char *name;
    std::optional<QString> dataOwner;
    AccountState current;
    AccountState saved;
    CloudAccountResolution expected;
};

class ResolveCloudAccountTest : public ::testing::TestWithParam<ResolutionCase>
{
};

TEST_P(ResolveCloudAccountTest, DecidesTheAccountAndWhatIsSetAside)
{
    const ResolutionCase &c = GetParam();
    // The shop name has spaces on both sides. Where a set-aside shop is renamed, the trimmed name
    // is used.
    EXPECT_EQ(resolveCloudAccount(c.dataOwner, c.current, QStringLiteral("  Chez Soa  "), kUser, c.saved), c.expected);
}

const ShopEntry kLocalShop = deviceFirstShop(kLocal, false);
const ShopEntry kOthersShop = deviceFirstShop(kOther, true);
const AccountState kOthersAccount = oneShop(kOther, kOthersShop);
// This saved copy passes the checks: it is owned by the user, and its shop is keyed by the user
// and sits on the user's own suffixed database.
const AccountState kUsersCopy
    = oneShop(kUser,
              ShopEntry{kUser, QStringLiteral("Chez moi"), QStringLiteral("pallimora-") + kUser,
                        QStringLiteral("photos/") + kUser, false, true});
// The database of another owner, set aside under its owner and named from its settings.
const AccountState kDatabaseAside = oneShop(
    kOther,
    ShopEntry{kOther, QStringLiteral("Chez Soa"), QStringLiteral("pallimora"), QStringLiteral("photos"), false, true});

// With no owner on the data, the current account is adopted, or a fresh one is made when it has no
// shops; the saved copy is ignored. With data owned by another, the current data is set aside
// under that owner and switched is true. The copy is taken only if it is the user's and not on the
// default database; otherwise a fresh account is made. An account that does not name the data
// owner is rebuilt under that owner with the trimmed name, while a matching one is set aside
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveCloudAccountTest,
    ::testing::Values(ResolutionCase{"no_conflict_the_local_shop_is_adopted",
                                     std::nullopt,
                                     oneShop(std::nullopt, kLocalShop),
                                     {},
                                     {adoptCloudAccount(oneShop(std::nullopt, kLocalShop), kUser), std::nullopt,
                                      std::nullopt, false}},
                      ResolutionCase{"no_conflict_without_shops_a_fresh_account",
                                     std::nullopt,
                                     AccountState{},
                                     kUsersCopy,
                                     {freshCloudAccount(kUser), std::nullopt, std::nullopt, false}},
                      ResolutionCase{"owned_by_another_the_users_copy_is_taken",
                                     kOther,
                                     kOthersAccount,
                                     kUsersCopy,
                                     {kUsersCopy, kOther, kOthersAccount, true}},
                      ResolutionCase{"owned_by_another_without_a_copy_a_fresh_account",
                                     kOther,
                                     kOthersAccount,
                                     {},
                                     {freshCloudAccount(kUser), kOther, kOthersAccount, true}},
                      ResolutionCase{"no_owner_but_the_database_has_one",
                                     kOther,
                                     oneShop(std::nullopt, kOthersShop),
                                     kUsersCopy,
                                     {kUsersCopy, kOther, kDatabaseAside, true}},
                      ResolutionCase{"the_database_belongs_to_another_shop",
                                     kOther,
                                     oneShop(kUser, deviceFirstShop(kUser, true)),
                                     kUsersCopy,
                                     {kUsersCopy, kOther, kDatabaseAside, true}},
                      ResolutionCase{"a_copy_holding_another_owners_database_is_not_used",
                                     kOther,
                                     kOthersAccount,
                                     oneShop(kUser, deviceFirstShop(kUser, true)),
                                     {freshCloudAccount(kUser), kOther, kOthersAccount, true}},
                      ResolutionCase{"a_copy_of_another_owner_is_not_used",
                                     kOther,
                                     kOthersAccount,
                                     oneShop(kOther,
                                             ShopEntry{kUser, QString(), QStringLiteral("pallimora-y"),
                                                       QStringLiteral("photos/y"), false, true}),
                                     {freshCloudAccount(kUser), kOther, kOthersAccount, true}}),
    [](const ::testing::TestParamInfo<ResolutionCase> &param) { return std::string(param.param.name); });

TEST(CloudAccountResolutionTest, ABlankShopNameKeepsTheActiveShopsNameAndACopyWithoutActiveShopGetsOne)
{
    AccountState copy = kUsersCopy;
    // The saved copy names an active shop that it does not hold.
    copy.activeShopId = QStringLiteral("disparue");
    const CloudAccountResolution resolution
        = resolveCloudAccount(kOther, oneShop(std::nullopt, kOthersShop), QStringLiteral("   "), kUser, copy);
    ASSERT_TRUE(resolution.asideState);
    // A blank name falls back to the active shop's name for the shop set aside.
    EXPECT_EQ(resolution.asideState->shops.first().name, QStringLiteral("Épicerie"));
    // The copy that is taken gets its first shop as active.
    EXPECT_EQ(resolution.state.activeShopId, kUser);
    EXPECT_TRUE(resolution.switched);
}

} // namespace
} // namespace korvi::core
