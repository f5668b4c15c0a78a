/*
 * Table-driven tests for expenseOccurrences, which expands expenses into dated occurrences within
 * the half-open period [start, end), newest first. A one-off expense occurs once, at its spentAt.
 * A fixed monthly expense recurs at the same day and time each month from its first month on; a
 * day past the month's end falls on the month's last day, and recurrence stops at deletion. A
 * deleted one-off never occurs. All dates are local times in the Indian/Antananarivo zone.
 */
#include "data/repositories/expenses/expense_occurrences.h"

#include "support/time_zone_scope.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

using namespace korvi::data;
using namespace Qt::Literals::StringLiterals;

namespace {

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Every expense built here costs 100000. A deleted one is marked deleted at its own spentAt.
Expense expense(const QString &id, const QDateTime &spentAt, bool monthly, bool deleted = false)
{
    Expense row;
    row.id = id;
    row.category = u"transport"_s;
    row.amount = 100000;
    row.spentAt = spentAt;
    row.isFixedMonthly = monthly;
    if (deleted)
        row.deletedAt = spentAt;
    return row;
}

struct OccurrenceCase
{
    const char *name;
    QList<Expense> expenses;
    QDateTime start;
    QDateTime end;
    // Expected (expense id, date), most recent first.
    QList<std::pair<QString, QDateTime>> expected;
};

// gtest calls this to print a parameter, so failing cases show their name.
void PrintTo(const OccurrenceCase &c, std::ostream *out)
{
    *out << c.name;
}

class ExpenseOccurrencesTest : public ::testing::TestWithParam<OccurrenceCase>
{
protected:
    korvi::test::TimeZoneScope zone{"Indian/Antananarivo"};
};

TEST_P(ExpenseOccurrencesTest, ExpandsThePeriod)
{
    const OccurrenceCase c = GetParam();
    QList<std::pair<QString, QDateTime>> got;
    for (const ExpenseOccurrence &occurrence : expenseOccurrences(c.expenses, c.start, c.end))
        got.append({occurrence.expense.id, occurrence.date});
    EXPECT_EQ(got, c.expected) << c.name;
}

// The dates are local times of the same zone as the test's.
std::vector<OccurrenceCase> occurrenceCases()
{
    // ValuesIn calls this function while the suite is being registered, outside any fixture, so it
    // sets the zone itself.
    korvi::test::TimeZoneScope zone("Indian/Antananarivo");
    const Expense jan31 = expense(u"m31"_s, at(2023, 1, 31, 10), true);
    const Expense jan31Leap = expense(u"m31"_s, at(2024, 1, 31, 10), true);
    const Expense mar20 = expense(u"m20"_s, at(2024, 3, 20, 10), true);
    // Deleted on 2 April 2024, so 31 March is its last occurrence and the 30 April one is dropped.
    Expense stoppedInApril = jan31Leap;
    stoppedInApril.deletedAt = at(2024, 4, 2, 8);
    // Worked cases: 31 January falls on 28 February 2023 and on 29 February 2024. In the period
    // from 10 February to 10 March, the 5 February occurrence is before the start and 5 March is
    // kept. An occurrence at exactly 20 April 10:00 equals the end, so it is out.
    return {
        {"31 January falls on the last day of February",
         {jan31},
         at(2023, 2, 1),
         at(2023, 3, 1),
         {{u"m31"_s, at(2023, 2, 28, 10)}}},
        {"29 February in a leap year", {jan31Leap}, at(2024, 2, 1), at(2024, 3, 1), {{u"m31"_s, at(2024, 2, 29, 10)}}},
        {"31 March, 30 April and the first month itself, newest first",
         {jan31},
         at(2023, 1, 1),
         at(2023, 5, 1),
         {{u"m31"_s, at(2023, 4, 30, 10)},
          {u"m31"_s, at(2023, 3, 31, 10)},
          {u"m31"_s, at(2023, 2, 28, 10)},
          {u"m31"_s, at(2023, 1, 31, 10)}}},
        {"nothing before the month of the expense", {jan31}, at(2022, 12, 1), at(2023, 1, 1), {}},
        {"nothing in its first month before the day it was spent", {mar20}, at(2024, 3, 1), at(2024, 3, 16), {}},
        {"its own day in its first month", {mar20}, at(2024, 3, 1), at(2024, 4, 1), {{u"m20"_s, at(2024, 3, 20, 10)}}},
        {"the same time of day in the next month",
         {mar20},
         at(2024, 4, 1),
         at(2024, 5, 1),
         {{u"m20"_s, at(2024, 4, 20, 10)}}},
        {"a period starting mid-month leaves out the occurrence before its start",
         {expense(u"m5"_s, at(2024, 1, 5, 9), true)},
         at(2024, 2, 10),
         at(2024, 3, 10),
         {{u"m5"_s, at(2024, 3, 5, 9)}}},
        {"an occurrence exactly at the end is out", {mar20}, at(2024, 4, 1), at(2024, 4, 20, 10), {}},
        {"a one-off expense at the start is in, at the end is out",
         {expense(u"a"_s, at(2024, 5, 1), false), expense(u"b"_s, at(2024, 6, 1), false),
          expense(u"c"_s, at(2024, 5, 15, 12), false)},
         at(2024, 5, 1),
         at(2024, 6, 1),
         {{u"c"_s, at(2024, 5, 15, 12)}, {u"a"_s, at(2024, 5, 1)}}},
        {"deleted expenses never occur",
         {expense(u"d1"_s, at(2024, 1, 3), true, true), expense(u"d2"_s, at(2024, 5, 3), false, true)},
         at(2024, 5, 1),
         at(2024, 6, 1),
         {}},
        {"a fixed monthly expense deleted in April keeps January to March only",
         {stoppedInApril},
         at(2023, 12, 1),
         at(2024, 7, 1),
         {{u"m31"_s, at(2024, 3, 31, 10)}, {u"m31"_s, at(2024, 2, 29, 10)}, {u"m31"_s, at(2024, 1, 31, 10)}}},
        {"a period after the deletion has nothing of it", {stoppedInApril}, at(2024, 4, 1), at(2024, 5, 1), {}},
        {"one-off and monthly expenses mixed, most recent first",
         {expense(u"once"_s, at(2024, 7, 18, 8), false), expense(u"rent"_s, at(2024, 1, 15, 9), true)},
         at(2024, 7, 1),
         at(2024, 8, 1),
         {{u"once"_s, at(2024, 7, 18, 8)}, {u"rent"_s, at(2024, 7, 15, 9)}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpenseOccurrencesTest, ::testing::ValuesIn(occurrenceCases()));

TEST(ExpenseOccurrences, AMonthlyExpenseCountsOncePerWholeMonthOfThePeriod)
{
    korvi::test::TimeZoneScope zone("Indian/Antananarivo");
    const QList<ExpenseOccurrence> occurrences
        = expenseOccurrences({expense(u"rent"_s, at(2023, 11, 15), true)}, at(2024, 1, 1), at(2024, 4, 1));
    qint64 total = 0;
    for (const ExpenseOccurrence &occurrence : occurrences)
        total += occurrence.expense.amount;
    EXPECT_EQ(occurrences.size(), 3);
    EXPECT_EQ(total, 300000);
}

TEST(ExpenseOccurrences, AnInvalidPeriodIsAnArgumentError)
{
    // A default-constructed QDateTime as either the start or the end throws invalid_argument.
    EXPECT_THROW(expenseOccurrences({}, QDateTime(), at(2024, 1, 1)), std::invalid_argument);
    EXPECT_THROW(expenseOccurrences({}, at(2024, 1, 1), QDateTime()), std::invalid_argument);
}

} // namespace
