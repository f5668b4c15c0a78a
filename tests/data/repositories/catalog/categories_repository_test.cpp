/*
 * Tests the categories repository against a fixture database with a clock the tests control, often
 * beside the products repository because deleting a category touches products. allRows reads the
 * table directly, deleted rows included, so tests can see soft deletes that getAll and watchAll
 * hide. The tests cover seeding the four default categories only when no live category exists, and
 * soft deletion that detaches products in one commit and leaves everything unchanged when it
 * cannot. They also cover how edit and update treat the icon, and the name order of the live list.
 */
#include "support/repository_fixture.h"

#include "data/repositories/catalog/categories_repository.h"
#include "data/repositories/catalog/products_repository.h"

#include <algorithm>

using namespace korvi::data;
using korvi::test::await;
using korvi::test::awaitValue;
using korvi::test::failureOf;
using korvi::test::valueWhen;

namespace {

class CategoriesRepositoryTest : public korvi::test::RepositoryFixture
{
protected:
    CategoriesRepository repo{db(), clock()};
    ProductsRepository products{db(), clock()};

    // Every category row, deleted ones included, in insertion order.
    QList<Category> allRows()
    {
        // rowid order is insertion order here, so allRows()[0] is the first category created.
        return await(db().run([](SqlConnection &c) { return CategoriesTable::select(c, {}, {}, "rowid"); }));
    }
    Product product(const QString &name, const std::optional<QString> &categoryId)
    {
        // Products are created with an opening stock of 0.
        return await(products.createProduct({.name = name, .categoryId = categoryId}, 0));
    }
};

TEST_F(CategoriesRepositoryTest, DefaultsGoIntoAnEmptyCatalogueOnce)
{
    // The defaults go in this order, unsynced and stamped with the clock's time.
    await(repo.seedDefaultsIfEmpty());
    const QList<Category> rows = allRows();
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("Boissons"), QStringLiteral("🥤")},
        {QStringLiteral("Aliments"), QStringLiteral("🍞")},
        {QStringLiteral("Entretien"), QStringLiteral("🧴")},
        {QStringLiteral("Divers"), QStringLiteral("📦")},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].first) << i;
        EXPECT_EQ(rows[i].icon, expected[i].second) << i;
        EXPECT_FALSE(rows[i].isSynced);
        EXPECT_EQ(rows[i].createdAt, now());
    }

    // A second seed finds four live rows and adds nothing.
    await(repo.seedDefaultsIfEmpty());
    EXPECT_EQ(allRows().size(), 4);
}

TEST_F(CategoriesRepositoryTest, DefaultsReturnWhenEveryCategoryWasDeletedButNotBesideALiveOne)
{
    const Category own = await(repo.create(QStringLiteral("Quincaillerie"), QStringLiteral("🧰")));
    await(repo.seedDefaultsIfEmpty());
    EXPECT_EQ(allRows().size(), 1); // none of the four names is needed to count as not empty

    // Once the only category is soft-deleted, the catalogue counts as empty again: four defaults
    // join the deleted row, and getAll hides that row.
    await(repo.softDelete(own.id));
    await(repo.seedDefaultsIfEmpty());
    EXPECT_EQ(allRows().size(), 5);
    EXPECT_EQ(await(repo.getAll()).size(), 4);
}

