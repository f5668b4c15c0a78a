/*
 * Tests the import repository: which names count as already present, and how an import plan is
 * applied under the skip and update strategies. Categories and products are first written directly
 * with known values, then `apply` runs, and the tests read back rows and stock movements. Names
 * are matched through a normalised key, so case, accents and repeated spaces do not make a new
 * entry. `ImportUpdateTest` loads two stored products that the plan's existing rows name in
 * another case, plus three new products. The last test shows that a failure part way through rolls
 * back the whole import.
 */
#include "support/repository_fixture.h"

#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/repositories/import/import_repository.h"

namespace korvi::data {
namespace {

using namespace Qt::StringLiterals;
using core::importing::ImportedProduct;
using core::importing::ImportPlan;
using test::await;
using test::failureOf;

// Builds one parsed import row. Its purchase price is half the sale price with integer division,
// so a sale of 1500 gives 750, 2000 gives 1000 and 5 gives 2. Without a sale price there is no
// purchase price either. Stock is in thousandths of a unit.
ImportedProduct imported(const QString &name, std::optional<qint64> sale, std::optional<qint64> stockMilli,
                         std::optional<QString> category = std::nullopt, QList<core::ProductAttribute> attributes = {})
{
    ImportedProduct product;
    product.name = name;
    product.salePrice = sale;
    product.purchasePrice = sale ? std::optional<qint64>(*sale / 2) : std::nullopt;
    product.stockMilli = stockMilli;
    product.categoryName = std::move(category);
    product.attributes = std::move(attributes);
    return product;
}

class ImportRepositoryTest : public test::RepositoryFixture
{
protected:
    // Built from the fixture's database and clock, so `now()` and `advance` control the timestamps
    // the import writes.
    ImportRepository repo{db(), clock()};

