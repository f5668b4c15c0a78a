/*
 * Checks that seeding a shop type writes that type's categories and products in the order they are
 * declared. Each product must point at its category, matched by name, and start with zero prices,
 * empty stock fields and a threshold of 5. A second seed, or any live category already present,
 * must add nothing. A failure part way through must leave both tables empty. The fixture reads
 * rows back in rowid order, so the row at each position can be compared with the catalogue entry
 * at the same position.
 */
#include "support/repository_fixture.h"

#include "core/catalog/business_type.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "data/repositories/catalog/seed_repository.h"

#include <QHash>

using namespace korvi::data;
using korvi::core::BusinessType;
using korvi::core::businessTypes;
using korvi::test::await;

namespace {

// Looks a type up by code in businessTypes() and throws invalid_argument when none matches, so a
// misspelt case code fails the test instead of yielding a reference to nothing.
const BusinessType &typeNamed(const QString &code)
{
    for (const BusinessType &type : businessTypes()) {
        if (type.code == code)
            return type;
    }
    throw std::invalid_argument("no shop type " + code.toStdString());
}

class SeedRepositoryTest : public korvi::test::RepositoryFixture
{
protected:
    SeedRepository repo{db(), clock()};

    QList<Category> categories()
    {
        // Ordering by rowid gives insertion order, which the tests compare index by index with
        // type.categories and type.products.
        return await(db().run([](SqlConnection &c) { return CategoriesTable::select(c, {}, {}, "rowid"); }));
    }
    QList<Product> products()
    {
        return await(db().run([](SqlConnection &c) { return ProductsTable::select(c, {}, {}, "rowid"); }));
    }
};

struct SeedCase
{
    const char *code;
    int categories;
    int products;
};

class SeedEveryTypeTest : public SeedRepositoryTest, public ::testing::WithParamInterface<SeedCase>
{
};

TEST_P(SeedEveryTypeTest, SeedsTheTypesCatalogueOnceInOrder)
{
    const BusinessType &type = typeNamed(QString::fromUtf8(GetParam().code));
    await(repo.seedForBusiness(type));

    const QList<Category> cats = categories();
    const QList<Product> prods = products();
    ASSERT_EQ(cats.size(), GetParam().categories);
    ASSERT_EQ(prods.size(), GetParam().products);

    // Category ids are generated, so this maps each stored id to its name; the product check below
    // can then compare a product's categoryId with the catalogue's categoryName.
    QHash<QString, QString> nameOfCategory;
    for (qsizetype i = 0; i < cats.size(); ++i) {
        EXPECT_EQ(cats[i].name, type.categories[i].name);
        EXPECT_EQ(cats[i].icon, type.categories[i].icon);
        EXPECT_FALSE(cats[i].isSynced);
        nameOfCategory.insert(cats[i].id, cats[i].name);
    }
    for (qsizetype i = 0; i < prods.size(); ++i) {
        const Product &p = prods[i];
        EXPECT_EQ(p.name, type.products[i].name);
        ASSERT_TRUE(p.categoryId.has_value()) << p.name.toStdString();
        EXPECT_EQ(nameOfCategory.value(*p.categoryId), type.products[i].categoryName) << p.name.toStdString();
        EXPECT_EQ(p.salePrice, 0);
        EXPECT_EQ(p.purchasePrice, 0);
        EXPECT_EQ(p.stockQty, 0);
        EXPECT_EQ(p.stockQtyMilli, std::nullopt);
        EXPECT_EQ(p.lowStockThreshold, 5);
        EXPECT_EQ(p.barcode, std::nullopt);
        EXPECT_TRUE(p.active);
        EXPECT_FALSE(p.isSynced);
        EXPECT_EQ(p.createdAt, now());
    }

    // Categories now exist, so this second seed must be a no-op and both counts must stay the
    // same.
    await(repo.seedForBusiness(type));
    EXPECT_EQ(categories().size(), GetParam().categories);
    EXPECT_EQ(products().size(), GetParam().products);
}

// Each case gives the type code and the expected row counts; "autre" has 4 categories and no
// products. The name generator uses the code as the test name suffix.
INSTANTIATE_TEST_SUITE_P(ShopTypes, SeedEveryTypeTest,
                         ::testing::Values(SeedCase{"epicerie", 5, 8}, SeedCase{"restaurant", 4, 9},
                                           SeedCase{"mode", 3, 8}, SeedCase{"epicerie_fine", 3, 6},
                                           SeedCase{"autre", 4, 0}),
                         [](const auto &testCase) { return std::string(testCase.param.code); });

TEST_F(SeedRepositoryTest, RestaurantNamesAndIconsAreStoredExactly)
{
    await(repo.seedForBusiness(typeNamed(QStringLiteral("restaurant"))));
    const QList<Category> cats = categories();
    ASSERT_EQ(cats.size(), 4);
    EXPECT_EQ(cats[0].name, QStringLiteral("Menu restaurant"));
    EXPECT_EQ(cats[0].icon, QString::fromUtf16(u"\U0001F37D\uFE0F")); // with its variation selector
    // Index 7 is the eighth of the restaurant's 9 products.
    EXPECT_EQ(products()[7].name, QStringLiteral("Café"));
}

TEST_F(SeedRepositoryTest, ALiveCategoryStopsTheSeedingButADeletedOneDoesNot)
{
    // One live category of the shop's own blocks the seed, so the three "mode" categories are not
    // written and the count stays 1. After deleted_at is set, seeding goes ahead and gives 1 + 3 =
    // 4 rows, because categories() does not filter out deleted rows.
    exec(QStringLiteral("INSERT INTO categories (id, name) VALUES ('own', 'Quincaillerie')"));
    await(repo.seedForBusiness(typeNamed(QStringLiteral("mode"))));
    EXPECT_EQ(categories().size(), 1);
    EXPECT_TRUE(products().isEmpty());

    exec(QStringLiteral("UPDATE categories SET deleted_at = 1 WHERE id = 'own'"));
    await(repo.seedForBusiness(typeNamed(QStringLiteral("mode"))));
    EXPECT_EQ(categories().size(), 4);
    EXPECT_EQ(products().size(), 8);
}

TEST_F(SeedRepositoryTest, AFailingInsertLeavesNothingBehind)
{
    // The trigger aborts the insert of the product named 'Yaourt' from the restaurant catalogue.
    // Both tables being empty afterwards shows that categories and products are written together
    // and rolled back together.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON products WHEN NEW.name = 'Yaourt' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(await(repo.seedForBusiness(typeNamed(QStringLiteral("restaurant")))), std::exception);
    EXPECT_TRUE(categories().isEmpty());
    EXPECT_TRUE(products().isEmpty());
}

} // namespace
