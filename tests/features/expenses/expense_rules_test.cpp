/*
 * Tests the pure expense rules without UI or database, on values built by hand. Covered here are
 * the trend text against the month before, month totals with the drawer part apart, row labels and
 * French dates, period labels, and the filter that limits a cashier to their own entries.
 */
#include "features/expenses/expense_rules.h"

#include <gtest/gtest.h>

namespace korvi::expenses {
namespace {

// One trend case: `name` becomes the test name, `previous` is empty when the month before is
// unknown, and `text` and `rising` are the expected output.
struct TrendCase
{
    const char *name;
    qint64 total;
    std::optional<qint64> previous;
    QString text;
    bool rising;
};

class ExpenseTrendTest : public ::testing::TestWithParam<TrendCase>
{
};

TEST_P(ExpenseTrendTest, ComparesWithTheMonthBefore)
{
    const TrendCase &c = GetParam();
    // Every case passes the same third argument, so every expected text ends with the same month
    // name.
    const ExpenseTrend trend = expenseTrend(c.total, c.previous, 2);
    EXPECT_EQ(trend.text, c.text);
    EXPECT_EQ(trend.rising, c.rising);
}

// Worked example: 42000 against 30000 gives "+12 000" with an up arrow and rising true. Equal
// totals read "stable" with the down arrow and rising false. A previous total of 0 or unknown
// gives only "—". Falls use the U+2212 minus sign.
INSTANTIATE_TEST_SUITE_P(
    Trends, ExpenseTrendTest,
    ::testing::Values(TrendCase{"Rise", 42000, 30000, QStringLiteral("▲ +12 000 Ar vs février"), true},
                      TrendCase{"Fall", 26500, 30000, QStringLiteral("▼ \u22123 500 Ar vs février"), false},
                      TrendCase{"EqualReadsStableWithTheDownArrow", 30000, 30000,
                                QStringLiteral("▼ stable vs février"), false},
                      TrendCase{"NothingTheMonthBefore", 30000, 0, QStringLiteral("—"), false},
                      TrendCase{"MonthBeforeUnknown", 30000, std::nullopt, QStringLiteral("—"), false},
                      TrendCase{"AllGone", 0, 5000, QStringLiteral("▼ \u22125 000 Ar vs février"), false}),
    [](const auto &param) { return std::string(param.param.name); });

// Builds an occurrence dated 5 March 2025 at 09:00 in the "electricite" category. Its id joins
// creator and amount, e.g. "a1000", so ids differ only while those pairs differ.
data::ExpenseOccurrence occurrence(const QString &createdBy, qint64 amount, bool fromCash, bool monthly = false,
                                   std::optional<QString> description = std::nullopt)
{
    data::ExpenseOccurrence o;
    o.expense.id = createdBy + QString::number(amount);
    o.expense.createdBy = createdBy;
    o.expense.amount = amount;
    o.expense.paidFromCash = fromCash;
    o.expense.isFixedMonthly = monthly;
    o.expense.category = QStringLiteral("electricite");
    o.expense.description = std::move(description);
    o.date = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
    return o;
}

TEST(ExpenseRules, MonthFiguresSumTheDrawerApart)
{
    const ExpenseMonthFigures figures =
        expenseMonthFigures({occurrence(QStringLiteral("a"), 1000, true), occurrence(QStringLiteral("a"), 250, false)});
    // 1000 + 250 = 1250 in all; only the 1000 paid from the drawer counts in `fromCash`.
    EXPECT_EQ(figures.total, 1250);
    EXPECT_EQ(figures.fromCash, 1000);
    EXPECT_EQ(figures.count, 2);
}

TEST(ExpenseRules, RowTextsNameTheExpenseAndItsDate)
{
    // With no description, or an empty one as in the third check, the label is the category's
    // display name. A monthly expense adds " · Mensuelle" after its description.
    EXPECT_EQ(expenseRowLabel(occurrence(QStringLiteral("a"), 1, true).expense), QStringLiteral("Électricité"));
    EXPECT_EQ(expenseRowLabel(occurrence(QStringLiteral("a"), 1, true, true, QStringLiteral("Jirama")).expense),
              QStringLiteral("Jirama · Mensuelle"));
    EXPECT_EQ(expenseRowLabel(occurrence(QStringLiteral("a"), 1, true, false, QString()).expense),
              QStringLiteral("Électricité"));
    EXPECT_EQ(expenseShortDate(QDateTime(QDate(2025, 3, 5), QTime(9, 0))), QStringLiteral("05/03"));
    // The compact subtitle writes the date in full in French and adds the monthly mark.
    EXPECT_EQ(expenseCompactSubtitle(occurrence(QStringLiteral("a"), 1, true, true)),
              QStringLiteral("5 mars 2025 · Mensuelle"));
    EXPECT_EQ(expenseMonthTitle(QDate(2025, 3, 1)), QStringLiteral("mars 2025"));
}

TEST(ExpenseRules, PeriodLabels)
{
    const QDateTime now(QDate(2025, 3, 14), QTime(10, 0));
    // `now` is Friday 14 March 2025, so the month label names "Mars 2025".
    EXPECT_EQ(expensePeriodBoxLabel(core::ReportPeriod::day, now), QStringLiteral("Aujourd'hui"));
    EXPECT_EQ(expensePeriodBoxLabel(core::ReportPeriod::week, now), QStringLiteral("7 jours"));
    EXPECT_EQ(expensePeriodBoxLabel(core::ReportPeriod::month, now), QStringLiteral("Ce mois · Mars 2025"));
    EXPECT_EQ(expensePeriodChoiceLabel(core::ReportPeriod::month), QStringLiteral("Ce mois"));
}

TEST(ExpenseRules, ACashierSeesOnlyWhatTheyRecorded)
{
    const QList<data::ExpenseOccurrence> all{occurrence(QStringLiteral("boss"), 1, false),
                                             occurrence(QStringLiteral("rina"), 2, true)};
    // Passing `true` returns every occurrence. With `false` only those created by the given user
    // are kept, and an empty user id keeps none.
    EXPECT_EQ(visibleExpenseOccurrences(all, true, QStringLiteral("boss")).size(), 2);
    const QList<data::ExpenseOccurrence> own = visibleExpenseOccurrences(all, false, QStringLiteral("rina"));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].expense.createdBy, QStringLiteral("rina"));
    EXPECT_TRUE(visibleExpenseOccurrences(all, false, QString()).isEmpty());
}

} // namespace
} // namespace korvi::expenses
