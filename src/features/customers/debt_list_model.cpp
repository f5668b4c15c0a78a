/*
 * Holds the debt rows the screen gives it and serves them to the view by role; the phone has no
 * role and is read through rowAt.
 */
#include "features/customers/debt_list_model.h"

namespace korvi::customers {

void DebtListModel::setRows(QList<DebtRow> rows)
{
    // Rows equal field by field cause no reset, so a refresh with the same debts leaves the view
    // untouched.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int DebtListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DebtListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const DebtRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case CustomerIdRole:
        return row.customerId;
    case AmountRole:
        return row.amount;
    case AgeRole:
        return row.ageDays;
    default:
        return {};
    }
}

} // namespace korvi::customers
