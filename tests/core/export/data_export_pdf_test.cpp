/*
 * Checks how a list of products becomes a table of text columns and rows, and then a paged PDF.
 * dataExportTable takes the products, a flag that adds the selling-price column, and optional
 * counted quantities that switch it to the inventory columns. Its columns and rows go through
 * exportInputs, which adds a fixed moment, a shop name and a title for buildDataExportPdf. PdfFile
 * reads the built PDF back as text lines for each page, so the checks compare what a reader of the
 * document would see.
 */
#include "core/export/data_export_pdf.h"
#include "support/pdf_file.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvi::core::exporting;
using korvi::test::PdfFile;

namespace {

// The products cover a unit given in the JSON attribute list, attributes holding no unit entry,
// and no attributes at all. The stock is read in thousandths: 12500 shows as "12,5" and 4000 as
// "4", while the price 2500 shows as "2 500 Ar".
QList<DataExportProduct> shownProducts()
{
    return {DataExportProduct{QStringLiteral("p1"), QStringLiteral("Riz makalioka"),
                              QStringLiteral(R"([{"n":"Unité","v":"kg"}])"), 2500, 12500},
            DataExportProduct{QStringLiteral("p2"), QStringLiteral("Savon — Nosy · bleu"),
                              QStringLiteral(R"([{"n":"Couleur","v":"bleu"}])"), 1200, 4000},
            DataExportProduct{QStringLiteral("p3"), QStringLiteral("Huile"), std::nullopt, 9000, 3000}};
}

TEST(DataExportTableTest, TheColumnsFollowTheScreen)
{
    // p2's attributes hold only a colour, so its unit cell falls back to "-", just like p3, which
    // has no attributes.
    const DataExportTable products = dataExportTable(shownProducts(), true, std::nullopt);
    EXPECT_EQ(products.columns, (QStringList{QStringLiteral("Article"), QStringLiteral("Unité"),
                                             QStringLiteral("Prix de vente"), QStringLiteral("Stock")}));
    EXPECT_EQ(products.rows,
              (QList<QStringList>{{QStringLiteral("Riz makalioka"), QStringLiteral("kg"), QStringLiteral("2 500 Ar"),
                                   QStringLiteral("12,5")},
                                  {QStringLiteral("Savon — Nosy · bleu"), QStringLiteral("-"), QStringLiteral("1 200 Ar"),
                                   QStringLiteral("4")},
                                  {QStringLiteral("Huile"), QStringLiteral("-"), QStringLiteral("9 000 Ar"),
                                   QStringLiteral("3")}}));

    // With the flag false, only the price column goes; unit and stock stay in the same order.
    const DataExportTable stock = dataExportTable(shownProducts(), false, std::nullopt);
    EXPECT_EQ(stock.columns, (QStringList{QStringLiteral("Article"), QStringLiteral("Unité"), QStringLiteral("Stock")}));
    EXPECT_EQ(stock.rows.first(), (QStringList{QStringLiteral("Riz makalioka"), QStringLiteral("kg"), QStringLiteral("12,5")}));
}

TEST(DataExportTableTest, TheInventoryAddsTheCountAndTheDifference)
{
    // p1 counted short, p2 counted as expected, p3 not counted: taken as its stock.
    const QHash<QString, qint64> counted{{QStringLiteral("p1"), 10250}, {QStringLiteral("p2"), 4000}};
    // Passing the counts replaces the single stock column with three columns: expected stock,
    // counted and difference. The price column is absent here because the flag is false.
    const DataExportTable table = dataExportTable(shownProducts(), false, counted);
    EXPECT_EQ(table.columns, (QStringList{QStringLiteral("Article"), QStringLiteral("Unité"),
                                          QStringLiteral("Stock théorique"), QStringLiteral("Compté"),
                                          QStringLiteral("Écart")}));
    // The difference is the count minus the stock: 10250 − 12500 = −2250 thousandths, shown as
    // "-2,25". p3 is missing from the hash, so its count is its stock of 3 and its difference is
    // 0.
    EXPECT_EQ(table.rows.at(0).mid(2), (QStringList{QStringLiteral("12,5"), QStringLiteral("10,25"), QStringLiteral("-2,25")}));
    EXPECT_EQ(table.rows.at(1).mid(2), (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("0")}));
    EXPECT_EQ(table.rows.at(2).mid(2), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0")}));
}

// Every PDF built here gets the same fixed moment, which the subtitle line prints as a
// day/month/year date.
DataExportPdfInputs exportInputs(const DataExportTable &table)
{
    return DataExportPdfInputs{QDateTime(QDate(2026, 3, 5), QTime(9, 7)), table.columns, table.rows,
                               QStringLiteral("Épicerie Soa"), QStringLiteral("Produits")};
}

// Ninety products are enough to spill past one page. Each page must repeat the shop, the title,
// the dated subtitle and the column headings, and must end with an "n / total" footer. The pattern
// accepts the slash with or without spaces around it.
TEST(DataExportPdfTest, EveryPageCarriesTheShopTheTitleTheDateAndItsNumber)
{
    QList<DataExportProduct> many;
    for (int i = 1; i <= 90; ++i)
        many.append(DataExportProduct{QString::number(i), QStringLiteral("Article %1").arg(i), std::nullopt, 100 * i, 1000 * i});
    // loadBundled returns an optional theme, so it must be asserted present before it is
    // dereferenced below.
    const std::optional<DocumentTheme> theme = DocumentTheme::loadBundled();
    ASSERT_TRUE(theme.has_value());
    const PdfFile pdf(buildDataExportPdf(exportInputs(dataExportTable(many, true, std::nullopt)), *theme));
    pdf.keepForLooking(QStringLiteral("data_export"));
    pdf.keepForLooking(QStringLiteral("data_export_page_2"), 2);
    const int pages = pdf.pageCount();
    ASSERT_GE(pages, 2);
    const QRegularExpression pageNumber(QStringLiteral("^(\\d+) ?/ ?(\\d+)$"));
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = pdf.lines(page);
        // At least five lines are required: the four heading lines plus the footer.
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("Épicerie Soa"), QStringLiteral("Produits"),
                                                QStringLiteral("Données de la sélection affichée - 05/03/2026"),
                                                QStringLiteral("Article Unité Prix de vente Stock")}))
            << "page " << page << ":\n" << lines.join(u'\n').toStdString();
        const QRegularExpressionMatch footer = pageNumber.match(lines.last());
        ASSERT_TRUE(footer.hasMatch()) << lines.last().toStdString();
        EXPECT_EQ(footer.captured(1).toInt(), page);
        EXPECT_EQ(footer.captured(2).toInt(), pages);
    }
    // For the last product, the price 100 × 90 = 9000 gives "9 000 Ar", and the stock 1000 × 90 =
    // 90000 thousandths gives "90". There are no attributes, so the unit is "-".
    EXPECT_TRUE(pdf.lines().contains(QStringLiteral("Article 90 - 9 000 Ar 90")));
    // The file name is the millisecond epoch value placed after "korvi_export_".
    EXPECT_EQ(dataExportFileName(QDateTime::fromMSecsSinceEpoch(1772701620123)),
              QStringLiteral("korvi_export_1772701620123.pdf"));
}

TEST(DataExportPdfTest, AnEmptySelectionIsOnePageWithTheColumnTitlesOnly)
{
    // An empty list still yields one page of five lines, with the column headings as the fourth
    // line and no data row.
    const PdfFile pdf(buildDataExportPdf(exportInputs(dataExportTable({}, false, std::nullopt)), DocumentTheme::standard()));
    EXPECT_EQ(pdf.pageCount(), 1);
    const QStringList lines = pdf.lines();
    EXPECT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.value(3), QStringLiteral("Article Unité Stock"));
}

} // namespace
