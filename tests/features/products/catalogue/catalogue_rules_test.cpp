/*
 * Tests the pure rules behind the product catalogue and its desktop table: which stock statuses
 * each filter lets through, margin percentages, search, and the figures and totals shown above the
 * list. It also covers a product card's stock badge and detail line, and how table rows are sorted
 * and filtered. Products are built with the product and priced helpers and turned into
 * CatalogueEntry values by catalogueEntries. The table tests read back the row indexes that
 * productTableRows returns.
 */
#include "core/stock/stock_status.h"
#include "features/products/catalogue/catalogue_entry.h"
#include "features/products/catalogue/catalogue_stock_filter.h"
#include "features/products/catalogue/product_card_item.h"
#include "features/products/desktop/product_table_rows.h"
#include "support/french_names.h"

#include <gtest/gtest.h>

namespace korvi::products {
namespace {

using namespace Qt::StringLiterals;
using core::StockStatus;

// Uses the name as the id too; stock is in whole units, with a low-stock threshold of 5 by
// default.
data::Product product(const QString &name, qint64 stockUnits = 10, qint64 threshold = 5)
{
    data::Product p;
    p.id = name;
    p.name = name;
    p.stockQty = stockUnits;
    p.lowStockThreshold = threshold;
    return p;
}

// Adds prices and a stock in thousandths of a unit; the whole-unit stock keeps product's default.
data::Product priced(const QString &name, qint64 purchase, qint64 sale, qint64 stockMilli)
{
    data::Product p = product(name);
    p.purchasePrice = purchase;
    p.salePrice = sale;
    p.stockQtyMilli = stockMilli;
    return p;
}

TEST(CatalogueStockFilterTest, EachFilterLetsThroughItsStatuses)
{
    struct Case
    {
        CatalogueStockFilter filter;
        StockStatus status;
        bool passes;
    };
    // low covers rupture and faible but not bas; out covers only rupture.
    const Case cases[] = {
        {CatalogueStockFilter::all, StockStatus::rupture, true}, {CatalogueStockFilter::all, StockStatus::ok, true},
        {CatalogueStockFilter::low, StockStatus::rupture, true}, {CatalogueStockFilter::low, StockStatus::faible, true},
        {CatalogueStockFilter::low, StockStatus::bas, false},    {CatalogueStockFilter::low, StockStatus::ok, false},
        {CatalogueStockFilter::out, StockStatus::rupture, true}, {CatalogueStockFilter::out, StockStatus::faible, false},
        {CatalogueStockFilter::out, StockStatus::bas, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(passesStockFilter(c.filter, c.status), c.passes) << int(c.filter) << " / " << int(c.status);
    EXPECT_EQ(catalogueStockFilterLabel(CatalogueStockFilter::low), u"Stock faible"_s);
}

TEST(CatalogueEntryTest, MarginIsTruncatedTowardZeroAndZeroWithoutSalePrice)
{
    struct Case
    {
        qint64 purchase;
        qint64 sale;
        qint64 margin;
    };
    // Margin is (sale − purchase) × 100 / sale with the fraction cut toward zero: 10 and 3 give
    // −700 / 3 = −233.3 → −233, 2 and 3 give 33, and a sale price of 0 gives 0.
    const Case cases[] = {{150, 100, -50}, {10, 3, -233}, {0, 0, 0}, {500, 0, 0}, {77, 100, 23}, {2, 3, 33}};
    for (const Case &c : cases)
        EXPECT_EQ(marginPercentFor(c.purchase, c.sale), c.margin) << c.purchase << " / " << c.sale;
}

TEST(CatalogueEntryTest, SearchLooksAtNameAndAttributeValuesOnly)
{
    data::Product coca = product(u"Coca Cola"_s);
    coca.barcode = u"5449000000996"_s;
    data::Product cafe = product(u"Café moulu"_s);
    data::Product shirt = product(u"T-shirt"_s);
    shirt.attributes = u"[{\"n\":\"Couleur\",\"v\":\"Rouge\"}]"_s;
    const QList<CatalogueEntry> entries = catalogueEntries({coca, cafe, shirt});
    const auto found = [&](const QString &search) {
        QStringList names;
        for (const CatalogueEntry &entry : entries) {
            if (passesCatalogueFilters(entry, std::nullopt, catalogueQuery(search), CatalogueStockFilter::all))
                names.append(entry.product.name);
        }
        return names;
    };
    // Surrounding spaces and letter case do not matter.
    EXPECT_EQ(found(u"  COCA  "_s), QStringList{u"Coca Cola"_s});
    EXPECT_TRUE(found(u"cafe"_s).isEmpty()) << "accents are not removed";
    EXPECT_EQ(found(u"café"_s), QStringList{u"Café moulu"_s});
    EXPECT_TRUE(found(u"544900"_s).isEmpty()) << "barcodes are not searched";
    // Attribute values are searched: "rouge" finds the colour Rouge.
    EXPECT_EQ(found(u"rouge"_s), QStringList{u"T-shirt"_s});
    // An empty search keeps every product.
    EXPECT_EQ(found(QString()).size(), 3);
}

TEST(CatalogueEntryTest, FiguresCountAlertsStockAndSignedUnits)
{
    const QList<CatalogueEntry> entries =
        catalogueEntries({product(u"A"_s, 3), product(u"B"_s, -1), product(u"C"_s, 5, 5), product(u"D"_s, 7, 5)});
    const CatalogueFigures figures = computeCatalogueFigures(entries);
    EXPECT_EQ(figures.total, 4);
    EXPECT_EQ(figures.alerts, 3); // 3 and 5 are at or under the threshold, -1 is out
    // Units are summed with their sign: 3 − 1 + 5 + 7 = 14, i.e. 14000 thousandths; the second
    // call gives 3 − 1 = 2.
    EXPECT_EQ(figures.unitsMilli, 14000);
    // Three products have stock above zero.
    EXPECT_EQ(figures.inStock, 3);
    EXPECT_EQ(computeCatalogueFigures(catalogueEntries({product(u"A"_s, 3), product(u"B"_s, -1)})).unitsMilli, 2000);
}

TEST(CatalogueEntryTest, TableTotalsFollowTheStockValueRuleAndRoundTheAverageMargin)
{
    // No entries give default totals.
    EXPECT_EQ(computeProductTableTotals({}), ProductTableTotals{});

    // Margins 50, 33 and 0 (no sale price): 83 / 3 = 27,67 → 28.
    const QList<CatalogueEntry> entries = catalogueEntries(
        {priced(u"A"_s, 500, 1000, 2500), priced(u"B"_s, 2, 3, 1500), priced(u"C"_s, 1000, 0, -3000)});
    const ProductTableTotals totals = computeProductTableTotals(entries);
    EXPECT_EQ(totals.count, 3);
    // The negative stock of C is worth nothing, as in the shop's stock value.
    EXPECT_EQ(totals.stockValue, core::computeStockValue({{2500, 500, 1000}, {1500, 2, 3}, {-3000, 1000, 0}}).costValue);
    // A: 2500 thousandths × 500 = 1250; B: 1500 × 2 = 3; C adds 0.
    EXPECT_EQ(totals.stockValue, 1250 + 3);
    EXPECT_EQ(totals.averageMargin, 28);

    // Halves go away from zero: (-50 + 0) / 2 = -25; (-50 - 1) / 2 = -25,5 → -26.
    EXPECT_EQ(computeProductTableTotals(catalogueEntries({priced(u"A"_s, 150, 100, 0), priced(u"B"_s, 0, 0, 0)}))
                  .averageMargin,
              -25);
    // B's margin is (100 − 101) × 100 / 100 = −1.
    EXPECT_EQ(computeProductTableTotals(catalogueEntries({priced(u"A"_s, 150, 100, 0), priced(u"B"_s, 101, 100, 0)}))
                  .averageMargin,
              -26);
}

TEST(ProductCardItemTest, BadgeShowsStatusQuantityAndTrimmedUnit)
{
    struct Case
    {
        StockStatus status;
        qint64 stockMilli;
        std::optional<QString> unit;
        QString text;
    };
    // The stock shows with a decimal comma and a trimmed unit; a blank unit is left out, bas reads
    // as OK, and a negative stock keeps its minus sign.
    const Case cases[] = {
        {StockStatus::ok, 1500, u"kg"_s, u"OK · 1,5 kg"_s},
        {StockStatus::ok, 1500, u"  "_s, u"OK · 1,5"_s},
        {StockStatus::bas, 7000, std::nullopt, u"OK · 7"_s},
        {StockStatus::faible, 5000, u" sac "_s, u"Faible · 5 sac"_s},
        {StockStatus::rupture, -2000, std::nullopt, u"Rupture · -2"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stockBadgeFor(c.status, c.stockMilli, c.unit).text, c.text);
    EXPECT_EQ(stockBadgeFor(StockStatus::rupture, 0, {}).foreground, QColor(0xE2, 0x3D, 0x5A));
    EXPECT_EQ(stockBadgeFor(StockStatus::faible, 1000, {}).background, QColor(0xFD, 0xF0, 0xE0));
}

TEST(ProductCardItemTest, DetailLineJoinsCategoryAndBarcode)
{
    ProductCardItem item;
    EXPECT_TRUE(cardDetailLine(item).isEmpty());
    item.barcode = u"123"_s;
    // With a barcode alone there is no separator.
    EXPECT_EQ(cardDetailLine(item).separator, QString());
    item.categoryName = u"Boissons"_s;
    EXPECT_EQ(cardDetailLine(item).category, u"Boissons"_s);
    item.emoji = u"🥤"_s;
    const CardDetailLine line = cardDetailLine(item);
    // The emoji goes before the category, and " · " joins the category and the barcode.
    EXPECT_EQ(line.category + line.separator + line.barcode, u"🥤 Boissons · 123"_s);
}

// ---- Sorting the table -------------------------------------------------------------

class ProductTableRowsTest : public ::testing::Test
{
protected:
    // Four products with different prices, stocks and categories; Coca has none.
    void SetUp() override
    {
        data::Product banana = priced(u"banane"_s, 100, 300, 8000);
        banana.categoryId = u"c-fruit"_s;
        data::Product apple = priced(u"Abricot"_s, 400, 500, 2000);
        apple.categoryId = u"c-boisson"_s;
        data::Product cola = priced(u"Coca"_s, 900, 1000, 5000);
        data::Product zebra = priced(u"zeste"_s, 50, 40, 12000);
        zebra.categoryId = u"c-fruit"_s;
        entries = catalogueEntries({apple, cola, banana, zebra}); // name order of the database
        // Maps each category id to its shown name.
        categories = {{u"c-fruit"_s, u"fruits"_s}, {u"c-boisson"_s, u"Boissons"_s}};
    }

    // Names of the rows productTableRows keeps, in its order; each returned index points into
    // entries.
    QStringList names(ProductTableSort sort, CatalogueStockFilter filter = CatalogueStockFilter::all,
                      std::optional<QString> category = {}, const QString &search = {}) const
    {
        QStringList result;
        for (qsizetype row : productTableRows(entries, categories, category, search, filter, sort))
            result.append(entries[row].product.name);
        return result;
    }

    QList<CatalogueEntry> entries;
    QHash<QString, QString> categories;
};

TEST_F(ProductTableRowsTest, EachColumnSortsBothWays)
{
    using C = ProductTableColumn;
    struct Case
    {
        ProductTableColumn column;
        QStringList ascending;
    };
    const Case cases[] = {
        {C::name, {u"Abricot"_s, u"banane"_s, u"Coca"_s, u"zeste"_s}},
        // Without a category first, then in French order: "Boissons" before "fruits".
        {C::category, {u"Coca"_s, u"Abricot"_s, u"banane"_s, u"zeste"_s}},
        {C::purchase, {u"zeste"_s, u"banane"_s, u"Abricot"_s, u"Coca"_s}},
        {C::sale, {u"zeste"_s, u"banane"_s, u"Abricot"_s, u"Coca"_s}},
        // Margins: zeste -25, Coca 10, Abricot 20, banane 66.
        {C::margin, {u"zeste"_s, u"Coca"_s, u"Abricot"_s, u"banane"_s}},
        {C::stock, {u"Abricot"_s, u"Coca"_s, u"banane"_s, u"zeste"_s}},
        // Values: zeste 600, banane 800, Abricot 800, Coca 4500 (equal keys keep name order).
        {C::value, {u"zeste"_s, u"Abricot"_s, u"banane"_s, u"Coca"_s}},
    };
    for (const Case &c : cases) {
        // Ascending must give the listed order.
        EXPECT_EQ(names({c.column, true}), c.ascending) << int(c.column);
        // For the other columns, descending must be the exact reverse.
        QStringList descending = names({c.column, false});
        if (c.column != C::value && c.column != C::category) { // equal keys keep the name order
            std::reverse(descending.begin(), descending.end());
            EXPECT_EQ(descending, c.ascending) << int(c.column);
        }
    }
}

TEST_F(ProductTableRowsTest, NamesAndCategoriesSortInFrenchOrder)
{
    QList<data::Product> products;
    categories.clear();
    for (const QString &name : korvi::test::kUnsortedNames) {
        data::Product product = priced(name, 100, 200, 1000);
        // Each product gets its own category of the same name, so both columns must give the same
        // French order.
        product.categoryId = u"c-"_s + name;
        categories.insert(*product.categoryId, name);
        products.append(product);
    }
    entries = catalogueEntries(products);
    EXPECT_EQ(names({ProductTableColumn::name, true}), korvi::test::kNamesInFrenchOrder);
    EXPECT_EQ(names({ProductTableColumn::category, true}), korvi::test::kNamesInFrenchOrder);
    QStringList descending = names({ProductTableColumn::name, false});
    std::reverse(descending.begin(), descending.end());
    // Descending by name is the reverse of the French order.
    EXPECT_EQ(descending, korvi::test::kNamesInFrenchOrder);
}

TEST_F(ProductTableRowsTest, HeaderTapsFlipTheColumnOrStartAnotherAscending)
{
    ProductTableSort sort; // opens on the stock, lowest first
    EXPECT_EQ(sort, (ProductTableSort{ProductTableColumn::stock, true}));
    sort = toggledSort(sort, ProductTableColumn::margin);
    EXPECT_EQ(sort, (ProductTableSort{ProductTableColumn::margin, true}));
    sort = toggledSort(sort, ProductTableColumn::margin);
    EXPECT_EQ(sort, (ProductTableSort{ProductTableColumn::margin, false}));
    sort = toggledSort(sort, ProductTableColumn::name);
    EXPECT_EQ(sort, (ProductTableSort{ProductTableColumn::name, true}));
    // The status column is no sort key: tapping it leaves the sort as it was.
    EXPECT_EQ(toggledSort(sort, ProductTableColumn::status), sort);
}

TEST_F(ProductTableRowsTest, CategoryCountsOnlyWhenItStillExists)
{
    const ProductTableSort byName{ProductTableColumn::name, true};
    // Only the two fruit products.
    EXPECT_EQ(names(byName, CatalogueStockFilter::all, u"c-fruit"_s), (QStringList{u"banane"_s, u"zeste"_s}));
    // A category id missing from the map filters nothing, so all four rows stay.
    EXPECT_EQ(names(byName, CatalogueStockFilter::all, u"c-gone"_s).size(), 4);
    EXPECT_EQ(names(byName, CatalogueStockFilter::low), (QStringList{u"Abricot"_s, u"Coca"_s})); // at most 5 units
    // The search is trimmed and ignores case: "co" matches Coca and the "co" inside Abricot.
    EXPECT_EQ(names(byName, CatalogueStockFilter::all, std::nullopt, u" CO "_s),
              (QStringList{u"Abricot"_s, u"Coca"_s}));
}

} // namespace
} // namespace korvi::products
