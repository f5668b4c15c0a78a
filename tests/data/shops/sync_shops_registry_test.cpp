// The reconciliation of the device's shops with the backend's registry, over a registry
// that answers what each case scripts.

#include "data/shops/sync_shops_registry.h"
#include "support/scripted_shops_remote.h"
#include "support/shop_db.h"

#include <QObject>
#include <gtest/gtest.h>

namespace korvi::test {
namespace {

using core::AccountState;
using core::ShopEntry;
using data::RemoteShop;

// kFirst is also the account's owner id in account(). kThird is written in upper case.
const QString kFirst = QStringLiteral("6f1c2a4e-0b7d-4c51-9a3e-2d8f6b1c0a11");
const QString kSecond = QStringLiteral("0b9e8d7c-6a5b-4c3d-8e2f-1a0b9c8d7e22");
const QString kThird = QStringLiteral("A1B2C3D4-E5F6-4789-8ABC-DEF012345633");

// A shop added after the first. Its third and fourth fields take the id as a suffix, and it
// defaults to registered and awake.
ShopEntry added(const QString &id, const QString &name, bool registered = true, bool sleeping = false)
{
    return ShopEntry{id, name, QStringLiteral("pallimora-") + id, QStringLiteral("photos/") + id, sleeping, registered};
}

// The account's first shop keeps fixed names with no id in them.
ShopEntry firstShop(const QString &id, const QString &name)
{
    return ShopEntry{id, name, QStringLiteral("pallimora"), QStringLiteral("photos"), false, true};
}

// Every test account has kFirst as its owner. `active` may name no shop at all.
AccountState account(QList<ShopEntry> shops, std::optional<QString> active)
{
    return AccountState{kFirst, std::move(shops), std::move(active), true};
}

// The QObject lives until the wait is over. await gives the merged state or rethrows the
// reconciliation's error, and a run that never ends throws instead.
AccountState reconcile(const AccountState &state, ScriptedShopsRemote &remote)
{
    QObject context;
    QFuture<AccountState> done = data::syncShopsRegistry(&context, state, remote);
    if (!waitUntil([&done] { return done.isFinished(); }))
        throw std::runtime_error("the reconciliation did not end");
    return await(done);
}

// One scripted listing and the account it is merged into. `name` becomes the test's name; `shops`
// and `active` are the expected result.
struct MergeCase
{
    const char *name;
    AccountState local;
    QList<RemoteShop> registry;
    QList<ShopEntry> shops;
    std::optional<QString> active;
};

class RegistryMergeTest : public ::testing::TestWithParam<MergeCase>
{
};

// Every local shop in these cases is already registered or absent from the account, so the
// registry must never be asked to create one.
TEST_P(RegistryMergeTest, MergesTheRegistryIntoTheAccount)
{
    const MergeCase &c = GetParam();
    ScriptedShopsRemote remote;
    remote.registry = c.registry;
    const AccountState result = reconcile(c.local, remote);
    EXPECT_EQ(result.shops, c.shops);
    EXPECT_EQ(result.activeShopId, c.active);
    EXPECT_EQ(result.ownerAccountId, c.local.ownerAccountId);
    EXPECT_TRUE(remote.created.isEmpty());
}

// Registry shops come first in the registry's order, followed by the device's other shops in
// account order. For shops the registry holds, its name and sleeping flag replace the device's. A
// shop new to the device gets the id-suffixed names, while a known one keeps its own. An empty
// listing changes nothing. An active id naming no shop falls back to the first merged shop, even
// one asleep. Ids new to the device that are not UUIDs, such as "../../etc", are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryMergeTest,
    ::testing::Values(
        MergeCase{
            "registry_name_and_sleep_win_and_the_active_shop_stays_even_asleep",
            account({firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Ancien nom"))},
                    kSecond),
            {{kSecond, QStringLiteral("Nouveau nom"), true}},
            {added(kSecond, QStringLiteral("Nouveau nom"), true, true), firstShop(kFirst, QStringLiteral("Épicerie"))},
            kSecond},
        MergeCase{"registry_order_first_then_local_only_shops_in_account_order",
                  account({firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt")),
                           added(kThird, QStringLiteral("Kiosque"))},
                          kFirst),
                  {{kThird, QStringLiteral("Kiosque"), false}},
                  {added(kThird, QStringLiteral("Kiosque")), firstShop(kFirst, QStringLiteral("Épicerie")),
                   added(kSecond, QStringLiteral("Dépôt"))},
                  kFirst},
        MergeCase{"a_shop_new_to_the_device_gets_its_derived_names",
                  account({firstShop(kFirst, QStringLiteral("Épicerie"))}, kFirst),
                  {{kSecond, QString(), false}},
                  {added(kSecond, QString()), firstShop(kFirst, QStringLiteral("Épicerie"))},
                  kFirst},
        MergeCase{"the_first_shop_listed_keeps_its_database_and_folder",
                  account({firstShop(kFirst, QStringLiteral("Épicerie"))}, kFirst),
                  {{kFirst, QStringLiteral("Épicerie Rova"), false}},
                  {firstShop(kFirst, QStringLiteral("Épicerie Rova"))},
                  kFirst},
        MergeCase{
            "an_empty_registry_keeps_the_shops_and_the_active_one",
            account({firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt"))}, kSecond),
            {},
            {firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt"))},
            kSecond},
        MergeCase{"an_active_id_that_names_no_shop_gives_the_first_merged_shop",
                  account({added(kSecond, QStringLiteral("Dépôt"))}, QStringLiteral("disparue")),
                  {{kThird, QStringLiteral("Kiosque"), true}},
                  {added(kThird, QStringLiteral("Kiosque"), true, true), added(kSecond, QStringLiteral("Dépôt"))},
                  kThird},
        MergeCase{"an_id_new_to_the_device_that_is_not_a_uuid_never_becomes_a_file_name",
                  account({firstShop(kFirst, QStringLiteral("Épicerie"))}, kFirst),
                  {{QStringLiteral("../../etc"), QStringLiteral("Piège"), false},
                   {QStringLiteral("x\\..\\y"), QStringLiteral("Piège"), false},
                   {kSecond, QStringLiteral("Dépôt"), false}},
                  {added(kSecond, QStringLiteral("Dépôt")), firstShop(kFirst, QStringLiteral("Épicerie"))},
                  kFirst},
        MergeCase{"a_known_shop_keeps_its_own_names_whatever_its_id",
                  account({ShopEntry{QStringLiteral("boutique-1"), QStringLiteral("Un"), QStringLiteral("pallimora"),
                                     QStringLiteral("photos"), false, true}},
                          QStringLiteral("boutique-1")),
                  {{QStringLiteral("boutique-1"), QStringLiteral("Une"), false}},
                  {ShopEntry{QStringLiteral("boutique-1"), QStringLiteral("Une"), QStringLiteral("pallimora"),
                             QStringLiteral("photos"), false, true}},
                  QStringLiteral("boutique-1")}),
    [](const ::testing::TestParamInfo<MergeCase> &param) { return std::string(param.param.name); });

// What happens to a shop that the device holds unregistered, by the registry's answer
// to its registration (the listing then does not show it).
struct RegistrationCase
{
    const char *name;
    // A null failure means the registry accepts kSecond's registration.
    std::exception_ptr failure;
    bool sleeping;
    bool registered;
};

class RegistrationTest : public ::testing::TestWithParam<RegistrationCase>
{
};

// kSecond and kThird start unregistered and awake, so both are offered in account order. kThird is
// always accepted; kSecond ends with the flags the case gives.
TEST_P(RegistrationTest, RegistersTheNewShopsInAccountOrder)
{
    const RegistrationCase &c = GetParam();
    ScriptedShopsRemote remote;
    if (c.failure)
        remote.createFailures.insert(kSecond, c.failure);
    const AccountState local
        = account({firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt"), false),
                   added(kThird, QStringLiteral("Kiosque"), false)},
                  kFirst);

    const AccountState result = reconcile(local, remote);

    EXPECT_EQ(remote.created, (QStringList{kSecond, kThird}));
    ASSERT_EQ(result.shops.size(), 3);
    EXPECT_EQ(result.shops[1], added(kSecond, QStringLiteral("Dépôt"), c.registered, c.sleeping));
    EXPECT_EQ(result.shops[2], added(kThird, QStringLiteral("Kiosque"), true));
}

// A refusal puts the shop to sleep unregistered. A failure to be heard leaves it awake and
// unregistered, so it is offered again on the next run.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RegistrationTest,
    ::testing::Values(RegistrationCase{"accepted", nullptr, false, true},
                      RegistrationCase{"refused_sleeps", ScriptedShopsRemote::refusal(), true, false},
                      RegistrationCase{"unheard_stays_awake_for_the_next_run", ScriptedShopsRemote::unheard(), false,
                                       false}),
    [](const ::testing::TestParamInfo<RegistrationCase> &param) { return std::string(param.param.name); });

// kSecond is unregistered but asleep, so it is not offered. The listing is still asked for once,
// and with nothing listed the state is unchanged.
TEST(SyncShopsRegistryTest, OnlyShopsThatAreNeitherRegisteredNorAsleepAreOffered)
{
    ScriptedShopsRemote remote;
    const AccountState local = account(
        {firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt"), false, true)}, kFirst);
    EXPECT_EQ(reconcile(local, remote), local);
    EXPECT_TRUE(remote.created.isEmpty());
    EXPECT_EQ(remote.listings, 1);
}

// kSecond's registration succeeds and kThird's is refused, but the listing fails, so the state
// comes back exactly as given: those outcomes are lost. `created` keeps growing across runs, so
// the second run shows both shops offered again and now registered.
TEST(SyncShopsRegistryTest, AFailedListingDropsEverythingAndTheNextRunRegistersAgain)
{
    ScriptedShopsRemote remote;
    remote.listFailure = ScriptedShopsRemote::unheard();
    remote.createFailures.insert(kThird, ScriptedShopsRemote::refusal());
    const AccountState local
        = account({firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt"), false),
                   added(kThird, QStringLiteral("Kiosque"), false)},
                  kFirst);
    EXPECT_EQ(reconcile(local, remote), local);

    remote.listFailure = nullptr;
    remote.createFailures.clear();
    const AccountState next = reconcile(local, remote);
    EXPECT_EQ(remote.created, (QStringList{kSecond, kThird, kSecond, kThird}));
    EXPECT_TRUE(next.shops[1].registered);
    EXPECT_TRUE(next.shops[2].registered);
}

// The registry listing kSecond outweighs its refusal: the shop ends registered and awake, placed
// first as a registry shop.
TEST(SyncShopsRegistryTest, ARefusedShopThatTheRegistryHoldsTakesTheRegistrysFlags)
{
    ScriptedShopsRemote remote;
    remote.createFailures.insert(kSecond, ScriptedShopsRemote::refusal());
    remote.registry = {{kSecond, QStringLiteral("Dépôt"), false}};
    const AccountState local = account(
        {firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt"), false)}, kFirst);
    EXPECT_EQ(
        reconcile(local, remote).shops,
        (QList<ShopEntry>{added(kSecond, QStringLiteral("Dépôt")), firstShop(kFirst, QStringLiteral("Épicerie"))}));
}

// An exception that is not the registry's escapes the reconciliation. listings stays 0, showing
// that registration comes before the listing and that the listing is never reached.
TEST(SyncShopsRegistryTest, AnErrorOtherThanTheRegistrysEndsTheReconciliation)
{
    ScriptedShopsRemote remote;
    remote.createFailures.insert(kSecond, std::make_exception_ptr(std::logic_error("bug")));
    const AccountState local = account(
        {firstShop(kFirst, QStringLiteral("Épicerie")), added(kSecond, QStringLiteral("Dépôt"), false)}, kFirst);
    EXPECT_EQ(failureOf([&] { reconcile(local, remote); }), "bug");
    EXPECT_EQ(remote.listings, 0);
}

} // namespace
} // namespace korvi::test
