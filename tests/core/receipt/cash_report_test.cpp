/*
 * Checks the cash-session report. buildCashReportPdf lays out one day's figures as a single page
 * 80 mm wide, and the test compares its text lines in order. formatCashVariance is checked for its
 * sign and range. In-progress reports must hide every closing figure, and quiet lines are left out
 * while expenses always show. printCashReport must hand exactly one PDF to a RecordingOutput and
 * pass back the output's failure. Every test starts from busyDay, so the expected balance is 155
 * 000 Ar throughout.
 */
#include "core/receipt/cash_report.h"
#include "receipt_samples.h"
#include "support/pdf_file.h"
#include "support/recording_output.h"

#include <gtest/gtest.h>

using namespace korvi::core;
using namespace korvi::core::receipt;
using korvi::core::document::OutputResult;
using korvi::core::receipt::test::u8;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;
using korvi::test::RecordingOutput;

namespace {

// Float 50 000; sales 120 000 cash, 30 000 mobile, 15 000 card in 23 sales; expenses
// 8 000; 5 000 put in and 12 000 taken out: the drawer should hold 155 000 Ar.
CashTotals busyDay()
{
    // The positional values follow the order of the comment above: float, cash, mobile, card, sale
    // count, expenses, cash put in, cash taken out.
    return CashTotals{50000, 120000, 30000, 15000, 23, 8000, 5000, 12000};
}

CashReportInputs closingReport(std::optional<qint64> counted)
{
    // Fills every field a closing report prints. Only the counted amount is left to the caller, so
    // the variance can be tested with and without a count.
    CashReportInputs in;
    in.cashierName = u8("Hery");
    in.openedAt = QDateTime(QDate(2026, 3, 5), QTime(7, 30));
    in.closedAt = QDateTime(QDate(2026, 3, 5), QTime(18, 5));
    in.counted = counted;
    in.printedAt = QDateTime(QDate(2026, 3, 5), QTime(18, 6));
    in.isFinal = true;
    in.shopName = u8("Épicerie Soa");
    in.totals = busyDay();
    return in;
}

TEST(CashReportTest, AClosingReportPrintsEveryFigureInOrder)
{
    // 154 500 counted against 155 000 expected gives the − 500 variance that ends the report.
    const PdfFile pdf(buildCashReportPdf(closingReport(154500)));
    pdf.keepForLooking(QStringLiteral("cash_report"));
    EXPECT_EQ(pdf.pageCount(), 1);
    // 80 mm is 226.77 pt.
    EXPECT_NEAR(pdf.pageSize().width(), 226.77, 0.5);
    EXPECT_TRUE(linesInOrder(pdf.lines(), {
        u8("Épicerie Soa"),
        u8("Rapport de caisse"),
        u8("FINAL"),
        u8("Caissier Hery"),
        u8("Ouverture 05/03/2026 07:30"),
        u8("Clôture 05/03/2026 18:05"),
        u8("Édité le 05/03/2026 18:06"),
        u8("Fond de caisse 50 000 Ar"),
        // A label wraps in the room the value leaves it.
        u8("Total 165 000 Ar"),
        u8("encaissé"),
        u8("dont espèces 120 000 Ar"),
        u8("dont Mobile Money 30 000 Ar"),
        u8("dont carte 15 000 Ar"),
        u8("Nombre de ventes 23"),
        u8("Dépenses (tiroir) 8 000 Ar"),
        // Cash taken out comes before cash put in.
        u8("Sorties de caisse 12 000 Ar"),
        u8("Entrées de caisse 5 000 Ar"),
        // 50 000 + 120 000 + 5 000 − 8 000 − 12 000
        u8("Solde 155 000 Ar"),
        u8("théorique"),
        u8("Montant 154 500 Ar"),
        u8("compté"),
        u8("Écart \u2212 500 Ar"),
    }));
}

TEST(CashReportTest, TheDifferenceIsSignedWithAPlusOrAMinusSign)
{
    struct Case {
        qint64 counted;
        const char *variance;
    };
    // The variance is the counted amount minus 155 000: 155 500 gives + 500 and 0 gives − 155 000.
    // A zero variance carries a plus sign, and minus is U+2212 followed by a space.
    for (const Case &c : {Case{155000, "+ 0 Ar"}, Case{154500, "\u2212 500 Ar"}, Case{155500, "+ 500 Ar"},
                          Case{0, "\u2212 155 000 Ar"}}) {
        EXPECT_EQ(formatCashVariance(busyDay().variance(c.counted)), u8(c.variance)) << c.counted;
    }
    // The smallest qint64 has no positive counterpart in qint64, yet it must still print in full
    // with its minus sign.
    EXPECT_EQ(formatCashVariance(std::numeric_limits<qint64>::min()), u8("\u2212 9 223 372 036 854 775 808 Ar"));
}

TEST(CashReportTest, InProgressReportsNeverShowTheClosing)
{
    CashReportInputs in = closingReport(154500);
    in.isFinal = false;
    const QString text = PdfFile(buildCashReportPdf(in)).lines().join(u'\n');
    EXPECT_TRUE(text.contains(u8("EN COURS")));
    // Only "EN COURS" marks the report. Closing time, count and variance must all be absent even
    // though closedAt and counted are set.
    for (const char *hidden : {"FINAL", "Clôture", "Montant compté", "Écart"})
        EXPECT_FALSE(text.contains(u8(hidden))) << hidden;
}

TEST(CashReportTest, AFinalReportWithoutCountEndsWithTheTheoreticalBalance)
{
    const QStringList lines = PdfFile(buildCashReportPdf(closingReport(std::nullopt))).lines();
    ASSERT_GE(lines.size(), 2);
    // With no count, the theoretical balance and its wrapped label are the last two lines.
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{u8("Solde 155 000 Ar"), u8("théorique")}));
}

