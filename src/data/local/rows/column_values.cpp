/*
 * Holds the values of a row or companion as entries sorted by column index, with the rowid kept
 * apart. SQL names are resolved through the table description given at construction. Name lookups
 * scan the entries and compare each column's name, and without a table no name is found. Equality
 * and hashing walk the entries by position, so they depend on column order, which append expects
 * of its callers and addIfAbsent preserves.
 */
#include "data/local/rows/column_values.h"

#include "data/local/rows/table_info.h"

#include <algorithm>
#include <stdexcept>

namespace korvi::data {

ColumnValues::ColumnValues(const TableInfo *table)
    : m_table(table)
{
}

const ColumnValues::Entry *ColumnValues::find(const QString &sqlName) const
{
    // Without a table no name can be resolved, so contains() is false and value() throws for every
    // name except a present rowid.
    if (!m_table)
        return nullptr;
    for (const Entry &entry : m_entries) {
        if (m_table->columns[size_t(entry.column)].name == sqlName)
            return &entry;
    }
    return nullptr;
}

bool ColumnValues::addIfAbsent(int column, Cell value)
{
    // The new entry goes before the first entry at or past `column`. With entries for columns 0, 2
    // and 5, adding 3 inserts before 5, and adding 2 is refused.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [column](const Entry &e) { return e.column >= column; });
    if (it != m_entries.end() && it->column == column)
        return false;
    m_entries.insert(it, Entry{column, std::move(value)});
    return true;
}

const ColumnValues::Entry *ColumnValues::entryOf(int column) const
{
    for (const Entry &entry : m_entries) {
        if (entry.column == column)
            return &entry;
    }
    return nullptr;
}

bool ColumnValues::contains(const QString &sqlName) const
{
    // "rowid" is answered from the separate rowid only, never from an entry.
    if (sqlName == QLatin1String("rowid"))
        return m_rowid.has_value();
    return find(sqlName) != nullptr;
}

Cell ColumnValues::value(const QString &sqlName) const
{
    // When no rowid is set, "rowid" falls through to the column lookup and throws unless a column
    // bears that name.
    if (sqlName == QLatin1String("rowid") && m_rowid)
        return *m_rowid;
    if (const Entry *entry = find(sqlName))
        return entry->value;
    throw std::out_of_range("no value for column " + sqlName.toStdString());
}

QStringList ColumnValues::names() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names.append(m_table->columns[size_t(entry.column)].name);
    if (m_rowid)
        names.append(QStringLiteral("rowid"));
    return names;
}

bool operator==(const ColumnValues &a, const ColumnValues &b)
{
    // Tables are compared by pointer, so the same values under two table descriptions are unequal.
    if (a.m_table != b.m_table || a.m_entries.size() != b.m_entries.size()
        || a.m_rowid.has_value() != b.m_rowid.has_value())
        return false;
    if (a.m_rowid && !cellsEqual(*a.m_rowid, *b.m_rowid))
        return false;
    // Entries are compared pairwise by position, and their cells are compared through cellsEqual
    // so date-times follow its rules.
    for (size_t i = 0; i < a.m_entries.size(); ++i) {
        if (a.m_entries[i].column != b.m_entries[i].column
            || !cellsEqual(a.m_entries[i].value, b.m_entries[i].value))
            return false;
    }
    return true;
}

size_t ColumnValues::hash(size_t seed) const
{
    for (const Entry &entry : m_entries)
        seed = cellHash(entry.value, seed ^ size_t(entry.column + 1) * 0x100000001b3ULL);
    if (m_rowid)
        seed = cellHash(*m_rowid, seed ^ 0x7f4a7c15ULL);
    return seed;
}

} // namespace korvi::data
