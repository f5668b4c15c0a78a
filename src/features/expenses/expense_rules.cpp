/*
 * Computes the figures and texts the expenses screens show from occurrences, and keeps no state of
 * its own. Sums go through saturatedAdd, and labels come from the app's localized texts and French
 * month names. Visibility and editability are decided one occurrence at a time.
 */
#include "features/expenses/expense_rules.h"

#include "core/format/ariary.h"
#include "core/format/french_dates.h"
#include "core/numeric/wide_math.h"
#include "core/reports/expense_category.h"
#include "l10n/app_localizations.h"

namespace korvi::expenses {

ExpenseMonthFigures expenseMonthFigures(const QList<data::ExpenseOccurrence> &occurrences)
{
    ExpenseMonthFigures figures;
    for (const data::ExpenseOccurrence &occurrence : occurrences) {
        // Both sums use saturatedAdd. count includes every occurrence, whether or not it was paid
        // from cash.
        figures.total = core::internal::saturatedAdd(figures.total, occurrence.expense.amount);
        if (occurrence.expense.paidFromCash)
            figures.fromCash = core::internal::saturatedAdd(figures.fromCash, occurrence.expense.amount);
        ++figures.count;
    }
    return figures;
}

ExpenseTrend expenseTrend(qint64 total, std::optional<qint64> previousTotal, int previousMonth)
{
    // A missing or zero previous total gives "—" rather than a change against nothing, and rising
    // stays false.
    if (!previousTotal || *previousTotal == 0)
        return {QStringLiteral("—"), false};
    const qint64 previous = *previousTotal;
    // Equal totals are not rising, so "stable" takes the ▼ mark and the non-rising style.
    const bool rising = total > previous;
    QString text = rising ? QStringLiteral("▲ ") : QStringLiteral("▼ ");
    if (total == previous)
        text += QStringLiteral("stable");
    else
        text += (rising ? QStringLiteral("+") : QStringLiteral("\u2212"))
                + core::Ariary::format(rising ? core::internal::saturatedSub(total, previous)
                                              : core::internal::saturatedSub(previous, total));
    text += QStringLiteral(" vs ") + core::frMonthNameLower(previousMonth);
    return {text, rising};
}

QString expenseRowLabel(const data::Expense &expense)
{
    // A missing description and an empty one both fall back to the category's label.
    const QString description = expense.description.value_or(QString());
    QString label = description.isEmpty() ? core::expenseCategoryLabelFromCode(expense.category) : description;
    if (expense.isFixedMonthly)
        label += l10n::AppLocalizations::of().expensesMonthlySuffix();
    return label;
}

QString expenseShortDate(const QDateTime &date)
{
    // The day and month are taken after conversion to local time, so the shown day is the local
    // calendar day.
    const QDate day = date.toLocalTime().date();
    return QStringLiteral("%1/%2").arg(day.day(), 2, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0'));
}

QString expenseCompactSubtitle(const data::ExpenseOccurrence &occurrence)
{
    QString subtitle = core::frMediumDate(occurrence.date);
    if (occurrence.expense.isFixedMonthly)
        subtitle += l10n::AppLocalizations::of().expensesMonthlySuffix();
    return subtitle;
}

QString expenseMonthTitle(const QDate &month)
{
    return core::frMonthNameLower(month.month()) + QLatin1Char(' ') + QString::number(month.year());
}

QString expensePeriodBoxLabel(core::ReportPeriod period, const QDateTime &now)
{
    // Only the month period adds the current month and year; the other periods reuse the sheet's
    // labels.
    if (period != core::ReportPeriod::month)
        return expensePeriodChoiceLabel(period);
    const QDate today = now.toLocalTime().date();
    return l10n::AppLocalizations::of().expensesPeriodMonth() + QStringLiteral(" · ")
           + core::frMonthName(today.month()) + QLatin1Char(' ') + QString::number(today.year());
}

QString expensePeriodChoiceLabel(core::ReportPeriod period)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (period) {
    case core::ReportPeriod::day:
        return texts.expensesPeriodToday();
    case core::ReportPeriod::week:
        return texts.expensesPeriodWeek();
    case core::ReportPeriod::month:
        // month breaks out of the switch so that the final return also covers any value the switch
        // does not name.
        break;
    }
    return texts.expensesPeriodMonth();
}

QList<data::ExpenseOccurrence> visibleExpenseOccurrences(const QList<data::ExpenseOccurrence> &occurrences,
                                                        bool isAdmin, const QString &userId)
{
    if (isAdmin)
        return occurrences;
    QList<data::ExpenseOccurrence> own;
    for (const data::ExpenseOccurrence &occurrence : occurrences) {
        // An empty user id matches nothing. A user without an id therefore sees no occurrence,
        // even one whose createdBy is empty.
        if (!userId.isEmpty() && occurrence.expense.createdBy == userId)
            own.append(occurrence);
    }
    return own;
}

bool isExpenseEditable(const data::ExpenseOccurrence &occurrence)
{
    // Only the presence of a deletion date decides this; the amount and the date play no part.
    return !occurrence.expense.deletedAt.has_value();
}

} // namespace korvi::expenses
