/*
 * Unit tests, run without the router or a database, of the plain helpers behind the history
 * screens. They cover the day's figures, the percentage change against the day before and its card
 * line, French day and time texts, each payment method's symbol and colours, what is still owed on
 * a sale, and the values of a sale's detail. Two small builders make sales and payments that are
 * fed straight into the helper under test. Overflow is tested by feeding the largest qint64 and
 * expecting clamped results, not wrapped ones.
 */
#include "features/history/history_figures.h"
#include "features/history/sale_detail_values.h"
#include "ui/app_colors.h"

#include <gtest/gtest.h>
#include <limits>

namespace korvi::history {
namespace {

using namespace Qt::StringLiterals;

// Builds a cash sale of total with the given status, sold on one fixed day at 9 h and the given
// minute, in local time.
data::Sale saleOf(qint64 total, const QString &status = u"completed"_s, int minute = 0)
{
    data::Sale sale;
    sale.total = total;
    sale.status = status;
    sale.paymentMethod = u"cash"_s;
    sale.soldAt = QDateTime(QDate(2024, 6, 15), QTime(9, minute), Qt::LocalTime);
    return sale;
}

data::SalePayment paymentOf(qint64 amount, const QDateTime &paidAt)
{
    data::SalePayment payment;
    payment.amount = amount;
    payment.paidAt = paidAt;
    return payment;
}

TEST(HistoryDayFiguresTest, TheAverageTicketDropsTheFractionAndCancelledSalesOnlyCountAsListed)
{
    // The minutes are 5, 40, 10 and 20. Since the list is not in time order, the last-sale time
    // must come from the latest soldAt and not from the last element.
    const QList<data::Sale> sales{saleOf(1000, u"completed"_s, 5), saleOf(50000, u"cancelled"_s, 40),
                                  saleOf(1000, u"completed"_s, 10), saleOf(1001, u"completed"_s, 20)};
    // The collected figure is passed in as 7 000 and comes back unchanged, apart from the sale
    // totals.
    const HistoryDayFigures figures = historyDayFigures(sales, 7000);
    EXPECT_EQ(figures.listed, 4);
    // The cancelled 50 000 is left out: 1 000 + 1 000 + 1 001 = 3 001, and 3 001 / 3 drops to 1
    // 000.
    EXPECT_EQ(figures.salesCount, 3);
    EXPECT_EQ(figures.salesTotal, 3001);
    EXPECT_EQ(figures.averageTicket, 1000);
    EXPECT_EQ(figures.collected, 7000);
    // The last sale of the day is the cancelled one at 9:40: it still happened then.
    EXPECT_EQ(figures.lastSaleAt, sales.at(1).soldAt);

    // With no sales the average is 0 rather than a division by zero, and there is no last-sale
    // time.
    const HistoryDayFigures empty = historyDayFigures({}, 0);
    EXPECT_EQ(empty.averageTicket, 0);
    EXPECT_EQ(empty.listed, 0);
    EXPECT_FALSE(empty.lastSaleAt.has_value());
}

TEST(HistoryDayFiguresTest, AbsurdTotalsAreClampedRatherThanWrapped)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    // Two maximal totals would wrap to a negative sum. Instead the total stops at the maximum, and
    // the average is that clamped total halved.
    const HistoryDayFigures figures = historyDayFigures({saleOf(max), saleOf(max)}, 0);
    EXPECT_EQ(figures.salesTotal, max);
    EXPECT_EQ(figures.averageTicket, max / 2);
}

// One row of the table: a label for failure messages, today's and the day before's amounts, the
// expected percentage (absent when there is nothing to compare), and the card's line text.
struct ChangeCase
{
    const char *name;
    qint64 current;
    qint64 previous;
    std::optional<qint64> change;
    QString line;
};

class PercentChangeTest : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(PercentChangeTest, ComparesWithTheDayBefore)
{
    const ChangeCase &c = GetParam();
    EXPECT_EQ(percentChange(c.current, c.previous), c.change) << c.name;
    // The line is built from percentChange's own result, so both helpers are checked together.
    EXPECT_EQ(comparisonLine(percentChange(c.current, c.previous)), c.line) << c.name;
}

// Zero the day before gives no percentage and a dash, and 0 % still reads with an up arrow. 11
// against 8 is +37,5 % and 1 against 8 is −87,5 %, both rounded away from zero to 38 and −88. The
// maximum against 1 is clamped to the maximum. Tests are named by index because the labels contain
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentChangeTest,
    ::testing::Values(ChangeCase{"nothing the day before", 5000, 0, std::nullopt, u"—"_s},
                      ChangeCase{"half more", 150000, 100000, 50, u"↑ 50% vs veille"_s},
                      ChangeCase{"nothing today", 0, 100000, -100, u"↓ 100% vs veille"_s},
                      ChangeCase{"unchanged", 1000, 1000, 0, u"↑ 0% vs veille"_s},
                      ChangeCase{"a half up rounds away from zero", 11, 8, 38, u"↑ 38% vs veille"_s},
                      ChangeCase{"a half down rounds away from zero", 1, 8, -88, u"↓ 88% vs veille"_s},
                      ChangeCase{"absurd amounts", std::numeric_limits<qint64>::max(), 1,
                                 std::numeric_limits<qint64>::max(),
                                 u"↑ 9223372036854775807% vs veille"_s}),
    [](const ::testing::TestParamInfo<ChangeCase> &param) { return std::to_string(param.index); });

