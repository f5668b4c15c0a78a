/*
 * Stores a sheet sparsely and answers cell lookups from it. The constructor normalizes every row
 * once: it drops empty and out-of-width cells and sorts the rest by column. That sorting is what
 * lets cell() binary-search a row and row() index cells directly. fromRows builds the same form
 * from plain rows of texts.
 */
#include "core/import/sheet.h"

#include <algorithm>

namespace korvi::core::importing {

Sheet::Sheet(QString name, QList<SheetRowCells> rows, qsizetype columnCount)
    : m_name(std::move(name))
    , m_rows(std::move(rows))
    , m_columnCount(std::max<qsizetype>(columnCount, 0))
{
    for (SheetRowCells &cells : m_rows) {
        // Dropping out-of-width columns here is what lets row() write texts[cell.first] without a
        // bounds check.
        cells.removeIf([this](const SheetCell &cell) {
            return cell.second.isEmpty() || cell.first < 0 || cell.first >= m_columnCount;
        });
        // stable_sort keeps cells that share a column in their given order, so cell() returns the
        // first of them while row() keeps the last.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const SheetCell &a, const SheetCell &b) { return a.first < b.first; });
    }
}

Sheet Sheet::fromRows(QString name, const QList<QStringList> &rows)
{
    QList<SheetRowCells> cells;
    cells.reserve(rows.size());
    qsizetype width = 0;
    for (const QStringList &texts : rows) {
        width = std::max(width, texts.size());
        SheetRowCells row;
        for (qsizetype column = 0; column < texts.size(); ++column) {
            if (!texts.at(column).isEmpty())
                row.append({column, texts.at(column)});
        }
        cells.append(std::move(row));
    }
    return Sheet(std::move(name), std::move(cells), width);
}

QString Sheet::cell(qsizetype row, qsizetype column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const SheetRowCells &cells = m_rows.at(row);
    const auto found = std::lower_bound(cells.begin(), cells.end(), column,
                                        [](const SheetCell &cell, qsizetype wanted) { return cell.first < wanted; });
    return found != cells.end() && found->first == column ? found->second : QString();
}

QStringList Sheet::row(qsizetype index) const
{
    // Example: columnCount 4 with cells (1,"a") and (3,"b") gives "", "a", "", "b".
    QStringList texts(m_columnCount);
    if (index < 0 || index >= m_rows.size())
        return texts;
    for (const SheetCell &cell : m_rows.at(index))
        texts[cell.first] = cell.second;
    return texts;
}

bool Sheet::rowHasContent(qsizetype row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const SheetRowCells &cells = m_rows.at(row);
    // A cell of spaces is stored, because only empty texts are dropped, but it does not count as
    // content.
    return std::any_of(cells.begin(), cells.end(),
                       [](const SheetCell &cell) { return !cell.second.trimmed().isEmpty(); });
}

bool Sheet::hasContent() const
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (rowHasContent(row))
            return true;
    }
    return false;
}

} // namespace korvi::core::importing
