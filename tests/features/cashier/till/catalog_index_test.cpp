/*
 * Tests CatalogIndex, the product list the till searches: which rows a query and a category leave
 * visible, the cap of sixty results, how Enter picks one product, and which emoji stands in for a
 * product without a photo. Results come back as row numbers into the index and are turned into ids
 * with at(), so expected lists compare in order. The fixture's five products mix categories, a
 * barcode, a JSON attribute list and a name holding the rice's barcode, so barcode and name
 * matches can be told apart.
 */
#include "features/cashier/till/catalog_index.h"

#include "core/catalog/emoji.h"

#include <gtest/gtest.h>

namespace korvi::cashier {
namespace {

using namespace Qt::StringLiterals;

data::Product catalogProduct(const QString &id, const QString &name, std::optional<QString> category = std::nullopt,
                             std::optional<QString> barcode = std::nullopt,
                             std::optional<QString> attributes = std::nullopt)
{
    // Sets only id, name, category, barcode and attributes; every other field keeps its default.
    data::Product product;
    product.id = id;
    product.name = name;
    product.categoryId = std::move(category);
    product.barcode = std::move(barcode);
    product.attributes = std::move(attributes);
    return product;
}

// The ids of the rows, in order.
QStringList idsOf(const CatalogIndex &index, const QList<qsizetype> &rows)
{
    QStringList ids;
    for (qsizetype row : rows)
        ids.append(index.at(row).id);
    return ids;
}

class CatalogIndexTest : public ::testing::Test
{
protected:
    // The list order matters: visible rows and first-match lookups follow it.
    CatalogIndex index{{
        catalogProduct(u"rice"_s, u"Riz makalioka"_s, u"food"_s, u"3017620422003"_s),
        catalogProduct(u"oil"_s, u"Huile"_s, u"food"_s, std::nullopt,
                       uR"([{"n":"Contenance","v":"1 litre"}])"_s),
        catalogProduct(u"soap"_s, u"Savon"_s, u"clean"_s),
        catalogProduct(u"code-in-name"_s, u"Biscuit 3017620422003"_s),
        catalogProduct(u"nocat"_s, u"Bougie"_s),
    }};
};

TEST_F(CatalogIndexTest, QueryAndCategoryChooseTheVisibleProducts)
{
    struct Case {
        const char *label;
        QString query;
        QString category;
        QStringList ids;
    };
    // A blank or whitespace query filters by category alone, with allCategories meaning every
    // product; a non-blank query is trimmed, ignores case, matches names and attribute values, and
    // ignores the category, as "SAVON" under food still finds soap.
    const Case cases[] = {
        {"all", {}, allCategories.toString(), {u"rice"_s, u"oil"_s, u"soap"_s, u"code-in-name"_s, u"nocat"_s}},
        {"one category", {}, u"food"_s, {u"rice"_s, u"oil"_s}},
        {"an unknown category", {}, u"gone"_s, {}},
        {"blank query counts as none", u"   "_s, u"clean"_s, {u"soap"_s}},
        {"a name, case ignored, category ignored", u"SAVON"_s, u"food"_s, {u"soap"_s}},
        {"an attribute value", u"litre"_s, allCategories.toString(), {u"oil"_s}},
        {"trimmed", u"  riz "_s, allCategories.toString(), {u"rice"_s}},
        {"nothing", u"xyz"_s, allCategories.toString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(index, index.visibleRows(c.query, c.category)), c.ids) << c.label;
}

TEST(CatalogIndexSearch, ShowsAtMostSixtyProductsInListOrder)
{
    QList<data::Product> products;
    // Eighty products that all match "savon".
    for (int i = 0; i < 80; ++i)
        products.append(catalogProduct(QString::number(i), u"Savon %1"_s.arg(i)));
    const CatalogIndex index(products);
    const QList<qsizetype> rows = index.visibleRows(u"savon"_s, allCategories.toString());
    // Only the first sixty rows come back, 0 through 59, in list order.
    ASSERT_EQ(rows.size(), 60);
    EXPECT_EQ(rows.first(), 0);
    EXPECT_EQ(rows.last(), 59);
}

TEST_F(CatalogIndexTest, EnterTakesTheExactBarcodeFirstThenAName)
{
    struct Case {
        const char *label;
        QString text;
        std::optional<QString> id;
    };
    // Enter tries an exact trimmed barcode first, then the first product in list order whose name
    // or attribute value contains the text.
    const Case cases[] = {
        // Another product's name holds the code too: the barcode still wins.
        {"exact barcode", u"3017620422003"_s, u"rice"_s},
        {"barcode with blanks around", u" 3017620422003 "_s, u"rice"_s},
        {"part of a barcode is no barcode", u"301762"_s, u"code-in-name"_s},
        {"first name that contains it", u"ui"_s, u"oil"_s},
        {"attribute value", u"1 litre"_s, u"oil"_s},
        {"blank", u"   "_s, std::nullopt},
        {"nothing", u"zzz"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        // No row means Enter adds nothing.
        const std::optional<qsizetype> row = index.rowForEntry(c.text);
        ASSERT_EQ(row.has_value(), c.id.has_value()) << c.label;
        if (row) {
            EXPECT_EQ(index.at(*row).id, *c.id) << c.label;
        }
    }
}

TEST_F(CatalogIndexTest, AProductWithoutPhotoTakesItsEmojiElseItsCategoryIcon)
{
    data::Category various;
    various.id = u"c"_s;
    various.name = u"Divers"_s;
    various.icon = u"📦"_s;
    // One category with an icon, and one product in it.
    const CatalogIndex withIcons({catalogProduct(u"x"_s, u"Zzz"_s, u"c"_s)}, {various});
    // A name that has its own emoji wins over the category icon.
    EXPECT_EQ(withIcons.fallbackEmoji(u"Riz blanc"_s, u"c"_s), *core::emojiForProduct(u"Riz blanc"_s));
    // A name without an emoji falls back to its category's icon.
    EXPECT_EQ(withIcons.fallbackEmoji(u"Zzz"_s, u"c"_s), u"📦"_s);
    // No name emoji and no category leave an empty result.
    EXPECT_EQ(withIcons.fallbackEmoji(u"Zzz"_s, std::nullopt), QString());
}

} // namespace
} // namespace korvi::cashier
