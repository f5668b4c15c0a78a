/*
 * Covers the services repository. Names are stored trimmed, and a blank name is refused with
 * "service name required" on both create and update. An update writes the name and price, clears
 * the price when given none, stamps the time and resets the sync flag. Soft deletion and the
 * inactive flag each take a service out of the watched live list. Rows are read back straight from
 * ServicesTable and compared with what the repository returned.
 */
#include "support/repository_fixture.h"

#include "data/repositories/catalog/services_repository.h"

using namespace korvi::data;
using korvi::test::await;
using korvi::test::awaitValue;
using korvi::test::failureOf;
using korvi::test::valueWhen;

namespace {

class ServicesRepositoryTest : public korvi::test::RepositoryFixture
{
protected:
    ServicesRepository repo{db(), clock()};

    Service row(const QString &id)
    {
        return await(db().run([id](SqlConnection &c) { return ServicesTable::selectSingle(c, "id = ?", {id}); }));
    }
};

TEST_F(ServicesRepositoryTest, NamesAreStoredTrimmedAndABlankNameIsRefused)
{
    const Service created = await(repo.createService(QStringLiteral("  Photocopie "), 200));
    EXPECT_EQ(created.name, QStringLiteral("Photocopie"));
    EXPECT_EQ(created.defaultPrice, 200);
    EXPECT_TRUE(created.active);
    EXPECT_FALSE(created.isSynced);

    // A null string, spaces, and tabs with newlines all count as blank.
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral("\t\n")}) {
        EXPECT_EQ(failureOf(repo.createService(blank, 100)), "service name required");
        EXPECT_EQ(failureOf(repo.updateService(created.id, blank, 100)), "service name required");
    }
    // When awaited, the refusal surfaces as std::invalid_argument, also when the price is empty.
    EXPECT_THROW(await(repo.createService(QStringLiteral(" "), std::nullopt)), std::invalid_argument);
    // Only the first service exists, so none of the refused calls wrote a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM services")), 1);
    EXPECT_EQ(row(created.id), created);
}

TEST_F(ServicesRepositoryTest, UpdateWritesNameAndPriceAndABlankPriceClearsIt)
{
    const Service created = await(repo.createService(QStringLiteral("Coupe"), 5000));
    // The row is marked synced and the clock moved by 60 so that the update can be seen to clear
    // isSynced and stamp the new time.
    exec(QStringLiteral("UPDATE services SET is_synced = 1"));
    advance(60);

    await(repo.updateService(created.id, QStringLiteral(" Coupe homme "), std::nullopt));
    const Service after = row(created.id);
    EXPECT_EQ(after.name, QStringLiteral("Coupe homme"));
    EXPECT_EQ(after.defaultPrice, std::nullopt);
    EXPECT_FALSE(after.isSynced);
    EXPECT_EQ(after.updatedAt, now());
}

TEST_F(ServicesRepositoryTest, DeletedAndInactiveServicesLeaveTheLiveList)
{
    const Service print = await(repo.createService(QStringLiteral("Impression"), 500));
    await(repo.createService(QStringLiteral("Coupe"), std::nullopt));
    const Service old = await(repo.createService(QStringLiteral("Ancien"), 1));
    exec(QStringLiteral("UPDATE services SET active = 0 WHERE id = ?"), {old.id});

    // "Ancien" is inactive, so two services remain. "Coupe" comes before "Impression", which fits
    // an order by name.
    auto live = repo.watchActive();
    const QList<Service> first = awaitValue(*live);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].name, QStringLiteral("Coupe"));

    advance(30);
    await(repo.softDelete(print.id));
    // Waits for the watch to emit again after the deletion, because the first emission still holds
    // two rows.
    const QList<Service> second = valueWhen(*live, [](const auto &l) { return l.size() == 1; });
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].name, QStringLiteral("Coupe"));

    const Service deleted = row(print.id);
    EXPECT_EQ(deleted.deletedAt, now());
    EXPECT_EQ(deleted.updatedAt, now());
    EXPECT_TRUE(deleted.active); // hidden by its deletion mark alone
    EXPECT_FALSE(deleted.isSynced);
}

} // namespace
