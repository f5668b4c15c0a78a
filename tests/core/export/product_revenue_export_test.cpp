/*
 * Checks the monthly revenue-by-product export. buildProductRevenueCsv writes plain numbers and
 * escaped names after a BOM. productRevenueShare rounds each product's percentage of the month's
 * revenue. buildProductRevenuePdf prints the month label, the month total and a table that repeats
 * its heading row on every page. File names and month labels come from the year and month.
 * revenueLines joins the percent sign to its number, so comparisons do not depend on how the text
 * extractor reads that blank.
 */
#include "core/export/product_revenue_export.h"
#include "support/pdf_file.h"

#include <gtest/gtest.h>

using namespace korvi::core::exporting;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;

namespace {

// The narrow blank before "%" is read by pdftotext now as a space, now as nothing.
QStringList revenueLines(const PdfFile &pdf, int page = 0)
{
    // replaceInStrings changes every line of the returned list in place and returns that same
    // list.
    return pdf.lines(page).replaceInStrings(QStringLiteral(" %"), QStringLiteral("%"));
}

const QString kRevenueBom(QChar(0xFEFF));

QList<ProductRevenueExportRow> monthRows()
{
    // The fields are margin, name, quantity in thousandths, and revenue. The second row has a
    // negative margin and a name holding a quote and a semicolon; the third has a formula-like
    // name and zero revenue.
    return {ProductRevenueExportRow{4000, QStringLiteral("Riz makalioka"), 12500, 62500},
            ProductRevenueExportRow{-500, QStringLiteral("Vis 6\" ; inox"), 250, 12500},
            ProductRevenueExportRow{0, QStringLiteral("=HYPERLINK(\"http://x\")"), 1000, 0}};
}

TEST(ProductRevenueExportTest, TheCsvHoldsPlainNumbersQuotedTextsAndNoFormula)
{
    // Shares are taken of the 75000 total: 62500 / 75000 = 83,3 % gives 83, and 12500 / 75000 =
    // 16,7 % gives 17. Amounts stay bare integers here, while the PDF formats them as Ariary.
    const QString csv = buildProductRevenueCsv(ProductRevenueExportL10n{}, monthRows());
    EXPECT_EQ(csv.toUtf8(), (kRevenueBom + QStringLiteral("Produit;Quantité vendue;CA;Marge estimée;Part du CA\r\n"
                                                   "Riz makalioka;12,5;62500;4000;83\r\n"
                                                   "\"Vis 6\"\" ; inox\";0,25;12500;-500;17\r\n"
                                                   "\"'=HYPERLINK(\"\"http://x\"\")\";1;0;0;0\r\n"))
                                .toUtf8());
    // The UTF-8 bytes must begin with the BOM's encoding, EF BB BF.
    EXPECT_TRUE(csv.toUtf8().startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(buildProductRevenueCsv(ProductRevenueExportL10n{}, {}),
              kRevenueBom + QStringLiteral("Produit;Quantité vendue;CA;Marge estimée;Part du CA\r\n"));
}

TEST(ProductRevenueExportTest, SharesAreRoundedHalvesUpAndNeedNotAddUpToAHundred)
{
    // With halves rounding up, 1/8 = 12,5 gives 13 and 7/8 = 87,5 gives 88. −1/8 gives −13, so
    // negative halves go away from zero. A zero total gives 0. max/max gives 100 even though max ×
    // 100 does not fit in qint64.
    EXPECT_EQ(productRevenueShare(1, 8), 13);
    EXPECT_EQ(productRevenueShare(7, 8), 88);
    EXPECT_EQ(productRevenueShare(1, 3), 33);
    EXPECT_EQ(productRevenueShare(2, 3), 67);
    EXPECT_EQ(productRevenueShare(5, 0), 0);
    EXPECT_EQ(productRevenueShare(-1, 8), -13);
    EXPECT_EQ(productRevenueShare(std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()), 100);
}

TEST(ProductRevenueExportTest, ThePdfOpensWithTheMonthAndItsTotal)
{
    // The PDF shows the formula-like name as typed, because the apostrophe is only added to CSV
    // cells.
    const PdfFile pdf(buildProductRevenuePdf(QDateTime(QDate(2026, 3, 5), QTime(17, 45)), ProductRevenueExportL10n{},
                                             productRevenueMonthLabel(2026, 3), monthRows(),
                                             QStringLiteral("Épicerie Soa")));
    pdf.keepForLooking(QStringLiteral("product_revenue"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(linesInOrder(revenueLines(pdf), {
        QStringLiteral("Épicerie Soa"),
        QStringLiteral("CA par produit - Mars 2026"),
        QStringLiteral("Généré le 05/03/2026 17:45"),
        QStringLiteral("CA du mois : 75 000 Ar"),
        // "Quantité vendue" wraps in its 70 pt column.
        QStringLiteral("Quantité"),
        QStringLiteral("Produit vendue CA Marge estimée Part du CA"),
        QStringLiteral("Riz makalioka 12,5 62 500 Ar 4 000 Ar 83%"),
        QStringLiteral("Vis 6\" ; inox 0,25 12 500 Ar -500 Ar 17%"),
        QStringLiteral("=HYPERLINK(\"http://x\") 1 0 Ar 0 Ar 0%"),
    })) << pdf.text().toStdString();

    // With no rows, the total is "0 Ar" and the heading row is the last line.
    const QStringList empty = revenueLines(PdfFile(buildProductRevenuePdf(
        QDateTime(QDate(2026, 3, 5), QTime(17, 45)), ProductRevenueExportL10n{}, QStringLiteral("Mars 2026"), {},
        QStringLiteral("Korvi+"))));
    EXPECT_TRUE(empty.contains(QStringLiteral("CA du mois : 0 Ar")));
    EXPECT_EQ(empty.last(), QStringLiteral("Produit vendue CA Marge estimée Part du CA"));
}

TEST(ProductRevenueExportTest, LongListsRepeatTheHeadingRowAndLongNamesStayOnOneLine)
{
    QList<ProductRevenueExportRow> rows;
    // Each row has revenue 1000 out of 120 × 1000 = 120000, a share of 0,83 %, which prints as
    // "1%". The quantity 1000 prints as "1".
    for (int i = 1; i <= 120; ++i)
        rows.append(ProductRevenueExportRow{100, QStringLiteral("Produit %1").arg(i), 1000, 1000});
    rows[0].name = QStringLiteral("Peinture acrylique blanche mate pour murs intérieurs et plafonds, seau de 25 litres");

    const PdfFile pdf(buildProductRevenuePdf(QDateTime(QDate(2026, 3, 5), QTime(17, 45)), ProductRevenueExportL10n{},
                                             QStringLiteral("Mars 2026"), rows, QStringLiteral("Korvi+")));
    ASSERT_GE(pdf.pageCount(), 2);
    pdf.keepForLooking(QStringLiteral("product_revenue_page_2"), 2);
    const QString heading = QStringLiteral("Produit vendue CA Marge estimée Part du CA");
    EXPECT_EQ(revenueLines(pdf, 1).count(heading), 1);
    for (int page = 2; page <= pdf.pageCount(); ++page) {
        const QStringList lines = revenueLines(pdf, page);
        // Every later page starts with both heading lines, since "Quantité vendue" wraps onto two
        // lines.
        EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("Quantité"), heading})) << "page " << page;
    }
    const QString first = revenueLines(pdf, 1).filter(QStringLiteral("Peinture")).value(0);
    // The long name is cut with an ellipsis (U+2026) on a single line, and the rest of its row
    // still follows. No trace of its ending ("litres") appears anywhere in the document.
    EXPECT_TRUE(first.contains(QChar(0x2026)) && first.endsWith(QStringLiteral("1 000 Ar 100 Ar 1%")))
        << first.toStdString();
    EXPECT_TRUE(pdf.lines().filter(QStringLiteral("litres")).isEmpty());
    EXPECT_TRUE(revenueLines(pdf).contains(QStringLiteral("Produit 120 1 1 000 Ar 100 Ar 1%")));
}

TEST(ProductRevenueExportTest, FilesAreNamedAfterTheMonth)
{
    // The month is zero-padded to two digits in the file name, and the label uses the capitalised
    // French month name.
    EXPECT_EQ(productRevenueFileName(2026, 3, QStringLiteral(".csv")), QStringLiteral("korvi-ca-produits-2026-03.csv"));
    EXPECT_EQ(productRevenueFileName(2025, 12, QStringLiteral(".pdf")), QStringLiteral("korvi-ca-produits-2025-12.pdf"));
    EXPECT_EQ(productRevenueMonthLabel(2025, 12), QStringLiteral("Décembre 2025"));
}

} // namespace
