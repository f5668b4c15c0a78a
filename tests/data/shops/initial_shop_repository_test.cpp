/*
 * Tests InitialShopRepository::create, which, given a PIN, an optional sync remote, a shop id and
 * a name, makes the shop's first settings row and its administrator, unless the shop already
 * exists locally or in the backend. StubRemote answers the backend's fetches with canned rows per
 * table and records each table and shop it is asked about, or fails every fetch as not signed in.
 * The fixture runs create over a fresh temporary database and waits for it on the event loop, and
 * count reads a table's size afterwards. The ids create uses, from initialAdminId and
 * initialSettingsId, are checked on their own as name-based UUIDs.
 */
#include "core/live/ready_future.h"
#include "core/security/pin_hasher.h"
#include "data/account/not_signed_in_error.h"
#include "data/account/not_signed_in.h"
#include "data/local/tables/settings_table.h"
#include "data/repositories/settings/argument_error.h"
#include "data/repositories/settings/initial_shop_ids.h"
#include "data/repositories/settings/settings_repository.h"
#include "data/repositories/settings/users_repository.h"
#include "data/shops/initial_shop_repository.h"
#include "data/sync/sync_remote.h"
#include "support/shop_db.h"

#include <QHash>
#include <QPromise>
#include <QUuid>
#include <gtest/gtest.h>

namespace korvi::test {
namespace {

using data::CloudRow;

// A fixed shop id, so that ids derived from it can be compared across calls and tests.
const QString kShopId = QStringLiteral("3f2b6c1d-8e4a-4b7c-9d0e-1a2b3c4d5e6f");

// The backend's tables of one shop, as the set-up asks them; or no network at all.
class StubRemote final : public data::SyncRemote
{
public:
    // Rows keyed by table name. A table with no entry reads as an empty list through value().
    QHash<QString, QList<CloudRow>> rows;
    // When set, every fetch fails with notSignedIn and no rows are read.
    bool offline = false;
    // Each fetch as "table:shopId", in the order made, so a test can check which tables were
    // consulted and in what order.
    QStringList asked;

    QFuture<QList<CloudRow>> fetchSince(const QString &table, const core::ShopId &shopId, qint64) override
    {
        asked.append(table + QLatin1Char(':') + shopId.text());
        if (offline)
            return data::notSignedIn<QList<CloudRow>>();
        return core::readyFuture(rows.value(table));
    }
    // Paged reads go through fetchSince, so they are recorded and answered the same way. The page
    // size is ignored.
    QFuture<QList<CloudRow>> fetchPage(const QString &table, const core::ShopId &shopId, qint64 after, int) override
    {
        return fetchSince(table, shopId, after);
    }
    QFuture<QHash<QString, qint64>> fetchCountedMovements(const core::ShopId &, const QStringList &) override
    {
        return core::readyFuture(QHash<QString, qint64>());
    }
    // Writes succeed at once and store nothing; create is only expected to read from the remote.
    QFuture<void> upsert(const QString &, const QList<CloudRow> &) override { return data::doneAtOnce(); }
    QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &, const core::ShopId &) override
    {
        return core::readyFuture(QList<CloudRow>());
    }
};

class InitialShopRepositoryTest : public ::testing::Test
{
protected:
    // The default PIN has spaces around it, so the tests also check that create trims it before
    // hashing.
    std::optional<data::User> create(data::SyncRemote *from, const QString &pin = QStringLiteral(" 1234 "))
    {
        data::InitialShopRepository repository(shop.db());
        return awaitOnLoop(repository.create(pin, from, kShopId, QStringLiteral("Ma Boutique")));
    }

    // waitUntil lets the event loop run for up to 5000, so work queued by the repository can
    // complete. A future still running is recorded as a failure before being handed to await.
    template<class T>
    T awaitOnLoop(QFuture<T> future)
    {
        EXPECT_TRUE(waitUntil([&future] { return future.isFinished(); }, 5000));
        return await(future);
    }

    // The table name is pasted into the SQL, so only the tests' fixed table names are passed here.
    qint64 count(const QString &table)
    {
        return await(shop.db().run([table](data::SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
        }));
    }

