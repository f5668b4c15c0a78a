#include "data/repositories/expenses/expense_occurrences.h"

#include "data/local/sql/sql_connection.h"
#include "core/error/argument_error.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace korvi::data {

namespace {

QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

void appendMonthly(const Expense &expense, const QDateTime &start, const QDateTime &end,
                   QList<ExpenseOccurrence> &occurrences)
{
    const QDate spentDay = expense.spentAt.date();
    const QTime timeOfDay = expense.spentAt.time();
    QDate month = std::max(firstOfMonth(start.date()), firstOfMonth(spentDay));
    while (month.startOfDay() < end) {
        const int day = std::min(spentDay.day(), month.daysInMonth());
        const QDateTime occurrence(QDate(month.year(), month.month(), day), timeOfDay);
        if (occurrence >= expense.spentAt && occurrence >= start && occurrence < end)
            occurrences.append({expense, occurrence});
        month = month.addMonths(1);
    }
}

// The first whole second not before `moment`: stored times are whole seconds,
// so "stored < moment" is "stored < this bound".
qint64 secondsBound(const QDateTime &moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    qint64 seconds = ms / 1000;
    if (ms % 1000 > 0)
        ++seconds;
    return seconds;
}

} // namespace

QDateTime fixedMonthlyEnd(const Expense &expense)
{
    if (!expense.isFixedMonthly || !expense.deletedAt)
        return {};
    return firstOfMonth(expense.deletedAt->toLocalTime().date()).startOfDay();
}

QList<ExpenseOccurrence> expenseOccurrences(const QList<Expense> &expenses, const QDateTime &start,
                                            const QDateTime &end)
{
    if (!start.isValid() || !end.isValid())
        throw core::ArgumentError(QStringLiteral("period"), QStringLiteral("invalid expense period"),
                                  core::ErrorCode::invalidPeriod);
    QList<ExpenseOccurrence> occurrences;
    for (const Expense &expense : expenses) {
        if (!expense.spentAt.isValid())
            continue;
        if (expense.deletedAt) {
            // A deleted fixed monthly charge stopped in the month of its deletion: the
            // months before keep what they paid. Any other deleted expense never occurs.
            const QDateTime stopped = fixedMonthlyEnd(expense);
            if (stopped.isValid())
                appendMonthly(expense, start, std::min(end, stopped), occurrences);
            continue;
        }
        if (expense.isFixedMonthly)
            appendMonthly(expense, start, end, occurrences);
        else if (expense.spentAt >= start && expense.spentAt < end)
            occurrences.append({expense, expense.spentAt});
    }
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const ExpenseOccurrence &a, const ExpenseOccurrence &b) { return a.date > b.date; });
    return occurrences;
}

QList<ExpenseOccurrence> readExpenseOccurrences(SqlConnection &connection, const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid())
        throw core::ArgumentError(QStringLiteral("period"), QStringLiteral("invalid expense period"),
                                  core::ErrorCode::invalidPeriod);
    // The one-off expenses of the period that are not deleted, and the fixed monthly ones
    // from before its end (a deleted one still counts in the months before its deletion):
    // not every expense ever recorded. Every value of the flag but 0 and NULL (a text
    // included) is above or below 0; each part of the union reads through its own index,
    // and the rows are checked again as they are expanded.
    const QList<Expense> expenses = ExpensesTable::select(
        connection,
        u"spent_at < ?2 AND rowid IN (SELECT rowid FROM expenses WHERE spent_at >= ?1 AND spent_at < ?2 "
        "AND deleted_at IS NULL UNION ALL SELECT rowid FROM expenses WHERE is_fixed_monthly > 0 "
        "UNION ALL SELECT rowid FROM expenses WHERE is_fixed_monthly < 0)"_s,
        {secondsBound(start), secondsBound(end)}, u"spent_at DESC, id ASC"_s);
    return expenseOccurrences(expenses, start, end);
}

} // namespace korvi::data
