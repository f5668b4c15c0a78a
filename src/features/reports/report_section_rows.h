#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace korvi::reports {

// The frame of a list section: its rows, or a centred grey text while it has none.
// The rows are built again on every change (five at most).
class ReportSectionRows : public QWidget
{
    Q_OBJECT

public:
    ReportSectionRows(const QString &emptyText, const QString &name, QWidget *parent = nullptr);

    // Removes every row and shows the empty text.
    void clear();
    // Appends a row and shows the rows.
    void addRow(QWidget *row);
    int rowCount() const;
    QWidget *row(int index) const;
    QLabel *emptyLabel() const { return m_empty; }
    bool showsEmpty() const;

private:
    QStackedLayout *m_pages;
    QLabel *m_empty;
    QWidget *m_rowsHolder;
    QVBoxLayout *m_rows;
};

} // namespace korvi::reports
