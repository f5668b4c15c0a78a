/*
 * Checks bootstrapAccount, which builds the starting account from five inputs: the stored state,
 * whether the default database was read, an optional owner id, an optional shop name and a fresh
 * id. With no stored shops it makes one shop on the default database and photo folder. With stored
 * shops it keeps them and the stored owner, repairing only a missing or dangling active shop. The
 * import flag, once set, stays set.
 */
#include "core/account/bootstrap_account.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

const QString kNewId = QStringLiteral("new-id");

ShopEntry namedShop(const char *id)
{
    return ShopEntry{QString::fromLatin1(id), QString(), QStringLiteral("pallimora-") + QString::fromLatin1(id),
                     QStringLiteral("photos/") + QString::fromLatin1(id), false, true};
}

// The device's first shop always sits on the unsuffixed default database and photo folder.
ShopEntry firstShop(const QString &id, const QString &name, bool registered)
{
    return ShopEntry{id, name, QStringLiteral("pallimora"), QStringLiteral("photos"), false, registered};
}

struct FirstStartCase
{
    const char *name;
    bool legacyRead;
    std::optional<QString> owner;
    std::optional<QString> shopName;
    ShopEntry expectedShop;
};

class FirstStartTest : public ::testing::TestWithParam<FirstStartCase>
{
};

TEST_P(FirstStartTest, MakesTheDevicesFirstShopOnTheDefaultDatabase)
{
    const FirstStartCase &c = GetParam();
    // Starting from an empty stored state forces the first-shop path in every case.
    const AccountState state = bootstrapAccount(AccountState(), c.legacyRead, c.owner, c.shopName, kNewId);
    EXPECT_EQ(state.shops, QList<ShopEntry>{c.expectedShop});
    EXPECT_EQ(state.activeShopId, c.expectedShop.id);
    EXPECT_EQ(state.ownerAccountId, c.owner);
    EXPECT_EQ(state.legacyImported, c.legacyRead);
}

// With an owner, the shop takes the owner's id and is registered; without one, it takes the fresh
// id and is not. A missing shop name leaves the name empty. An unreadable default database still
// yields the shop but leaves the import flag false.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStartTest,
    ::testing::Values(
        FirstStartCase{"NewDevice", true, std::nullopt, std::nullopt, firstShop(kNewId, QString(), false)},
        FirstStartCase{"OlderInstallation", true, std::nullopt, QStringLiteral("Chez Lova"),
                       firstShop(kNewId, QStringLiteral("Chez Lova"), false)},
        FirstStartCase{"AlreadySynchronised", true, QStringLiteral("cloud-7"), QStringLiteral("Chez Lova"),
                       firstShop(QStringLiteral("cloud-7"), QStringLiteral("Chez Lova"), true)},
        FirstStartCase{"DefaultDatabaseUnreadable", false, std::nullopt, std::nullopt,
                       firstShop(kNewId, QString(), false)}),
    [](const ::testing::TestParamInfo<FirstStartCase> &item) { return std::string(item.param.name); });

TEST(BootstrapAccountTest, AStoredAccountIsKeptWithAnActiveShop)
{
    AccountState saved;
    saved.ownerAccountId = QStringLiteral("owner");
    saved.shops = {namedShop("a"), namedShop("b")};

    // No active shop, or one that names no shop: the first one.
    for (const std::optional<QString> &active : {std::optional<QString>(), std::optional(QStringLiteral("gone"))}) {
        saved.activeShopId = active;
        // Once shops are stored, the owner and shop name passed in are ignored.
        const AccountState state = bootstrapAccount(saved, false, QStringLiteral("other"), QStringLiteral("X"), kNewId);
        EXPECT_EQ(state.activeShopId, QStringLiteral("a"));
        EXPECT_EQ(state.shops, saved.shops);
        EXPECT_EQ(state.ownerAccountId, QStringLiteral("owner"));
    }

    saved.activeShopId = QStringLiteral("b");
    // A state that is already complete comes back equal.
    EXPECT_EQ(bootstrapAccount(saved, false, std::nullopt, std::nullopt, kNewId), saved);
}

TEST(BootstrapAccountTest, TheImportFlagStaysSetOnceSet)
{
    AccountState saved;
    saved.shops = {namedShop("a")};
    saved.activeShopId = QStringLiteral("a");
    // The result is set when either the stored flag or the read result is set.
    EXPECT_TRUE(bootstrapAccount(saved, true, std::nullopt, std::nullopt, kNewId).legacyImported);
    saved.legacyImported = true;
    EXPECT_TRUE(bootstrapAccount(saved, false, std::nullopt, std::nullopt, kNewId).legacyImported);
    // This also holds on the empty-state path, where a new first shop is built.
    EXPECT_TRUE(bootstrapAccount(AccountState().copyWith({.legacyImported = true}), false, std::nullopt,
                                 std::nullopt, kNewId)
                    .legacyImported);
}

} // namespace
} // namespace korvi::core
