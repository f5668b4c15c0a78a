/*
 * Keeps the occurrences a list view shows. setOccurrences swaps them in with a full model reset,
 * rowCount gives their number at the root only, and data returns either a row's label or its
 * expense id.
 */
#include "features/expenses/expense_occurrence_model.h"

#include "features/expenses/expense_rules.h"

namespace korvi::expenses {

void ExpenseOccurrenceModel::setOccurrences(const QList<data::ExpenseOccurrence> &occurrences)
{
    // An equal list returns early, so repeated refreshes with the same data cause no reset.
    if (occurrences == m_occurrences)
        return;
    beginResetModel();
    m_occurrences = occurrences;
    endResetModel();
}

int ExpenseOccurrenceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_occurrences.size());
}

QVariant ExpenseOccurrenceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_occurrences.size())
        return {};
    const data::ExpenseOccurrence &occurrence = m_occurrences.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return expenseRowLabel(occurrence.expense);
    case ExpenseIdRole:
        return occurrence.expense.id;
    default:
        return {};
    }
}

} // namespace korvi::expenses
