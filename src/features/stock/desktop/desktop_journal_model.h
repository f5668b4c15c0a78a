#pragma once

#include "features/stock/desktop/desktop_stock_figures.h"

#include <QAbstractListModel>
#include <QDate>
#include <QList>

namespace korvi::stock {

// The journal lines of the administrator's stock screen, drawn by
// DesktopJournalDelegate; dates are read against `today`. The display role is the
// product's name.
class DesktopJournalModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<DesktopJournalRow> rows, const QDate &today);
    const QList<DesktopJournalRow> &rows() const { return m_rows; }
    const DesktopJournalRow &rowAt(int row) const { return m_rows.at(row); }
    // The date text of a line ("Auj. 14:30", "Hier 09:05", "03/03 14:30").
    QString dateText(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<DesktopJournalRow> m_rows;
    QDate m_today;
};

} // namespace korvi::stock
