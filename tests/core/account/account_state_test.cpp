#include "core/account/account_state.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

ShopEntry shop(const char *id, bool sleeping)
{
    return ShopEntry{QString::fromLatin1(id), QString::fromLatin1(id).toUpper(), QString::fromLatin1(id),
                     QStringLiteral("photos"), sleeping, false};
}

TEST(AccountStateTest, TheActiveShopIsFoundByIdOrIsNone)
{
    AccountState state;
    state.shops = {shop("a", false), shop("b", true)};
    EXPECT_EQ(state.activeShop(), std::nullopt);
    state.activeShopId = QStringLiteral("b");
    EXPECT_EQ(state.activeShop(), shop("b", true));
    state.activeShopId = QStringLiteral("gone");
    EXPECT_EQ(state.activeShop(), std::nullopt);
}

TEST(AccountStateTest, AwakeShopsKeepTheAccountOrder)
{
    AccountState state;
    state.shops = {shop("a", false), shop("b", true), shop("c", false)};
    EXPECT_EQ(state.awakeShops(), (QList<ShopEntry>{shop("a", false), shop("c", false)}));
}

TEST(AccountStateTest, EqualityCoversEveryField)
{
    AccountState a;
    a.shops = {shop("a", false)};
    AccountState b = a;
    EXPECT_EQ(a, b);
    b.legacyImported = true;
    EXPECT_NE(a, b);
    b = a;
    b.shops[0].registered = true;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace korvi::core
