/*
 * Holds the journal rows and the day their dates are read against, replacing both in one reset so
 * a view never pairs rows with a stale day.
 */
#include "features/stock/desktop/desktop_journal_model.h"

namespace korvi::stock {

void DesktopJournalModel::setRows(QList<DesktopJournalRow> rows, const QDate &today)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_today = today;
    endResetModel();
}

QString DesktopJournalModel::dateText(int row) const
{
    // The row must be in range; QList::at does not check it in release builds.
    return journalDateText(m_rows.at(row).when, m_today);
}

int DesktopJournalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DesktopJournalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    return m_rows.at(index.row()).productName;
}

} // namespace korvi::stock