TEST(HistoryTextsTest, DaysAndTimesAreWrittenTheFrenchWay)
{
    // The weekday and month are written in lower case with no leading zero on the day, and
    // accented months keep their accent.
    EXPECT_EQ(historyDayText(QDate(2025, 1, 5)), u"dimanche 5 janvier 2025"_s);
    EXPECT_EQ(historyDayText(QDate(2025, 1, 6)), u"lundi 6 janvier 2025"_s);
    EXPECT_EQ(historyDayText(QDate(2024, 8, 15)), u"jeudi 15 août 2024"_s);
    // Hours and minutes are zero-padded, and the date-time text puts day/month/year before the
    // time, joined by a middle dot.
    const QDateTime moment(QDate(2026, 3, 5), QTime(9, 7), Qt::LocalTime);
    EXPECT_EQ(timeText(moment), u"09:07"_s);
    EXPECT_EQ(dateTimeText(moment), u"05/03/2026 · 09:07"_s);
}

TEST(PaymentLookTest, EachMethodHasItsSymbolAndColours)
{
    namespace colors = ui::colors;
    // The three mobile-money methods use one colour for both text and dot, while carte, split and
    // the cash look share another dot colour. cheque, credit and an unknown key all fall back to
    // the cash look.
    const struct
    {
        QString key;
        QString symbol;
        QColor text;
        QColor dot;
    } cases[] = {
        {u"mvola"_s, u"📱"_s, QColor(0xD9, 0xA6, 0x0A), QColor(0xD9, 0xA6, 0x0A)},
        {u"orange"_s, u"🟠"_s, QColor(0xE9, 0x6A, 0x1E), QColor(0xE9, 0x6A, 0x1E)},
        {u"airtel"_s, u"🔴"_s, QColor(0xD6, 0x28, 0x28), QColor(0xD6, 0x28, 0x28)},
        {u"carte"_s, u"💳"_s, QColor(0xD6, 0x30, 0x8F), QColor(0x6D, 0x28, 0xD9)},
        {u"split"_s, u"🔀"_s, QColor(0x7B, 0x2B, 0xD0), QColor(0x6D, 0x28, 0xD9)},
        {u"cash"_s, u"💵"_s, QColor(0x1F, 0x8A, 0x5B), QColor(0x6D, 0x28, 0xD9)},
        {u"cheque"_s, u"💵"_s, QColor(0x1F, 0x8A, 0x5B), QColor(0x6D, 0x28, 0xD9)},
        {u"credit"_s, u"💵"_s, QColor(0x1F, 0x8A, 0x5B), QColor(0x6D, 0x28, 0xD9)},
        {u"bitcoin"_s, u"💵"_s, QColor(0x1F, 0x8A, 0x5B), QColor(0x6D, 0x28, 0xD9)},
    };
    for (const auto &c : cases) {
        const PaymentLook look = paymentLook(c.key);
        EXPECT_EQ(look.symbol, c.symbol) << c.key.toStdString();
        EXPECT_EQ(look.text, c.text) << c.key.toStdString();
        EXPECT_EQ(look.dot, c.dot) << c.key.toStdString();
    }
    // A cancelled sale reads Annulée whatever its method, while a completed cash sale shows its
    // method's name.
    data::Sale cancelled = saleOf(1000, u"cancelled"_s);
    cancelled.paymentMethod = u"mvola"_s;
    EXPECT_EQ(paymentText(cancelled), u"Annulée"_s);
    EXPECT_EQ(paymentText(saleOf(1000)), u"Espèces"_s);
}

