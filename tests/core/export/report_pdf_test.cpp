/*
 * Checks the period report PDF and the tax figure it may show. buildReportPdf lays out the report
 * inputs on a single A4 portrait page: the money figures, the sale count after a caller-given
 * label, the estimated tax only when one is set, and a table of the best-selling products.
 * reportTaxEstimate takes the shop rate in basis points and the revenue. It gives no figure
 * without a rate and rounds halves up.
 */
#include "core/export/report_pdf.h"
#include "support/pdf_file.h"

#include <gtest/gtest.h>

using namespace korvi::core::exporting;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;


namespace {

ReportInputs sampleReport()
{
    // The sale count is printed after the label given in l10n, which is why "37 ventes 37" appears
    // below. Product quantities are in thousandths (12500 is "12,5").
    ReportInputs in;
    in.shopName = QStringLiteral("Épicerie Soa");
    in.periodLabel = QStringLiteral("Ce mois");
    in.generatedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    in.collected = 1250000;
    in.revenue = 1500000;
    in.salesCount = 37;
    in.l10n.countLabel = QStringLiteral("37 ventes");
    in.grossMargin = 420000;
    in.expenses = 150000;
    in.profit = 270000;
    in.receivable = 250000;
    in.tax = 30000;
    in.topProducts = {ReportProductLine{QStringLiteral("Riz makalioka"), 12500, 62500},
                      ReportProductLine{QStringLiteral("Savon Nosy"), 4000, 34000}};
    return in;
}

TEST(ReportPdfTest, PrintsTheFiguresThenTheBestSellersOnOnePage)
{
    const PdfFile pdf(buildReportPdf(sampleReport()));
    pdf.keepForLooking(QStringLiteral("period_report"));
    EXPECT_EQ(pdf.pageCount(), 1);
    // 595.28 pt is the short side of A4, so the report page is portrait.
    EXPECT_NEAR(pdf.pageSize().width(), 595.28, 0.5);
    EXPECT_TRUE(linesInOrder(pdf.lines(), {
        QStringLiteral("Épicerie Soa"),
        QStringLiteral("Rapports - Ce mois"),
        QStringLiteral("Généré le 05/03/2026 14:07"),
        QStringLiteral("Encaissé 1 250 000 Ar"),
        QStringLiteral("Vendu 1 500 000 Ar"),
        QStringLiteral("37 ventes 37"),
        QStringLiteral("Marge brute 420 000 Ar"),
        QStringLiteral("Dépenses (fixes et variables) 150 000 Ar"),
        QStringLiteral("Votre bénéfice estimé 270 000 Ar"),
        QStringLiteral("À recevoir au client 250 000 Ar"),
        QStringLiteral("Impôt estimé 30 000 Ar"),
        QStringLiteral("Produits les plus vendus"),
        QStringLiteral("Qté CA"),
        QStringLiteral("Riz makalioka 12,5 62 500 Ar"),
        QStringLiteral("Savon Nosy 4 34 000 Ar"),
    })) << pdf.text().toStdString();
}

TEST(ReportPdfTest, AnEmptyPeriodShowsNoSaleAndOnlyTheTableHeading)
{
    // Everything not set keeps its default; tax in particular stays empty, which removes the tax
    // line.
    ReportInputs in;
    in.shopName = QStringLiteral("Korvi+");
    in.periodLabel = QStringLiteral("Aujourd'hui");
    in.generatedAt = QDateTime(QDate(2026, 3, 5), QTime(8, 0));
    in.l10n.countLabel = QStringLiteral("Aucune vente");
    in.expenses = 20000;
    in.profit = -20000;
    // The profit below zero prints with a plain minus, and with no products the table heading is
    // the last line.
    const QStringList lines = PdfFile(buildReportPdf(in)).lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Aucune vente 0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Votre bénéfice estimé -20 000 Ar")));
    EXPECT_EQ(lines.last(), QStringLiteral("Qté CA"));
    EXPECT_TRUE(lines.filter(QStringLiteral("Impôt")).isEmpty()) << "no rate, no tax line";
}

TEST(ReportPdfTest, TheTaxIsTheShopRateOfTheRevenueAndZeroIsShown)
{
    // The rate is in basis points: 2000 is 20 %, so 12345 × 0,2 = 2469,0, and 250 × 1000 / 10000 =
    // 25. At 1 bp, 5000 gives 0,5, which rounds up to 1. No rate gives no figure, while a zero
    // rate gives 0.
    EXPECT_EQ(reportTaxEstimate(std::nullopt, 100000), std::nullopt);
    EXPECT_EQ(reportTaxEstimate(0, 100000), 0);
    EXPECT_EQ(reportTaxEstimate(2000, 0), 0);
    EXPECT_EQ(reportTaxEstimate(2000, 12345), 2469); // 2 469,0
    EXPECT_EQ(reportTaxEstimate(250, 1000), 25);
    EXPECT_EQ(reportTaxEstimate(1, 5000), 1); // 0,5 goes up

    // A tax of zero is still printed, unlike a missing tax, which drops the line.
    ReportInputs in = sampleReport();
    in.tax = 0;
    EXPECT_TRUE(PdfFile(buildReportPdf(in)).lines().contains(QStringLiteral("Impôt estimé 0 Ar")));
}

} // namespace
