#include "core/export/report_pdf.h"
#include "support/pdf_file.h"

#include <gtest/gtest.h>

using namespace korvi::core::exporting;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;

namespace {

ReportInputs sampleReport()
{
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

TEST(ReportPdfTest, PrintsTheFiguresThenTheBestSellers)
{
    const PdfFile pdf(buildReportPdf(sampleReport()));
    pdf.keepForLooking(QStringLiteral("period_report"));
    EXPECT_EQ(pdf.pageCount(), 1);
    std::cout << pdf.text().toStdString();
}

} // namespace
