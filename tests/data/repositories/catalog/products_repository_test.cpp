/*
 * Tests the products repository on a fixture database whose clock the tests move forward. The
 * helpers create products with a name, an optional barcode and an opening stock, and read rows
 * back by id. They also look up a barcode and give back the matching product's name, and mark a
 * row synced so that a later write shows as unsynced again. The tests cover what create and update
 * write, the KV- codes ensureBarcode hands out, and how barcode lookup trims, filters and breaks
 * ties. They also cover soft deletion in the live and full lists, and show that writes to an
 * unknown id change nothing.
 */
#include "support/repository_fixture.h"

#include "data/repositories/catalog/products_repository.h"

#include <QRegularExpression>

using namespace korvi::data;
using korvi::core::ProductAttribute;
using korvi::test::await;
using korvi::test::awaitValue;
using korvi::test::failureOf;
using korvi::test::valueWhen;

namespace {

class ProductsRepositoryTest : public korvi::test::RepositoryFixture
{
protected:
    ProductsRepository repo{db(), clock()};

    Product create(const QString &name, const std::optional<QString> &barcode = std::nullopt, qint64 stock = 0)
    {
        // Only the name and barcode are set; every other form field keeps its default.
        return await(repo.createProduct({.name = name, .barcode = barcode}, stock));
    }
    Product stored(const QString &id) { return *await(repo.getById(id)); }
    std::optional<QString> barcodeFound(const QString &code)
    {
        const std::optional<Product> product = await(repo.getByBarcode(code));
        // Gives back the found product's name, so cases compare against readable names rather than
        // ids.
        return product ? std::optional<QString>(product->name) : std::nullopt;
    }
    void markSynced(const QString &id) { exec(QStringLiteral("UPDATE products SET is_synced = 1 WHERE id = ?"), {id}); }
};

TEST_F(ProductsRepositoryTest, CreateWritesTheOpeningStockTwiceAndNoMovement)
{
    const Product product =
        await(repo.createProduct({.name = QStringLiteral("Riz"),
                                  .categoryId = QStringLiteral("cat-1"),
                                  .purchasePrice = 1800,
                                  .salePrice = 2200,
                                  .lowStockThreshold = 3,
                                  .barcode = QStringLiteral("3017620422003"),
                                  .photoPath = QStringLiteral("riz.jpg"),
                                  .attributes = {{QStringLiteral(" Unité "), QStringLiteral("kg")},
                                                 {QStringLiteral("Couleur"), QStringLiteral("  ")}}},
                                 12));
    // An opening stock of 12 is stored both as a count and in milli-units: 12 x 1000 = 12000.
    EXPECT_EQ(product.stockQty, 12);
    EXPECT_EQ(product.stockQtyMilli, 12000);
    EXPECT_EQ(product.categoryId, QStringLiteral("cat-1"));
    EXPECT_EQ(product.purchasePrice, 1800);
    EXPECT_EQ(product.salePrice, 2200);
    EXPECT_EQ(product.lowStockThreshold, 3);
    // Attribute names are trimmed, so " Unité " becomes "Unité", and the pair with a blank value,
    // Couleur, is dropped.
    EXPECT_EQ(product.attributes, QStringLiteral(R"([{"n":"Unité","v":"kg"}])"));
    EXPECT_TRUE(product.active);
    EXPECT_FALSE(product.isSynced);
    EXPECT_EQ(product.createdAt, now());
    EXPECT_EQ(product.updatedAt, now());
    EXPECT_EQ(stored(product.id), product);
    // The opening stock goes on the row only; no stock movement records it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stock_movements")), 0);

    // Attributes that all drop out are stored as NULL, never as an empty list.
    const Product bare = await(
        repo.createProduct({.name = QStringLiteral("Sel"), .attributes = {{QStringLiteral(""), QStringLiteral("x")}}}, 0));
    // The empty name drops the only pair, so nothing is left to store.
    EXPECT_EQ(bare.attributes, std::nullopt);
    EXPECT_EQ(bare.stockQtyMilli, 0);
}

TEST_F(ProductsRepositoryTest, UpdateWritesTheFormAndLeavesStockAndActiveAlone)
{
    const Product before = create(QStringLiteral("Riz"), QStringLiteral("123"), 7);
    // Setting the stock to 6500 milli, no longer 7 x 1000, lets the checks below show that update
    // rewrites neither stock field.
    exec(QStringLiteral("UPDATE products SET stock_qty_milli = 6500, is_synced = 1 WHERE id = ?"), {before.id});
    // Advancing the clock makes updatedAt == now() prove that the update stamped the row.
    advance(60);

    await(repo.updateProduct(before.id, {.name = QStringLiteral("Riz rouge"),
                                         .salePrice = 2500,
                                         .attributes = {{QStringLiteral("Unité"), QStringLiteral("kg")}}}));
    const Product after = stored(before.id);
    EXPECT_EQ(after.name, QStringLiteral("Riz rouge"));
    EXPECT_EQ(after.salePrice, 2500);
    EXPECT_EQ(after.barcode, std::nullopt); // every form field is written, an empty one cleared
    EXPECT_EQ(after.attributes, QStringLiteral(R"([{"n":"Unité","v":"kg"}])"));
    EXPECT_EQ(after.stockQty, 7);
    EXPECT_EQ(after.stockQtyMilli, 6500);
    EXPECT_TRUE(after.active);
    EXPECT_FALSE(after.isSynced);
    EXPECT_EQ(after.updatedAt, now());
    // The creation time is kept.
    EXPECT_EQ(after.createdAt, before.createdAt);
}

TEST_F(ProductsRepositoryTest, EnsureBarcodeKeepsAnExistingCodeTrimmedAndWritesNothing)
{
    const Product product = create(QStringLiteral("Savon"), QStringLiteral("  6001087 "));
    markSynced(product.id);
    advance(60);

    // The trimmed code is returned while the stored one keeps its blanks.
    EXPECT_EQ(await(repo.ensureBarcode(product.id)), QStringLiteral("6001087"));
    const Product after = stored(product.id);
    EXPECT_EQ(after.barcode, QStringLiteral("  6001087 "));
    EXPECT_TRUE(after.isSynced);
    // The row is still synced and keeps its old updatedAt, so nothing was written.
    EXPECT_EQ(after.updatedAt, product.updatedAt);
}

TEST_F(ProductsRepositoryTest, EnsureBarcodeGivesAProductWithoutOneAnInternalCodeOnce)
{
    // Both a missing barcode and an all-blank one count as having none.
    for (const std::optional<QString> &none : {std::optional<QString>(), std::optional<QString>(QStringLiteral("   "))}) {
        const Product product = create(QStringLiteral("Huile"), none);
        markSynced(product.id);
        advance(60);

        const QString code = await(repo.ensureBarcode(product.id));
        // The code is KV- followed by eight upper-case hex digits.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^KV-[0-9A-F]{8}$")).match(code).hasMatch()) << code.toStdString();
        const Product after = stored(product.id);
        EXPECT_EQ(after.barcode, code);
        EXPECT_FALSE(after.isSynced);
        EXPECT_EQ(after.updatedAt, now());
        // A second call returns the stored code instead of making a new one.
        EXPECT_EQ(await(repo.ensureBarcode(product.id)), code);
        EXPECT_EQ(await(repo.getByBarcode(code))->id, product.id); // the label scans back
    }
}

TEST_F(ProductsRepositoryTest, EnsureBarcodeOfAnUnknownProductFails)
{
    // The message names the id that was not found.
    EXPECT_EQ(failureOf(repo.ensureBarcode(QStringLiteral("nope"))), "Produit introuvable : nope");
}

TEST_F(ProductsRepositoryTest, InternalCodesAreFreshEachTime)
{
    QSet<QString> codes;
    // Fifty codes must all be distinct.
    for (int i = 0; i < 50; ++i)
        codes.insert(ProductsRepository::newInternalCode());
    EXPECT_EQ(codes.size(), 50);
}

TEST_F(ProductsRepositoryTest, GetByBarcodeFindsOnlyLiveActiveProductsByTrimmedCode)
{
    create(QStringLiteral("Coca"), QStringLiteral("5449000000996"));
    create(QStringLiteral("Fanta"), QStringLiteral(" 5449000011527 "));
    create(QStringLiteral("Sprite"), QStringLiteral("kv-abc"));
    const Product deleted = create(QStringLiteral("Ancien"), QStringLiteral("111"));
    await(repo.softDelete(deleted.id));
    const Product inactive = create(QStringLiteral("Retiré"), QStringLiteral("222"));
    exec(QStringLiteral("UPDATE products SET active = 0 WHERE id = ?"), {inactive.id});

    struct Case
    {
        const char *code;
        std::optional<QString> found;
    };
    // Lookup trims the scanned code, matches it exactly with letter case, and skips deleted and
    // inactive products; a blank scan finds nothing, and a code cut short by one digit does not
    // match.
    const Case cases[] = {
        {"5449000000996", QStringLiteral("Coca")},
        {" 5449000000996\n", QStringLiteral("Coca")},   // a scanner's trailing newline
        {"5449000011527", QStringLiteral("Fanta")},     // stored with blanks around it
        {"KV-ABC", std::nullopt},                      // letter case counts
        {"kv-abc", QStringLiteral("Sprite")},
        {"544900000099", std::nullopt},
        {"111", std::nullopt},
        {"222", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(barcodeFound(QString::fromUtf8(c.code)), c.found) << "code '" << c.code << "'";
}

TEST_F(ProductsRepositoryTest, GetByBarcodeSharedByTwoProductsGivesTheOneUpdatedLast)
{
    const Product first = create(QStringLiteral("Eau 1,5L"), QStringLiteral("600"));
    // The products are created ten seconds apart, so the second has the later updatedAt and wins.
    advance(10);
    const Product second = create(QStringLiteral("Eau 1,5L (pack)"), QStringLiteral("600"));
    EXPECT_EQ(barcodeFound(QStringLiteral("600")), second.name);

    advance(10);
    // Updating the first stamps it later, so it wins the code back.
    await(repo.updateProduct(first.id, {.name = first.name, .barcode = QStringLiteral("600")}));
    EXPECT_EQ(barcodeFound(QStringLiteral("600")), first.name);

    // Same second: the row written last among equals.
    const Product third = create(QStringLiteral("Eau gazeuse"), QStringLiteral("600"));
    // The third product is created without moving the clock, in the same second as the first one's
    // update, and wins as the row written later.
    EXPECT_EQ(barcodeFound(QStringLiteral("600")), third.name);
}

TEST_F(ProductsRepositoryTest, SetBarcodeWritesOrClears)
{
    const Product product = create(QStringLiteral("Sucre"));
    markSynced(product.id);
    advance(5);
    // Writing a barcode marks the row unsynced and stamps it with the clock's time.
    await(repo.setBarcode(product.id, QStringLiteral("777")));
    EXPECT_EQ(stored(product.id).barcode, QStringLiteral("777"));
    EXPECT_FALSE(stored(product.id).isSynced);
    EXPECT_EQ(stored(product.id).updatedAt, now());
    // Passing nullopt clears the barcode to NULL.
    await(repo.setBarcode(product.id, std::nullopt));
    EXPECT_EQ(stored(product.id).barcode, std::nullopt);
}

TEST_F(ProductsRepositoryTest, SoftDeleteHidesTheProductFromTheLiveListButNotFromTheFullOne)
{
    // The products are created out of name order, so the live list's sorting shows.
    const Product b = create(QStringLiteral("Biscuit"));
    const Product a = create(QStringLiteral("Ananas"));
    const Product c = create(QStringLiteral("Café"));
    auto live = repo.watchProducts();
    auto all = repo.watchAllIncludingDeleted();
    const QList<Product> first = awaitValue(*live);
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0].name, QStringLiteral("Ananas"));
    EXPECT_EQ(first[2].name, QStringLiteral("Café"));
    // Takes a first value of the full list before the delete, so the later wait sees the change.
    awaitValue(*all);

    advance(30);
    await(repo.softDelete(a.id));
    // The live list drops Ananas, leaving Biscuit first.
    const QList<Product> after = valueWhen(*live, [](const auto &l) { return l.size() == 2; });
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].id, b.id);

    const QList<Product> everything =
        valueWhen(*all, [](const auto &l) { return l.size() == 3 && !l[1].active; });
    ASSERT_EQ(everything.size(), 3);
    EXPECT_EQ(everything[0].id, b.id); // storage order
    EXPECT_EQ(everything[1].id, a.id);
    EXPECT_EQ(everything[2].id, c.id);
    // The one-shot query gives the same list as the live one.
    EXPECT_EQ(await(repo.allIncludingDeleted()), everything);

    const Product deleted = *await(repo.getById(a.id));
    EXPECT_EQ(deleted.deletedAt, now());
    EXPECT_EQ(deleted.updatedAt, now());
    // Soft deletion also marks the product inactive.
    EXPECT_FALSE(deleted.active);
    EXPECT_FALSE(deleted.isSynced);
}

TEST_F(ProductsRepositoryTest, UpdatesOfAnUnknownIdChangeNothing)
{
    const Product product = create(QStringLiteral("Pâtes"));
    // An unknown id is not an error for update, soft delete or setBarcode, and the one real row
    // stays as it was created.
    await(repo.updateProduct(QStringLiteral("nope"), {.name = QStringLiteral("X")}));
    await(repo.softDelete(QStringLiteral("nope")));
    await(repo.setBarcode(QStringLiteral("nope"), QStringLiteral("1")));
    EXPECT_EQ(stored(product.id), product);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM products")), 1);
    // getById of an unknown id gives an empty optional, not a failure.
    EXPECT_EQ(await(repo.getById(QStringLiteral("nope"))), std::nullopt);
}

} // namespace