    // A deleted category gets the fixture's current time as `deletedAt`.
    Category category(const QString &name, bool deleted = false)
    {
        CategoriesCompanion row = CategoriesCompanion::insert(name);
        if (deleted)
            row.deletedAt = now();
        return await(db().run([row](SqlConnection &c) { return CategoriesTable::insertReturning(c, row); }));
    }
    // Every stored product gets the same sale price 900, purchase price 600, threshold 2, barcode
    // "111" and one characteristic Couleur=bleu. These known values let tests see which fields an
    // update rewrites. `isSynced` starts true so that a reset can be seen.
    Product product(const QString &name, qint64 stockQty, std::optional<qint64> stockMilli,
                    std::optional<QString> categoryId = std::nullopt, bool active = true)
    {
        ProductsCompanion row = ProductsCompanion::insert(name);
        row.stockQty = stockQty;
        row.stockQtyMilli = stockMilli;
        row.salePrice = 900;
        row.purchasePrice = 600;
        row.lowStockThreshold = 2;
        row.barcode = u"111"_s;
        row.categoryId = categoryId;
        row.attributes = u"[{\"n\":\"Couleur\",\"v\":\"bleu\"}]"_s;
        row.active = active;
        row.isSynced = true;
        return await(db().run([row](SqlConnection &c) { return ProductsTable::insertReturning(c, row); }));
    }
    Product stored(const QString &id)
    {
        return await(db().run([id](SqlConnection &c) { return ProductsTable::selectSingle(c, u"\"id\" = ?"_s, {id}); }));
    }
    std::optional<Product> storedNamed(const QString &name)
    {
        return await(db().run(
            [name](SqlConnection &c) { return ProductsTable::selectSingleOrNull(c, u"\"name\" = ?"_s, {name}); }));
    }
    QList<StockMovement> movements()
    {
        return await(db().run([](SqlConnection &c) { return StockMovementsTable::select(c); }));
    }
    // `kept` names the characteristics to import. A row's characteristics outside this set are
    // dropped, and every import is attributed to "user-1".
    ImportResult apply(const ImportPlan &plan, DuplicateStrategy strategy, const QSet<QString> &kept = {})
    {
        return await(repo.apply(plan, kept, strategy, u"user-1"_s));
    }
};

// Keys are lower case, without accents and with runs of spaces reduced to one: "Épicerie" becomes
// "epicerie" and "Café  Noir" becomes "cafe noir". A deleted category, an inactive product and a
// deleted product give no key.
TEST_F(ImportRepositoryTest, ExistingNamesAreTheKeysOfLiveCategoriesAndOfLiveActiveProducts)
{
    category(u"Boissons"_s);
    category(u"Épicerie"_s);
    category(u"Ancienne"_s, true);
    product(u"Café  Noir"_s, 1, {});
    product(u"Inactif"_s, 1, {}, {}, false);
    const Product gone = product(u"Supprimé"_s, 1, {});
    // The product helper has no deleted flag, so the soft delete is done by SQL.
    exec(u"UPDATE products SET deleted_at = '2024-01-01T00:00:00' WHERE id = ?"_s, {gone.id});

    EXPECT_EQ(await(repo.existingCategoryNames()), (QSet<QString>{u"boissons"_s, u"epicerie"_s}));
    EXPECT_EQ(await(repo.existingProductNames()), QSet<QString>{u"cafe noir"_s});
}

TEST_F(ImportRepositoryTest, CreatesCategoriesAndProductsWithTheirStockInBothColumnsAndNoMovement)
{
    const Category drinks = category(u"Boissons"_s);
    ImportPlan plan;
    // "boissons" was planned as new, but a category of that name arrived since the analysis.
    plan.newCategoryNames = {u"BOISSONS"_s, u"Quincaillerie"_s, u"Zzz"_s, u"quincaillerie"_s};
    ImportedProduct riz = imported(u"Riz"_s, 1500, 2500, u"Quincaillerie"_s,
                                   {{u"Couleur"_s, u"blanc"_s}, {u"Taille"_s, u"5 kg"_s}});
    riz.barcode = u"3017"_s;
    riz.lowStockThreshold = 3;
    plan.newProducts = {riz, imported(u"Eau"_s, {}, {}, u"boissons"_s), imported(u"Clou"_s, 10, 0, u"Autre"_s)};

    // Only "Taille" is kept, so Riz loses its Couleur. The result is three products created and
    // none updated; the 2 matches the two categories actually made, Quincaillerie and Zzz.
    const ImportResult result = apply(plan, DuplicateStrategy::skip, {u"Taille"_s});
    EXPECT_EQ(result, (ImportResult{3, 0, 2}));

    const QList<Category> categories =
        await(db().run([](SqlConnection &c) { return CategoriesTable::select(c, {}, {}, u"\"rowid\""_s); }));
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories.at(1).name, u"Quincaillerie"_s);
    // A created category's icon depends on its name: Quincaillerie gets one, while Zzz gets an
    // empty string.
    EXPECT_EQ(categories.at(1).icon, u"🧰"_s);
    EXPECT_EQ(categories.at(2).icon, u""_s);
    EXPECT_FALSE(categories.at(1).isSynced);
    EXPECT_EQ(categories.at(1).createdAt, now());

    const Product storedRiz = *storedNamed(u"Riz"_s);
    EXPECT_EQ(storedRiz.categoryId, categories.at(1).id);
    EXPECT_EQ(storedRiz.stockQtyMilli, 2500);
    // Whole units are derived from thousandths with halves rounded up: 2500 gives 3. The update
    // test rounds 7500 to 8 the same way.
    EXPECT_EQ(storedRiz.stockQty, 3);
    EXPECT_EQ(storedRiz.salePrice, 1500);
    EXPECT_EQ(storedRiz.purchasePrice, 750);
    EXPECT_EQ(storedRiz.lowStockThreshold, 3);
    EXPECT_EQ(storedRiz.barcode, u"3017"_s);
    // Only the kept characteristic is written, in the same JSON shape as the stored
    // `{"n":…,"v":…}` entries.
    EXPECT_EQ(storedRiz.attributes, u"[{\"n\":\"Taille\",\"v\":\"5 kg\"}]"_s);
    EXPECT_TRUE(storedRiz.active);
    EXPECT_FALSE(storedRiz.isSynced);
    EXPECT_EQ(storedRiz.updatedAt, now());