TEST_F(CategoriesRepositoryTest, DeletingACategoryDetachesItsProductsAndHidesIt)
{
    const Category drinks = await(repo.create(QStringLiteral("Boissons"), std::nullopt));
    const Category food = await(repo.create(QStringLiteral("Aliments"), std::nullopt));
    const Product coca = product(QStringLiteral("Coca"), drinks.id);
    const Product old = product(QStringLiteral("Ancien jus"), drinks.id);
    const Product rice = product(QStringLiteral("Riz"), food.id);
    // The soft-deleted product still points at drinks, and the delete must detach it too.
    await(products.softDelete(old.id));
    // Marking every product synced lets any row the delete rewrites show up as unsynced again.
    exec(QStringLiteral("UPDATE products SET is_synced = 1"));
    auto live = repo.watchAll();
    ASSERT_EQ(awaitValue(*live).size(), 2);

    QList<QSet<QString>> written;
    QObject listener; // goes before `written`
    // Locals are destroyed in reverse order, so listener, and with it this connection, is gone
    // before the list the lambda appends to.
    QObject::connect(&db(), &AppDatabase::tablesChanged, &listener,
                     [&written](const QSet<QString> &tables) { written.append(tables); });
    // Moving the clock on makes updatedAt == now() prove that the delete rewrote a row.
    advance(60);
    await(repo.softDelete(drinks.id));

    // The live list drops drinks once the delete lands.
    const QList<Category> remaining = valueWhen(*live, [](const auto &l) { return l.size() == 1; });
    ASSERT_EQ(remaining.size(), 1);
    EXPECT_EQ(remaining[0].id, food.id);
    const Category deleted = allRows()[0];
    EXPECT_EQ(deleted.deletedAt, now());
    EXPECT_EQ(deleted.updatedAt, now());
    EXPECT_FALSE(deleted.isSynced);

    for (const Product &p : {coca, old}) {
        const Product after = *await(products.getById(p.id));
        EXPECT_EQ(after.categoryId, std::nullopt) << p.name.toStdString();
        EXPECT_EQ(after.updatedAt, now());
        EXPECT_FALSE(after.isSynced);
        EXPECT_EQ(after.deletedAt.has_value(), p.id == old.id); // detached, not deleted
    }
    // Rice belongs to another category, so it stays synced and keeps its category.
    const Product untouched = *await(products.getById(rice.id));
    EXPECT_EQ(untouched.categoryId, food.id);
    EXPECT_TRUE(untouched.isSynced);

    // One job wrote both tables: the two changes were committed together.
    const QSet<QString> both = {QStringLiteral("categories"), QStringLiteral("products")};
    // Table-change notices may arrive later, so the test waits for one batch that names both
    // tables.
    EXPECT_TRUE(korvi::test::waitUntil([&] {
        return std::any_of(written.begin(), written.end(), [&](const QSet<QString> &t) { return t.contains(both); });
    }));
}

TEST_F(CategoriesRepositoryTest, ACategoryIsNotDeletedWhenItsProductsCannotBeDetached)
{
    const Category drinks = await(repo.create(QStringLiteral("Boissons"), std::nullopt));
    product(QStringLiteral("Coca"), drinks.id);
    // The trigger aborts every update of products, so detaching Coca fails.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    // The call fails with a message and the category stays undeleted: detaching and deleting
    // succeed or fail together.
    EXPECT_NE(failureOf(repo.softDelete(drinks.id)), "");
    EXPECT_EQ(allRows()[0].deletedAt, std::nullopt);
    EXPECT_EQ(await(repo.getAll()).size(), 1);
}

TEST_F(CategoriesRepositoryTest, EditSetsNameAndIconWhileUpdateMayKeepTheIcon)
{
    const Category created = await(repo.create(QStringLiteral("Boisson"), QStringLiteral("🥤")));
    EXPECT_EQ(created.icon, QStringLiteral("🥤"));
    EXPECT_FALSE(created.isSynced);
    exec(QStringLiteral("UPDATE categories SET is_synced = 1"));
    advance(60);

    // An empty Value leaves the icon as it was while the name changes.
    await(repo.update(created.id, QStringLiteral("Boissons"), Value<QString>()));
    Category row = allRows()[0];
    EXPECT_EQ(row.name, QStringLiteral("Boissons"));
    EXPECT_EQ(row.icon, QStringLiteral("🥤"));
    EXPECT_FALSE(row.isSynced);
    EXPECT_EQ(row.updatedAt, now());

    // edit always writes the icon, so passing nullopt clears it.
    await(repo.edit(created.id, QStringLiteral("Jus"), QStringLiteral("🧃")));
    EXPECT_EQ(allRows()[0].icon, QStringLiteral("🧃"));
    await(repo.edit(created.id, QStringLiteral("Jus"), std::nullopt));
    EXPECT_EQ(allRows()[0].icon, std::nullopt);
}

TEST_F(CategoriesRepositoryTest, LiveListIsSortedByName)
{
    // Created out of order, so sorting rather than insertion puts Aliments first.
    await(repo.create(QStringLiteral("Divers"), std::nullopt));
    await(repo.create(QStringLiteral("Aliments"), std::nullopt));
    auto live = repo.watchAll();
    const QList<Category> first = awaitValue(*live);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].name, QStringLiteral("Aliments"));

    await(repo.create(QStringLiteral("Boissons"), std::nullopt));
    // Boissons appears between the other two in a later value of the same live list.
    const QList<Category> second = valueWhen(*live, [](const auto &l) { return l.size() == 3; });
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[1].name, QStringLiteral("Boissons"));
}

} // namespace
