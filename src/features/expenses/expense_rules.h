#pragma once

#include "core/reports/report_period.h"
#include "data/repositories/expenses/expense_occurrences.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The figures and texts the expenses screens draw from occurrences; pure.
namespace korvi::expenses {

// The key figures of a month: the total, what left the cash drawer, how many.
struct ExpenseMonthFigures
{
    qint64 total = 0;
    qint64 fromCash = 0;
    int count = 0;
};
ExpenseMonthFigures expenseMonthFigures(const QList<data::ExpenseOccurrence> &occurrences);

// The month's total against the month before: "▲ +12 000 Ar vs février" (rising, shown
// red), "▼ −3 500 Ar vs février" or "▼ stable vs février" (shown green), "—" when the
// month before is unknown or had none.
struct ExpenseTrend
{
    QString text;
    bool rising = false;
};
ExpenseTrend expenseTrend(qint64 total, std::optional<qint64> previousTotal, int previousMonth);

// The row's label: the description when there is one, else the category's label;
// " · Mensuelle" after it for a fixed monthly expense.
QString expenseRowLabel(const data::Expense &expense);
// "05/03": day and month on two digits.
QString expenseShortDate(const QDateTime &date);
// "5 mars 2025", then " · Mensuelle" for a fixed monthly expense.
QString expenseCompactSubtitle(const data::ExpenseOccurrence &occurrence);
// "mars 2025".
QString expenseMonthTitle(const QDate &month);
// What the compact screen's period box reads: "Aujourd'hui", "7 jours",
// "Ce mois · Mars 2025".
QString expensePeriodBoxLabel(core::ReportPeriod period, const QDateTime &now);
// What the period sheet lists: "Aujourd'hui", "7 jours", "Ce mois".
QString expensePeriodChoiceLabel(core::ReportPeriod period);

// The occurrences a user may see: all of them for an administrator, otherwise only
// those of the expenses that user recorded.
QList<data::ExpenseOccurrence> visibleExpenseOccurrences(const QList<data::ExpenseOccurrence> &occurrences,
                                                        bool isAdmin, const QString &userId);

// Whether the occurrence's expense can still be changed: a fixed monthly expense
// deleted later still shows in the months before its deletion, but as history.
bool isExpenseEditable(const data::ExpenseOccurrence &occurrence);

} // namespace korvi::expenses