TEST(SaleDetailValuesTest, WhatIsStillOwedStaysBetweenNothingAndTheTotal)
{
    const QDateTime morning(QDate(2024, 6, 10), QTime(9, 0), Qt::LocalTime);
    // 10 000 − 4 000 − 3 000 leaves 3 000; the dates of the payments play no part.
    EXPECT_EQ(remainingDue(10000, {paymentOf(4000, morning), paymentOf(3000, morning.addDays(1))}), 3000);
    // Payments of 11 000 exceed the total, so what is owed stops at 0 instead of going negative.
    EXPECT_EQ(remainingDue(10000, {paymentOf(8000, morning), paymentOf(3000, morning)}), 0);
    EXPECT_EQ(remainingDue(10000, {}), 10000);
    const qint64 max = std::numeric_limits<qint64>::max();
    // Two maximal payments would overflow the sum, and the result still stops at 0.
    EXPECT_EQ(remainingDue(10000, {paymentOf(max, morning), paymentOf(max, morning)}), 0);
    // Two payments of −max would push the amount owed above the total, so it stays at the total.
    EXPECT_EQ(remainingDue(max, {paymentOf(-max, morning), paymentOf(-max, morning)}), max);
}

TEST(SaleDetailValuesTest, ACreditSaleShowsItsLatestPaymentAndAnOldLineItsWholeUnits)
{
    // A credit sale of 10 000 with receipt 12 and one older line counted in whole units.
    data::SaleWithItems sale{saleOf(10000), {}};
    sale.sale.receiptNumber = 12;
    sale.sale.paymentMethod = u"credit"_s;
    sale.sale.cashierId = u"u1"_s;
    sale.sale.additionalFees = u"not json"_s; // unreadable: no fee, and the sale still shows
    data::SaleItem old;
    old.productName = u"Savon"_s;
    old.qty = 3;
    old.unitPrice = 500;
    old.lineTotal = 1500;
    sale.items = {old};
    data::User cashier;
    cashier.id = u"u1"_s;
    cashier.name = u"Hery"_s;
    const QDateTime first(QDate(2024, 6, 11), QTime(8, 0), Qt::LocalTime);

    // The two payments are two days apart, and the cashier is looked up among the given users by
    // id.
    const SaleDetailValues values = saleDetailValues(
        sale, QList<data::SalePayment>{paymentOf(4000, first), paymentOf(3000, first.addDays(2))}, {cashier});
    EXPECT_EQ(values.title, u"Vente #12"_s);
    // The subtitle joins the sale's date and time with the name of the user whose id matches
    // cashierId.
    EXPECT_EQ(values.subtitle, u"15/06/2024 · 09:00 · Hery"_s);
    EXPECT_TRUE(values.fees.isEmpty());
    ASSERT_EQ(values.lines.size(), 1);
    // 3 whole units become 3 000 in thousandths.
    EXPECT_EQ(values.lines.first().qtyMilli, 3000);
    EXPECT_EQ(values.paymentLabel, u"Crédit (payer plus tard)"_s);
    // The later payment, which is also last in the list, is shown: 3 000 on the second date.
    EXPECT_EQ(values.lastPaymentAmount, 3000);
    EXPECT_EQ(values.lastPaymentDate, u"13/06/2024 · 08:00"_s);
    // 10 000 − 4 000 − 3 000 = 3 000 still owed.
    EXPECT_EQ(values.remaining, 3000);

    // Before the payments are read, and for a cashier no longer active: neither shows.
    const SaleDetailValues early = saleDetailValues(sale, std::nullopt, {});
    EXPECT_FALSE(early.remaining.has_value());
    EXPECT_FALSE(early.lastPaymentAmount.has_value());
    EXPECT_EQ(early.subtitle, u"15/06/2024 · 09:00"_s);
}

} // namespace
} // namespace korvi::history
