#pragma once

#include "data/repositories/expenses/expense_occurrences.h"

#include <QAbstractListModel>
#include <QList>

namespace korvi::expenses {

// The occurrences a list shows, in the order given. The display text of a row is its
// label (expenseRowLabel); delegates read the whole occurrence with occurrenceAt().
class ExpenseOccurrenceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ExpenseIdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setOccurrences(const QList<data::ExpenseOccurrence> &occurrences);
    const QList<data::ExpenseOccurrence> &occurrences() const { return m_occurrences; }
    const data::ExpenseOccurrence &occurrenceAt(int row) const { return m_occurrences.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<data::ExpenseOccurrence> m_occurrences;
};

} // namespace korvi::expenses
