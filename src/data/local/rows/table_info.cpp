/*
 * Finds columns of a table description by SQL name, and builds a description. Building checks that
 * the key column exists and that there are at most 63 columns. It also records where the
 * updated_at and is_synced columns sit, or -1 for both when either is missing.
 */
#include "data/local/rows/table_info.h"

#include <stdexcept>

namespace korvi::data {

int TableInfo::indexOf(const QString &sqlName) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == sqlName)
            return int(i);
    }
    return -1;
}

const ColumnInfo &TableInfo::column(const QString &sqlName) const
{
    const int index = indexOf(sqlName);
    if (index < 0)
        throw std::out_of_range("no column " + sqlName.toStdString() + " in table " + name.toStdString());
    return columns[size_t(index)];
}

TableInfo makeTableInfo(const QString &name, const QString &rowTypeName, const QString &companionTypeName,
                        std::vector<ColumnInfo> columns, const QString &keyColumn)
{
    TableInfo info;
    info.name = name;
    info.rowTypeName = rowTypeName;
    info.companionTypeName = companionTypeName;
    info.columns = std::move(columns);
    // An unknown key name gives -1 here and throws just below, so keyIndex in any built
    // description is a valid index into columns.
    info.keyIndex = info.indexOf(keyColumn);
    if (info.keyIndex < 0)
        throw std::invalid_argument("table " + name.toStdString() + " has no key column " + keyColumn.toStdString());
    info.updatedAtIndex = info.indexOf(QStringLiteral("updated_at"));
    info.isSyncedIndex = info.indexOf(QStringLiteral("is_synced"));
    // Both synced-row columns or neither: a table with updated_at but no is_synced gets -1 in
    // each, so a caller may test either index alone.
    if (info.updatedAtIndex < 0 || info.isSyncedIndex < 0)
        info.updatedAtIndex = info.isSyncedIndex = -1;
    // A table of 64 or more columns is refused.
    if (info.columns.size() > 63)
        throw std::invalid_argument("table " + name.toStdString() + " has too many columns");
    return info;
}

} // namespace korvi::data
