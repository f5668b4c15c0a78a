#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace korvi::core::importing {

// One filled cell of a row: its column, counted from 0, and its text.
using SheetCell = std::pair<qsizetype, QString>;
// The filled cells of one row, by increasing column.
using SheetRowCells = QList<SheetCell>;

// One named sheet of a spreadsheet: a grid of cell texts in which every row has
// columnCount() cells. Only the filled cells are held: a file that puts one cell far
// to the right, or far down, costs one cell and one short entry per row, never a
// grid of empty texts. row() pads a row to the full width where a caller needs it.
class Sheet
{
public:
    Sheet() = default;
    // `rows` holds one entry per row, empty rows included; `columnCount` is the width
    // of every row. Cells with an empty text and cells at or beyond the width are
    // left out.
    Sheet(QString name, QList<SheetRowCells> rows, qsizetype columnCount);
    // The sheet of these rows of texts; its width is that of the longest row.
    static Sheet fromRows(QString name, const QList<QStringList> &rows);

    const QString &name() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }
    qsizetype rowCount() const { return m_rows.size(); }
    qsizetype columnCount() const { return m_columnCount; }

    // The text of a cell; the empty text outside the grid and for an unfilled cell.
    QString cell(qsizetype row, qsizetype column) const;
    // The row of that index with all its cells, unfilled ones as empty texts.
    QStringList row(qsizetype index) const;
    // Whether some cell of the row holds a text that is not blank after trimming.
    bool rowHasContent(qsizetype row) const;
    // The same for any cell of the sheet.
    bool hasContent() const;

private:
    QString m_name;
    QList<SheetRowCells> m_rows;
    qsizetype m_columnCount = 0;
};

} // namespace korvi::core::importing