    TempShopDatabase shop;
    StubRemote remote;
};

TEST(InitialShopIdsTest, AreStableNameBasedIdsThatDifferByRowAndShop)
{
    const QString admin = data::initialAdminId(kShopId);
    const QString settings = data::initialSettingsId(kShopId);
    const QUuid url(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
    EXPECT_EQ(admin, QUuid::createUuidV5(url, QStringLiteral("korvi-plus://shop/%1/initial-admin").arg(kShopId))
                         .toString(QUuid::WithoutBraces));
    EXPECT_EQ(QUuid(admin).version(), QUuid::Sha1);
    EXPECT_EQ(admin, data::initialAdminId(kShopId));
    EXPECT_NE(admin, settings);
    EXPECT_NE(admin, data::initialAdminId(QStringLiteral("shop-2")));
    EXPECT_NE(settings, data::initialSettingsId(QStringLiteral("shop-2")));
}

TEST_F(InitialShopRepositoryTest, ANewShopGetsItsSettingsRowAndItsPatronWithDerivedIds)
{
    const std::optional<data::User> admin = create(&remote);
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->id, data::initialAdminId(kShopId));
    EXPECT_EQ(admin->name, QStringLiteral("Patron"));
    EXPECT_EQ(admin->role, QStringLiteral("admin"));
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("1234"), admin->pinHash)); // trimmed, hashed
    EXPECT_EQ(core::PinHasher::expectedLength(admin->pinHash), 4);
    // Both tables are read from the remote before anything is written, users first.
    EXPECT_EQ(remote.asked, (QStringList{QStringLiteral("users:") + kShopId, QStringLiteral("settings:") + kShopId}));

    const auto settings = await(shop.db().run(
        [](data::SqlConnection &c) { return data::SettingsTable::select(c); }));
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings.first().id, data::initialSettingsId(kShopId));
    EXPECT_EQ(settings.first().shopName, QStringLiteral("Ma Boutique"));
}

// With no remote nothing is fetched, and the rows still get the derived ids, so a later sync meets
// the same ids.
TEST_F(InitialShopRepositoryTest, WithoutARemoteTheShopIsMadeLocallyWithTheSameIds)
{
    const std::optional<data::User> admin = create(nullptr);
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->id, data::initialAdminId(kShopId));
    EXPECT_EQ(count(QStringLiteral("settings")), 1);
}

// Rows the backend already holds for the shop: the shop exists, nothing is made here.
class InitialShopInTheCloudTest : public InitialShopRepositoryTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(InitialShopInTheCloudTest, WritesNothingAndGivesNone)
{
    // A single row, even one marked deleted, is enough to show the shop exists. Each instance puts
    // it in the table named by its parameter.
    remote.rows[QString::fromLatin1(GetParam())] = {CloudRow{{"id", "x"}, {"deletedAt", "2024-01-01T00:00:00Z"}}};
    EXPECT_FALSE(create(&remote));
    EXPECT_EQ(count(QStringLiteral("users")), 0);
    EXPECT_EQ(count(QStringLiteral("settings")), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, InitialShopInTheCloudTest, ::testing::Values("users", "settings"));

// A soft-deleted user still counts. Its row remains, so users keeps 1 and no settings row is
// added. The second database checks the same for a settings row marked deleted.
TEST_F(InitialShopRepositoryTest, ALocalDatabaseWithAnyUserOrSettingsRowIsLeftAlone)
{
    data::UsersRepository users(shop.db());
    const data::User old = await(users.createUser(QStringLiteral("Ancien"), QStringLiteral("9999"), QStringLiteral("admin")));
    await(users.softDelete(old.id));
    EXPECT_FALSE(create(&remote));
    EXPECT_EQ(count(QStringLiteral("users")), 1);
    EXPECT_EQ(count(QStringLiteral("settings")), 0);

    TempShopDatabase other;
    await(data::SettingsRepository(other.db()).initShop(QStringLiteral("Ancienne")));
    await(other.db().run(
        [](data::SqlConnection &c) { c.execute(QStringLiteral("UPDATE settings SET deleted_at = updated_at")); }));
    data::InitialShopRepository repository(other.db());
    EXPECT_FALSE(awaitOnLoop(repository.create(QStringLiteral("1234"), nullptr, kShopId,
                                               QStringLiteral("Ma Boutique"))));
}

// The PIN "12" fails with ArgumentError after the settings row was made, and the test expects both
// tables to end up empty.
TEST_F(InitialShopRepositoryTest, ABadPinRollsTheSettingsRowBack)
{
    data::InitialShopRepository repository(shop.db());
    auto created = repository.create(QStringLiteral("12"), &remote, kShopId, QStringLiteral("X"));
    ASSERT_TRUE(waitUntil([&created] { return created.isFinished(); }, 5000));
    EXPECT_EQ(failureOf<data::ArgumentError>(created), "PIN administrateur invalide");
    EXPECT_EQ(count(QStringLiteral("settings")), 0);
    EXPECT_EQ(count(QStringLiteral("users")), 0);
}

// With the remote offline, the fetch's NotSignedInError ends create before any row is written.
TEST_F(InitialShopRepositoryTest, AFailedFetchFailsBeforeAnythingIsWritten)
{
    remote.offline = true;
    data::InitialShopRepository repository(shop.db());
    auto created = repository.create(QStringLiteral("1234"), &remote, kShopId, QStringLiteral("X"));
    ASSERT_TRUE(waitUntil([&created] { return created.isFinished(); }, 5000));
    EXPECT_EQ(failureOf<data::NotSignedInError>(created), "not signed in");
    EXPECT_EQ(count(QStringLiteral("settings")), 0);
}

} // namespace
} // namespace korvi::test
