/*
 * Checks the AccountState and ShopEntry value types. It covers looking up the active shop,
 * filtering awake shops, field-by-field equality and hashing, and the JSON round trip with its
 * fixed key order. It also covers tolerant reading of damaged files, copyWith, and the database
 * and photo folder names built from a shop id.
 */
#include "core/account/account_state.h"
#include "core/account/shop_names.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

// Fields follow ShopEntry order: id, name, database name, photo folder, sleeping, registered. The
// name is the id in capitals, so a test mixing up id and name fails visibly.
ShopEntry shop(const char *id, bool sleeping)
{
    return ShopEntry{QString::fromLatin1(id), QString::fromLatin1(id).toUpper(), QString::fromLatin1(id),
                     QStringLiteral("photos"), sleeping, false};
}

TEST(AccountStateTest, TheActiveShopIsFoundByIdOrIsNone)
{
    AccountState state;
    state.shops = {shop("a", false), shop("b", true)};
    // With no active id the result is nullopt even though shops exist; no shop is picked by
    // default here.
    EXPECT_EQ(state.activeShop(), std::nullopt);
    state.activeShopId = QStringLiteral("b");
    EXPECT_EQ(state.activeShop(), shop("b", true));
    // An id that names no listed shop also gives nullopt rather than a fallback.
    state.activeShopId = QStringLiteral("gone");
    EXPECT_EQ(state.activeShop(), std::nullopt);
}

TEST(AccountStateTest, AwakeShopsKeepTheAccountOrder)
{
    AccountState state;
    state.shops = {shop("a", false), shop("b", true), shop("c", false)};
    // Sleeping shops are dropped and the rest keep their list order, a then c.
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
    // A change inside a nested ShopEntry must also break equality.
    b.shops[0].registered = true;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace korvi::core

namespace korvi::core {
namespace {

using Json = nlohmann::ordered_json;

// Every field differs from its default, and the name has a non-ASCII letter, so the dump checks
// that it is written as UTF-8 text.
ShopEntry fullShop()
{
    return ShopEntry{QStringLiteral("s-1"), QStringLiteral("Épicerie Soa"), QStringLiteral("pallimora-s-1"),
                     QStringLiteral("photos/s-1"), true, true};
}

TEST(AccountFileTest, WritesTheKeysInTheirOrderAndReadsThemBack)
{
    AccountState state;
    state.ownerAccountId = QStringLiteral("owner-1");
    state.shops = {fullShop(), shop("b", false)};
    state.activeShopId = QStringLiteral("b");
    state.legacyImported = true;

    const Json json = state.toJson();
    // ordered_json keeps insertion order, so this string pins both the key order and each value.
    EXPECT_EQ(json.dump(),
              R"({"ownerAccountId":"owner-1","activeShopId":"b","legacyImported":true,"shops":[)"
              R"({"id":"s-1","name":"Épicerie Soa","dbName":"pallimora-s-1","photoDir":"photos/s-1","sleeping":true,"registered":true},)"
              R"({"id":"b","name":"B","dbName":"b","photoDir":"photos","sleeping":false,"registered":false}]})");
    // Reading the written JSON back must give an equal state, which covers every field.
    EXPECT_EQ(AccountState::fromJson(json), state);

    // Absent optionals are written as null, not left out.
    EXPECT_EQ(AccountState().toJson().dump(),
              R"({"ownerAccountId":null,"activeShopId":null,"legacyImported":false,"shops":[]})");
}

TEST(AccountFileTest, ReadingToleratesDamagedAndOlderFiles)
{
    // Each shop needs a non-empty string id and a string database name. Entries failing that, and
    // entries that are not objects, are dropped; other wrong-typed values fall back to defaults,
    // and unknown keys are ignored.
    const AccountState state = AccountState::fromJson(Json::parse(R"({
        "ownerAccountId": 12, "activeShopId": "x", "legacyImported": "true", "extra": 1,
        "shops": [
            {"id": "x", "dbName": "pallimora", "name": 5, "photoDir": "", "sleeping": 1, "registered": true},
            {"id": "", "dbName": "db"},
            {"id": "y"},
            {"dbName": "z"},
            {"id": "w", "dbName": 3},
            "not a shop",
            {"id": "v", "dbName": "pallimora-v", "photoDir": "photos/v"}
        ]})"));
    // A numeric owner id is not converted; it reads as absent.
    EXPECT_EQ(state.ownerAccountId, std::nullopt);
    EXPECT_EQ(state.activeShopId, QStringLiteral("x"));
    // Only a JSON boolean sets the flag; the string true does not.
    EXPECT_FALSE(state.legacyImported);
    ASSERT_EQ(state.shops.size(), 2);
    // A non-string name reads as empty, an empty photo folder as photos, and a non-boolean
    // sleeping value as false.
    EXPECT_EQ(state.shops[0], (ShopEntry{QStringLiteral("x"), QString(), QStringLiteral("pallimora"),
                                         QStringLiteral("photos"), false, true}));
    EXPECT_EQ(state.shops[1].photoDir, QStringLiteral("photos/v"));

    // A root that is not an object, or a shops value that is not an array, gives the default
    // state.
    for (const char *text : {R"([])", R"("account")", R"(null)", R"({"shops": {"id": "x", "dbName": "d"}})"})
        EXPECT_EQ(AccountState::fromJson(Json::parse(text)), AccountState()) << text;
}

TEST(AccountStateTest, CopyWithChangesOnlyWhatIsGiven)
{
    AccountState state;
    state.ownerAccountId = QStringLiteral("o");
    state.shops = {shop("a", false)};
    state.activeShopId = QStringLiteral("a");

    // Designated initializers set only the listed optionals; unset ones keep the current value, so
    // an empty change set returns an equal copy.
    const AccountState moved = state.copyWith({.activeShopId = QStringLiteral("b"), .legacyImported = true});
    EXPECT_EQ(moved.activeShopId, QStringLiteral("b"));
    EXPECT_TRUE(moved.legacyImported);
    EXPECT_EQ(moved.ownerAccountId, QStringLiteral("o"));
    EXPECT_EQ(moved.shops, state.shops);
    EXPECT_EQ(state.copyWith({}), state);
}

TEST(AccountStateTest, ShopOrderCountsInEqualityAndHash)
{
    AccountState ab;
    ab.shops = {shop("a", false), shop("b", false)};
    AccountState ba;
    ba.shops = {shop("b", false), shop("a", false)};
    EXPECT_NE(ab, ba);
    // The hash follows list order too, and a copy hashes the same as its source.
    EXPECT_NE(qHash(ab), qHash(ba));
    EXPECT_EQ(qHash(ab), qHash(AccountState(ab)));
    // toString shows only the id, the name and the database name.
    EXPECT_EQ(fullShop().toString(), QStringLiteral("ShopEntry(s-1, Épicerie Soa, pallimora-s-1)"));
}

TEST(ShopNamesTest, LaterShopsAreNamedAfterTheirId)
{
    // A shop's database is pallimora- followed by its id, and its photo folder is photos/ followed
    // by the id.
    EXPECT_EQ(dbNameForShop(QStringLiteral("3f2a")), QStringLiteral("pallimora-3f2a"));
    EXPECT_EQ(photoDirForShop(QStringLiteral("3f2a")), QStringLiteral("photos/3f2a"));
}

} // namespace
} // namespace korvi::core
