#pragma once

#include "data/local/rows/cell.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace korvi::data {

struct TableInfo;

// The values to write for a row or a companion, keyed by SQL column name, in column
// order with "rowid" last: what `toColumns` gives. A present empty value is an empty cell.
class ColumnValues
{
public:
    struct Entry
    {
        int column; // index in the table's columns
        Cell value;
    };

    ColumnValues() = default;
    explicit ColumnValues(const TableInfo *table);

    // Appends a value; columns are appended in column order.
    void append(int column, Cell value) { m_entries.push_back({column, std::move(value)}); }
    void setRowid(Cell value) { m_rowid = std::move(value); }
    // Adds the value of a column at its place in column order unless it has one already.
    // Returns whether it was added.
    bool addIfAbsent(int column, Cell value);
    // The entry of a column, or null.
    const Entry *entryOf(int column) const;

    const TableInfo *table() const { return m_table; }
    const std::vector<Entry> &entries() const { return m_entries; }
    const std::optional<Cell> &rowid() const { return m_rowid; }

    // Number of entries, "rowid" included.
    int size() const { return int(m_entries.size()) + (m_rowid ? 1 : 0); }
    bool isEmpty() const { return size() == 0; }
    bool contains(const QString &sqlName) const;
    // The value of a column ("rowid" included); std::out_of_range when it has no entry.
    Cell value(const QString &sqlName) const;
    // SQL names in column order, "rowid" last.
    QStringList names() const;

    friend bool operator==(const ColumnValues &a, const ColumnValues &b);
    size_t hash(size_t seed) const;

private:
    const Entry *find(const QString &sqlName) const;

    const TableInfo *m_table = nullptr;
    std::vector<Entry> m_entries;
    std::optional<Cell> m_rowid;
};

} // namespace korvi::data