    // The row's "boissons" resolves to the category that already existed. With no price and no
    // stock, the product is stored at 0 for both, and with no characteristics its attributes are
    // null.
    const Product eau = *storedNamed(u"Eau"_s);
    EXPECT_EQ(eau.categoryId, drinks.id);
    EXPECT_EQ(eau.salePrice, 0);
    EXPECT_EQ(eau.stockQtyMilli, 0);
    EXPECT_EQ(eau.attributes, std::nullopt);
    // "Autre" neither exists nor is planned, so Clou gets no category instead of failing the
    // import.
    EXPECT_EQ(storedNamed(u"Clou"_s)->categoryId, std::nullopt);
    // Creating products with stock writes no stock movement; only an update of existing stock
    // does.
    EXPECT_TRUE(movements().isEmpty());
}

class ImportUpdateTest : public ImportRepositoryTest
{
protected:
    // Marteau holds 10 whole units with no thousandths and sits in Outils; Pince holds 4000
    // thousandths. The plan names them "marteau" and "PINCE", which match only through the
    // normalised key.
    void SetUp() override
    {
        tools = category(u"Outils"_s);
        ten = product(u"Marteau"_s, 10, {}, tools.id);
        same = product(u"Pince"_s, 0, 4000);
        plan.newProducts = {imported(u"Scie"_s, 5000, 1000), imported(u"Vis"_s, 5, 0), imported(u"Clou"_s, 1, 0)};
        plan.existingProducts = {imported(u"marteau"_s, 2000, 7500, {}, {{u"Couleur"_s, u"rouge"_s}}),
                                 imported(u"PINCE"_s, 1200, 4000, u"outils"_s)};
    }

    Category tools;
    Product ten;
    Product same;
    ImportPlan plan;
};

// With skip, the two matching rows are ignored entirely, and only the three new products are made.
TEST_F(ImportUpdateTest, SkippingLeavesTheExistingProductsUntouched)
{
    EXPECT_EQ(apply(plan, DuplicateStrategy::skip), (ImportResult{3, 0, 0}));
    EXPECT_EQ(stored(ten.id), ten);
    EXPECT_EQ(stored(same.id), same);
    EXPECT_TRUE(movements().isEmpty());
}

TEST_F(ImportUpdateTest, UpdatingWritesPricesStockCategoryAndCharacteristicsWithAnAdjustment)
{
    // Sixty seconds on, so `updatedAt` shows that the update wrote it.
    advance(60);
    EXPECT_EQ(apply(plan, DuplicateStrategy::update), (ImportResult{3, 2, 0}));

    const Product hammer = stored(ten.id);
    EXPECT_EQ(hammer.salePrice, 2000);
    EXPECT_EQ(hammer.purchasePrice, 1000);
    // Stock 10 with no thousandths counts as 10000. The row's 7500 replaces it and rounds to 8
    // whole units.
    EXPECT_EQ(hammer.stockQtyMilli, 7500);
    EXPECT_EQ(hammer.stockQty, 8);
    // No category in the row keeps the stored one; every characteristic unchecked clears them.
    EXPECT_EQ(hammer.categoryId, tools.id);
    EXPECT_EQ(hammer.attributes, std::nullopt);
    EXPECT_EQ(hammer.name, u"Marteau"_s);
    EXPECT_EQ(hammer.lowStockThreshold, 2);
    EXPECT_EQ(hammer.barcode, u"111"_s);
    EXPECT_FALSE(hammer.isSynced);
    EXPECT_EQ(hammer.updatedAt, now());

    // Pince's "outils" resolves to the stored Outils. A row with no characteristics leaves the
    // stored ones, unlike Marteau's row, whose only characteristic was not kept.
    const Product pliers = stored(same.id);
    EXPECT_EQ(pliers.salePrice, 1200);
    EXPECT_EQ(pliers.categoryId, tools.id);
    EXPECT_EQ(pliers.attributes, same.attributes);

    const QList<StockMovement> moved = movements();
    // Pince's stock of 4000 already equals the row's, so only Marteau gets a movement.
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).productId, ten.id);
    EXPECT_EQ(moved.at(0).type, u"adjustment"_s);
    EXPECT_EQ(moved.at(0).reason, u"import"_s);
    // 7500 − 10 × 1000 = −2500 thousandths, and −2.5 becomes −3 whole units, rounded away from
    // zero.
    EXPECT_EQ(moved.at(0).qtyMilli, -2500);
    EXPECT_EQ(moved.at(0).qty, -3);
    EXPECT_EQ(moved.at(0).createdBy, u"user-1"_s);
    EXPECT_EQ(moved.at(0).occurredAt, now());
    EXPECT_EQ(moved.at(0).unitCost, std::nullopt);
    EXPECT_FALSE(moved.at(0).isSynced);
}

