/*
 * Checks buildImportPlan, which reads the rows after a mapping's header row into products. Those
 * whose name is already known go to existingProducts and the rest to newProducts; each unknown
 * category is planned once, and unusable rows are rejected with a reason. ImportPlan's derived
 * lists are checked too. Prices and thresholds follow the amount rules and stocks the quantity
 * rules, so the same text can read differently from column to column. fullMapping covers every
 * target over nine columns; nameOnly maps a single name column.
 */
#include "core/import/import_plan.h"
#include "core/import/value_parsers.h"

#include <gtest/gtest.h>

namespace korvi::core::importing {
namespace {

using namespace Qt::StringLiterals;

// Columns: name, category, purchase, sale, stock, threshold, barcode, Couleur (attribute), Note (ignored).
ImportMapping fullMapping(qint64 headerRow = 0)
{
    // The attribute header carries spaces on both sides so the plan can be seen to trim it to
    // Couleur. lowConfidence is true so its passage into the plan can be checked.
    return {u"Produits"_s,
            headerRow,
            {{0, u"Nom"_s, ImportTarget::name},
             {1, u"Catégorie"_s, ImportTarget::category},
             {2, u"Achat"_s, ImportTarget::purchasePrice},
             {3, u"Vente"_s, ImportTarget::salePrice},
             {4, u"Stock"_s, ImportTarget::stockQty},
             {5, u"Seuil"_s, ImportTarget::lowStockThreshold},
             {6, u"Code"_s, ImportTarget::barcode},
             {7, u" Couleur "_s, ImportTarget::attribute},
             {8, u"Note"_s, ImportTarget::ignore}},
            true};
}

ImportMapping nameOnly()
{
    return {u"S"_s, 0, {{0, u"Nom"_s, ImportTarget::name}}, false};
}

Sheet sheetOf(const QList<QStringList> &rows)
{
    return Sheet::fromRows(u"Produits"_s, rows);
}

// Matches fullMapping column by column; with headerRow 0 it is the row the plan skips.
const QStringList kHeader{u"Nom"_s, u"Catégorie"_s, u"Achat"_s, u"Vente"_s, u"Stock"_s, u"Seuil"_s, u"Code"_s,
                          u"Couleur"_s, u"Note"_s};

TEST(BuildImportPlan, ReadsEveryFieldOfARowAndSplitsNewFromExistingProducts)
{
    const Sheet sheet = sheetOf({kHeader,
                                 {u" Riz  blanc "_s, u"Aliments"_s, u"1 000 Ar"_s, u"1.500"_s, u"2,5"_s, u"3"_s,
                                  u"123"_s, u"Blanc"_s, u"x"_s},
                                 {u"Savon"_s, u"boissons"_s, {}, u"800"_s, {}, {}, {}, {}, {}},
                                 {u"Café"_s, u"Épicerie"_s}});
    // The first list names known categories and the second known products, both matched without
    // regard to case. Savon meets savon and goes to existingProducts, and boissons is not planned
    // again.
    const ImportPlan plan = buildImportPlan({u"boissons"_s}, {u"savon"_s}, sheet, fullMapping());

    ASSERT_EQ(plan.newProducts.size(), 2);
    const ImportedProduct &riz = plan.newProducts.at(0);
    // From the first row: the name is trimmed and its inner spaces collapsed. 1 000 Ar reads 1000,
    // 1.500 reads 1500 as a grouped amount, and stock 2,5 gives 2500 thousandths. The Note column
    // is left out.
    EXPECT_EQ(riz, (ImportedProduct{u"Riz blanc"_s, u"Aliments"_s, 1000, 1500, 2500, 3, u"123"_s,
                                    {{u"Couleur"_s, u"Blanc"_s}}}));
    // Cells left empty stay unknown; the threshold takes 5.
    EXPECT_EQ(plan.newProducts.at(1), (ImportedProduct{u"Café"_s, u"Épicerie"_s, std::nullopt, std::nullopt,
                                                       std::nullopt, 5, std::nullopt, {}}));
    ASSERT_EQ(plan.existingProducts.size(), 1);
    EXPECT_EQ(plan.existingProducts.at(0).name, u"Savon"_s);
    EXPECT_EQ(plan.existingProducts.at(0).salePrice, 800);
    EXPECT_EQ(plan.newCategoryNames, (QStringList{u"Aliments"_s, u"Épicerie"_s}));
    EXPECT_EQ(plan.ignoredHeaders, QStringList{u"Note"_s});
    EXPECT_EQ(plan.sheetName, u"Produits"_s);
    EXPECT_TRUE(plan.lowConfidence);
    EXPECT_EQ(plan.attributeNames(), QStringList{u"Couleur"_s});
}

TEST(BuildImportPlan, RefusesRowsWithoutNameWithUnreadableNumbersAndRepeatedNames)
{
    // Riz is taken, and the wholly empty row is passed over without a reject. riz with a trailing
    // space repeats Riz, the row holding only a category has no name, and Café's purchase price
    // abc cannot be read. CAFE is taken, and café then repeats it, since names are compared
    // without accents or case. Finally 3 kg is no stock. This gives the five reasons below in row
    // order.
    const Sheet sheet = sheetOf({kHeader,
                                 {u"Riz"_s},
                                 {},
                                 {u"riz "_s},
                                 {{}, u"Aliments"_s},
                                 {u"Café"_s, {}, u"abc"_s},
                                 {u"CAFE"_s, {}, u"100"_s},
                                 {u"café"_s},
                                 {u"Thé"_s, {}, {}, {}, u"3 kg"_s}});
    const ImportPlan plan = buildImportPlan({}, {}, sheet, fullMapping());
    QStringList names;
    for (const ImportedProduct &product : plan.newProducts)
        names.append(product.name);
    // The unreadable Café does not take its name: the CAFE after it is accepted.
    EXPECT_EQ(names, (QStringList{u"Riz"_s, u"CAFE"_s}));
    QList<RejectReason> reasons;
    for (const RejectedRow &row : plan.rejectedRows)
        reasons.append(row.reason);
    EXPECT_EQ(reasons, (QList<RejectReason>{RejectReason::duplicateInFile, RejectReason::emptyName,
                                            RejectReason::unreadableNumber, RejectReason::duplicateInFile,
                                            RejectReason::unreadableNumber}));
    // rejectReasons lists each reason once, in the order first met.
    EXPECT_EQ(plan.rejectReasons(), (QList<RejectReason>{RejectReason::duplicateInFile, RejectReason::emptyName,
                                                         RejectReason::unreadableNumber}));
}

TEST(BuildImportPlan, ReadsThresholdsAndStocksByTheirOwnRules)
{
    // Stock 1.500 is 1500 units (1500000 thousandths) and 0.500 is half a unit (500). Threshold
    // 3,7 keeps only the whole 3, and 3,700 is read as grouped, giving 3700.
    const Sheet sheet = sheetOf({kHeader,
                                 {u"a"_s, {}, {}, {}, u"1.500"_s, u"3,7"_s},
                                 {u"b"_s, {}, {}, {}, u"0.500"_s, u"3,700"_s}});
    const ImportPlan plan = buildImportPlan({}, {}, sheet, fullMapping());
    ASSERT_EQ(plan.newProducts.size(), 2);
    EXPECT_EQ(plan.newProducts.at(0).stockMilli, 1500000);
    EXPECT_EQ(plan.newProducts.at(0).lowStockThreshold, 3);
    EXPECT_EQ(plan.newProducts.at(1).stockMilli, 500);
    EXPECT_EQ(plan.newProducts.at(1).lowStockThreshold, 3700);
}

TEST(BuildImportPlan, PlansEachNewCategoryOnceAsFirstWritten)
{
    const Sheet sheet = sheetOf({kHeader,
                                 {u"a"_s, u"Boissons"_s},
                                 {u"b"_s, u"boissons"_s},
                                 {u"c"_s, u"BOISSONS"_s},
                                 {u"d"_s, u"Entretien"_s}});
    // Boissons, boissons and BOISSONS make one category, spelled as in its first row.
    EXPECT_EQ(buildImportPlan({}, {}, sheet, fullMapping()).newCategoryNames, (QStringList{u"Boissons"_s, u"Entretien"_s}));
}

TEST(BuildImportPlan, UsesTheFirstOfTwoNameColumnsAndSkipsBlankCharacteristicHeaders)
{
    // Two columns map to name: the one listed first in the mapping, sheet column 1, gives the name
    // even though column 0 comes before it in the row. The attribute with a blank header yields no
    // characteristic, and the ignored column with an empty header is not listed.
    ImportMapping mapping{u"S"_s,
                          0,
                          {{1, u"Nom"_s, ImportTarget::name},
                           {0, u"Autre nom"_s, ImportTarget::name},
                           {2, u"  "_s, ImportTarget::attribute},
                           {2, u""_s, ImportTarget::ignore}},
                          false};
    const ImportPlan plan = buildImportPlan({}, {}, sheetOf({{}, {u"x"_s, u"Riz"_s, u"rouge"_s}}), mapping);
    ASSERT_EQ(plan.newProducts.size(), 1);
    EXPECT_EQ(plan.newProducts.at(0).name, u"Riz"_s);
    EXPECT_TRUE(plan.newProducts.at(0).attributes.isEmpty());
    EXPECT_TRUE(plan.ignoredHeaders.isEmpty());
}

TEST(BuildImportPlan, ANameColumnBeyondTheRowsRejectsEveryRow)
{
    ImportMapping mapping{u"S"_s, 0, {{9, u"Nom"_s, ImportTarget::name}}, false};
    const ImportPlan plan = buildImportPlan({}, {}, sheetOf({{u"Nom"_s}, {u"Riz"_s}, {u"Sel"_s}}), mapping);
    // Column 9 lies past every row, so each name reads empty and both rows are rejected. Rejected
    // rows alone leave the plan empty.
    EXPECT_TRUE(plan.isEmpty());
    EXPECT_EQ(plan.rejectedRows.size(), 2);
    EXPECT_EQ(plan.rejectReasons(), QList<RejectReason>{RejectReason::emptyName});
}

TEST(BuildImportPlan, StartsAfterTheHeaderRowAndReadsTheWholeSheetForAHeaderRowBeforeIt)
{
    const Sheet sheet = sheetOf({{u"Titre"_s}, {u"Nom"_s}, {u"Riz"_s}});
    ImportMapping mapping = nameOnly();
    mapping.headerRow = 1;
    EXPECT_EQ(buildImportPlan({}, {}, sheet, mapping).newProducts.size(), 1);
    // A header row before the first row, such as -5, makes reading start at row 0, so all three
    // rows, title and header included, become products. Earlier, headerRow 2 is the last row and
    // leaves nothing to read.
    mapping.headerRow = -5;
    EXPECT_EQ(buildImportPlan({}, {}, sheet, mapping).newProducts.size(), 3);
    mapping.headerRow = 2;
    EXPECT_TRUE(buildImportPlan({}, {}, sheet, mapping).isEmpty());
    // The largest qint64 likewise yields an empty plan.
    mapping.headerRow = std::numeric_limits<qint64>::max();
    EXPECT_TRUE(buildImportPlan({}, {}, sheet, mapping).isEmpty());
}

TEST(BuildImportPlan, RefusesAMappingWithoutNameColumn)
{
    ImportMapping mapping{u"S"_s, 0, {{0, u"Prix"_s, ImportTarget::salePrice}}, false};
    EXPECT_THROW(buildImportPlan({}, {}, sheetOf({{u"1"_s}}), mapping), MissingNameColumnException);
}

TEST(ImportPlan, ListsCharacteristicsInFirstSeenOrderAndPreviewsTenProductsNewOnesFirst)
{
    ImportPlan plan;
    for (int n = 0; n < 8; ++n)
        plan.newProducts.append({QStringLiteral("n%1").arg(n), {}, {}, {}, {}, 5, {}, {{u"RAM"_s, u"8 Go"_s}}});
    for (int n = 0; n < 4; ++n)
        plan.existingProducts.append(
            {QStringLiteral("e%1").arg(n), {}, {}, {}, {}, 5, {}, {{u"Couleur"_s, u"noir"_s}, {u"ram"_s, u"4"_s}}});
    // Characteristic names are listed once each, in first-seen order across new then existing
    // products, compared as written: RAM and ram are both kept.
    EXPECT_EQ(plan.attributeNames(), (QStringList{u"RAM"_s, u"Couleur"_s, u"ram"_s}));
    // The preview takes up to ten products, new ones first: all eight new ones, then e0 and e1.
    const QList<ImportedProduct> sample = plan.previewSample();
    ASSERT_EQ(sample.size(), 10);
    EXPECT_EQ(sample.at(7).name, u"n7"_s);
    EXPECT_EQ(sample.at(9).name, u"e1"_s);
}

struct BoundCase
{
    const char *label;
    QStringList row; // name, category, purchase, sale, stock, threshold
    bool accepted;
};

void PrintTo(const BoundCase &c, std::ostream *out)
{
    *out << c.label;
}

class ImportBounds : public ::testing::TestWithParam<BoundCase>
{
};

// A price of 10^12 Ar, a stock and a threshold of a million units are the largest the
// program counts with; one past them refuses the row, never wraps.
TEST_P(ImportBounds, RefuseARowPastTheLargestAmountOrQuantity)
{
    const ImportPlan plan = buildImportPlan({}, {}, sheetOf({kHeader, GetParam().row}), fullMapping());
    if (GetParam().accepted) {
        EXPECT_EQ(plan.newProducts.size(), 1);
        EXPECT_TRUE(plan.rejectedRows.isEmpty());
    } else {
        EXPECT_TRUE(plan.isEmpty());
        EXPECT_EQ(plan.rejectedRows, QList<RejectedRow>{{RejectReason::numberTooLarge}});
    }
}

// The accepted row sits on each bound: 1 000 000 000 000 Ar, grouped or not, and a stock and a
// threshold of 1000000. A sale price or threshold of the largest qint64 still parses, yet is
// refused as too large. A stock of 1000001 units, 1000001000 thousandths, is refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportBounds,
    ::testing::Values(BoundCase{"largest values",
                                {u"Riz"_s, {}, u"1 000 000 000 000"_s, u"1000000000000"_s, u"1000000"_s, u"1000000"_s},
                                true},
                      BoundCase{"purchase price", {u"Riz"_s, {}, u"1000000000001"_s}, false},
                      BoundCase{"sale price", {u"Riz"_s, {}, {}, u"9223372036854775807"_s}, false},
                      BoundCase{"stock", {u"Riz"_s, {}, {}, {}, u"1000001"_s}, false},
                      BoundCase{"threshold", {u"Riz"_s, {}, {}, {}, {}, u"9223372036854775807"_s}, false},
                      BoundCase{"threshold just past", {u"Riz"_s, {}, {}, {}, {}, u"1000001"_s}, false}));

} // namespace
} // namespace korvi::core::importing
