/*
 * Pins the pure rules behind the product revenue report: how a month's rows are sorted and then
 * filtered by a search, the month's summary figures, month navigation, margin badges, the detail
 * line, and the bar sizes of the list and of the twelve-month chart. Every case is built from the
 * four-product month kMonth or from small inline values, so each expected number can be checked by
 * hand. The sort and search cases run as one parameterised test, and the other rules are called
 * directly.
 */
#include "features/revenue/product_months_chart.h"
#include "features/revenue/product_revenue_delegate.h"
#include "features/revenue/product_revenue_rules.h"

#include <gtest/gtest.h>

namespace korvi::revenue {
namespace {

// Builds a row whose first field is the lowercased name. qtyMilli counts thousandths of a unit, so
// 2500 prints as 2,5 units in the detail test.
data::ProductRevenue product(const QString &name, qint64 qtyMilli, qint64 revenue, qint64 margin)
{
    return data::ProductRevenue{name.toLower(), name, qtyMilli, revenue, margin};
}

// Reduces rows to their display names so that a whole ordering can be compared in one assertion.
QStringList names(const QList<data::ProductRevenue> &rows)
{
    QStringList out;
    for (const data::ProductRevenue &row : rows)
        out.append(row.name);
    return out;
}

// The month as the repository gives it: largest revenue first.
const QList<data::ProductRevenue> kMonth{
    product(QStringLiteral("Café moulu"), 2000, 90'000, 9'000),
    product(QStringLiteral("Riz"), 50'000, 60'000, 30'000),
    product(QStringLiteral("Savon"), 8000, 40'000, 40'000),
    product(QStringLiteral("Cafetière"), 1000, 40'000, -5'000),
};

// One sort key, a raw search text, and the names expected, in order, after kMonth is sorted and
// filtered.
struct SortCase
{
    ProductRevenueSort sort;
    QString query;
    QStringList expected;
};

class SortedProductRevenueTest : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(SortedProductRevenueTest, SortsLargestFirstThenKeepsWhatMatches)
{
    EXPECT_EQ(names(sortedProductRevenue(kMonth, GetParam().sort, GetParam().query)), GetParam().expected);
}

// Quantity order follows 50 000, 8000, 2000 and 1000 thousandths, and margin order follows 40 000,
// 30 000, 9000 and -5000. "CAFÉ" keeps its accent, so it misses Cafetière, while "cafe" misses
// Café moulu and a blank query keeps every row.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedProductRevenueTest,
    ::testing::Values(
        // Equal revenues keep the month's order.
        SortCase{ProductRevenueSort::revenue, {}, {"Café moulu", "Riz", "Savon", "Cafetière"}},
        SortCase{ProductRevenueSort::qty, {}, {"Riz", "Savon", "Café moulu", "Cafetière"}},
        SortCase{ProductRevenueSort::margin, {}, {"Savon", "Riz", "Café moulu", "Cafetière"}},
        // Case and surrounding spaces aside, accents kept.
        SortCase{ProductRevenueSort::revenue, QStringLiteral("  CAFÉ "), {"Café moulu"}},
        SortCase{ProductRevenueSort::revenue, QStringLiteral("cafe"), {"Cafetière"}},
        SortCase{ProductRevenueSort::margin, QStringLiteral("caf"), {"Café moulu", "Cafetière"}},
        SortCase{ProductRevenueSort::revenue, QStringLiteral("thé"), {}},
        SortCase{ProductRevenueSort::revenue, QStringLiteral("   "), {"Café moulu", "Riz", "Savon", "Cafetière"}}));

TEST(ProductRevenueRulesTest, MonthFiguresIgnoreTheSearch)
{
    // The total is 90 000 + 60 000 + 40 000 + 40 000 = 230 000, the reference is the largest
    // revenue (90 000), and count is the number of rows. An empty month gives a reference of 1,
    // not 0.
    const MonthFigures figures = monthFigures(kMonth);
    EXPECT_EQ(figures.total, 230'000);
    EXPECT_EQ(figures.reference, 90'000);
    EXPECT_EQ(figures.count, 4);
    const MonthFigures empty = monthFigures({});
    EXPECT_EQ(empty.total, 0);
    EXPECT_EQ(empty.reference, 1);
    EXPECT_EQ(empty.count, 0);
}

TEST(ProductRevenueRulesTest, MonthsMoveBackAcrossTheYearButNeverPastTheCurrentMonth)
{
    // A January date makes the step back cross into the previous year, and the step forward pass
    // the current month.
    const QDateTime now(QDate(2025, 1, 20), QTime(16, 45), Qt::LocalTime);
    const QDateTime january = firstOfMonth(now);
    EXPECT_EQ(january, QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(shiftedMonth(january, -1, now), QDateTime(QDate(2024, 12, 1), QTime(0, 0), Qt::LocalTime));
    // Stepping past the month that holds now yields no month at all.
    EXPECT_EQ(shiftedMonth(january, 1, now), std::nullopt);
    const QDateTime november(QDate(2024, 11, 1), QTime(0, 0), Qt::LocalTime);
    EXPECT_EQ(shiftedMonth(november, 1, now), QDateTime(QDate(2024, 12, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(shiftedMonth(*shiftedMonth(november, 1, now), 1, now), january);
}

TEST(ProductRevenueRulesTest, WarnsByTheMarginRate)
{
    // Only revenue and margin vary, so the badge depends on the margin measured against the
    // revenue.
    const auto badge = [](qint64 revenue, qint64 margin) {
        return marginBadgeText(data::ProductRevenue{{}, {}, 1000, revenue, margin}.health());
    };
    // On 100 000 of revenue, a margin of 0 or less counts as a loss, 8 % is very low, 12 % is to
    // watch, and 15 % or more shows no badge.
    EXPECT_EQ(badge(100'000, -1), QStringLiteral("VENTE À PERTE"));
    EXPECT_EQ(badge(100'000, 0), QStringLiteral("VENTE À PERTE"));
    EXPECT_EQ(badge(100'000, 8'000), QStringLiteral("MARGE TRÈS FAIBLE"));
    EXPECT_EQ(badge(100'000, 12'000), QStringLiteral("À SURVEILLER"));
    EXPECT_EQ(badge(100'000, 15'000), QString());
    EXPECT_EQ(badge(100'000, 60'000), QString());
}

TEST(ProductRevenueRulesTest, DetailsGiveTheShareOfTheWholeMonth)
{
    // 60 000 of 230 000 is 26.1 %, printed as 26 %, and 2500 thousandths print as 2,5 units with a
    // decimal comma.
    EXPECT_EQ(productRevenueDetails(product(QStringLiteral("Riz"), 2500, 60'000, 30'000), 230'000),
              QStringLiteral("2,5 unités · Marge estimée 30 000 Ar · 26 %"));
    // With a month total of 0, the share reads 0 %.
    EXPECT_EQ(productRevenueDetails(product(QStringLiteral("Riz"), 1000, 0, 0), 0),
              QStringLiteral("1 unités · Marge estimée 0 Ar · 0 %"));
}

TEST(ProductRevenueRulesTest, BarsAreMeasuredAgainstTheBestAndNeverVanish)
{
    // The list bar is revenue over the reference. A negative revenue or a zero reference gives an
    // empty bar.
    EXPECT_DOUBLE_EQ(ProductRevenueDelegate::barFraction(45'000, 90'000), 0.5);
    EXPECT_DOUBLE_EQ(ProductRevenueDelegate::barFraction(-10, 90'000), 0);
    EXPECT_DOUBLE_EQ(ProductRevenueDelegate::barFraction(10, 0), 0);

    // The chart bar is 110 at the reference and scales linearly (45 000 gives 55). It never drops
    // below 3, even for 1, for a negative amount, or for a zero reference.
    EXPECT_EQ(ProductMonthsChart::barHeight(90'000, 90'000), 110);
    EXPECT_EQ(ProductMonthsChart::barHeight(45'000, 90'000), 55);
    EXPECT_EQ(ProductMonthsChart::barHeight(1, 90'000), 3);
    EXPECT_EQ(ProductMonthsChart::barHeight(-500, 90'000), 3);
    EXPECT_EQ(ProductMonthsChart::barHeight(0, 0), 3);
    // The product is taken whole: no overflow on large amounts.
    EXPECT_EQ(ProductMonthsChart::barHeight(4'000'000'000'000, 8'000'000'000'000), 55);
}

} // namespace
} // namespace korvi::revenue