// A price list without a stock column, or with a price left empty, must not wipe what
// the shop has.
TEST_F(ImportUpdateTest, UpdatingKeepsWhatTheRowDoesNotGive)
{
    // These rows carry no stock and, for Marteau, no prices. Couleur is kept, but the rows have no
    // characteristics to bring.
    plan.existingProducts = {imported(u"Marteau"_s, {}, {}), imported(u"Pince"_s, 1500, {})};
    EXPECT_EQ(apply(plan, DuplicateStrategy::update, {u"Couleur"_s}), (ImportResult{3, 2, 0}));
    const Product hammer = stored(ten.id);
    EXPECT_EQ(hammer.salePrice, 900);
    EXPECT_EQ(hammer.purchasePrice, 600);
    EXPECT_EQ(hammer.stockQty, 10);
    // Stock stays as stored, and the null thousandths stay null instead of becoming 10000.
    EXPECT_EQ(hammer.stockQtyMilli, std::nullopt);
    EXPECT_EQ(hammer.attributes, ten.attributes);
    EXPECT_EQ(stored(same.id).salePrice, 1500);
    EXPECT_EQ(stored(same.id).stockQtyMilli, 4000);
    EXPECT_TRUE(movements().isEmpty());
}

// The plan still lists Marteau as existing, but by the time of applying it is inactive. It is
// neither updated nor counted, while Pince still is.
TEST_F(ImportUpdateTest, AProductGoneSinceTheAnalysisIsNeitherUpdatedNorCounted)
{
    exec(u"UPDATE products SET active = 0 WHERE id = ?"_s, {ten.id});
    EXPECT_EQ(apply(plan, DuplicateStrategy::update), (ImportResult{3, 1, 0}));
    EXPECT_EQ(stored(ten.id).salePrice, 900);
}

TEST_F(ImportUpdateTest, AFailureHalfWayLeavesNothingOfTheImport)
{
    // The trigger aborts the insert of Clou, the last of the three new products, after the new
    // category and the other two products have been written.
    exec(u"CREATE TRIGGER refuse_clou BEFORE INSERT ON products WHEN NEW.name = 'Clou' "
         u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    plan.newCategoryNames = {u"Neuve"_s};
    // The call fails with a non-empty message, rather than succeeding with fewer rows.
    EXPECT_NE(failureOf(repo.apply(plan, {}, DuplicateStrategy::update, u"user-1"_s)), "");
    // Only Outils remains, so the new category Neuve was rolled back with everything else.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM categories"_s), 1);
    // Scie and Vis were rolled back too, leaving only the two products made in `SetUp`.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products"_s), 2);
    // The update of Marteau was undone as well.
    EXPECT_EQ(stored(ten.id), ten);
}

} // namespace
} // namespace korvi::data
