#pragma once

#include "features/stock/movements/movement_journal.h"

#include <QAbstractListModel>
#include <QList>

namespace korvi::stock {

// The journal's movements for its list view; each row is drawn as a card by
// MovementCardDelegate. The display role is the product's name.
class MovementListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<JournalEntry> entries);
    const QList<JournalEntry> &entries() const { return m_entries; }
    const JournalEntry &entryAt(int row) const { return m_entries.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<JournalEntry> m_entries;
};

} // namespace korvi::stock
