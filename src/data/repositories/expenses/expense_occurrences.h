#pragma once

#include "data/local/tables/expenses_table.h"

#include <QDateTime>
#include <QList>

namespace korvi::data {

class SqlConnection;

// One expense as it counts in a period: the row and the moment of this occurrence.
// A one-off expense occurs once, at its `spentAt`; a fixed monthly expense once a
// month.
struct ExpenseOccurrence
{
    Expense expense{};
    QDateTime date{};

    bool operator==(const ExpenseOccurrence &other) const { return date == other.date && expense == other.expense; }
};

// The occurrences in [start, end) of the expenses, most recent first (equal dates
// keep the order of `expenses`):
// - a one-off expense at its `spentAt`, when that lies in the period;
// - a fixed monthly expense once in every month that the period touches, from
//   the month of its `spentAt` on: on the same day of the month (the last day of
//   a shorter month), at the same time of day, in local time, never before
//   `spentAt` itself.
// A deleted one-off expense never occurs. Deleting a fixed monthly expense stops
// it: it still occurs in the months before the month of its `deletedAt`, so the
// months it was paid for keep it, and from that month on no longer (deleted in
// the month it started, it never occurs). This needs no column of its own: the
// deletion time is the end, which older files and backups already carry.
// Pure: the reports read their expenses in their own job and expand them here.
// Throws std::invalid_argument for an invalid start or end.
QList<ExpenseOccurrence> expenseOccurrences(const QList<Expense> &expenses, const QDateTime &start,
                                            const QDateTime &end);

// Where a deleted fixed monthly expense stops: local midnight of the first day of
// the month of its deletion. Invalid for an expense that is not deleted or not
// fixed monthly.
QDateTime fixedMonthlyEnd(const Expense &expense);

// The same, reading the expenses that can occur before `end`, inside a job of the
// caller's own (a live query that also reads other tables).
QList<ExpenseOccurrence> readExpenseOccurrences(SqlConnection &connection, const QDateTime &start,
                                                const QDateTime &end);

} // namespace korvi::data