TEST(CashReportTest, QuietLinesAreLeftOutButExpensesAlwaysShow)
{
    CashReportInputs in = closingReport(50000);
    // empty(50000) keeps only the float, so the expected balance is 50 000 and a count of 50 000
    // gives + 0.
    in.totals = CashTotals::empty(50000);
    const QString text = PdfFile(buildCashReportPdf(in)).lines().join(u'\n');
    for (const char *hidden : {"dont carte", "Entrées de caisse", "Sorties de caisse"})
        EXPECT_FALSE(text.contains(u8(hidden))) << hidden;
    // Unlike card, cash put in and cash taken out, the expenses line prints even at 0 Ar.
    EXPECT_TRUE(text.contains(u8("Dépenses (tiroir) 0 Ar")));
    EXPECT_TRUE(text.contains(u8("Écart + 0 Ar")));
}

TEST(CashReportTest, PrintingGathersTheSessionAndNamesAShopWithoutSettings)
{
    const CashReportSession session{u8("Hery"), QDateTime(QDate(2026, 3, 5), QTime(7, 30)),
                                    QDateTime(QDate(2026, 3, 5), QTime(18, 5))};
    RecordingOutput output;
    // No shop name is given, so the report is headed "Korvi+". Called with true, the printed
    // report shows FINAL and the closing time.
    EXPECT_EQ(printCashReport(output, true, session, busyDay(), 155000, std::nullopt,
                              QDateTime(QDate(2026, 3, 5), QTime(18, 6))),
              OutputResult::Done);
    ASSERT_EQ(output.printed.size(), 1);
    EXPECT_TRUE(linesInOrder(PdfFile(output.printed.first().pdf).lines(),
                             {u8("Korvi+"), u8("FINAL"), u8("Clôture 05/03/2026 18:05"), u8("Écart + 0 Ar")}));

    // Setting the output to fail makes printCashReport return Failed rather than Done.
    output.answer = RecordingOutput::Answer::Fail;
    EXPECT_EQ(printCashReport(output, false, session, busyDay(), std::nullopt, u8("Soa"), QDateTime::currentDateTime()),
              OutputResult::Failed);
}

} // namespace
