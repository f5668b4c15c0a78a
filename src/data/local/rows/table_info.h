#pragma once

#include "data/local/rows/column_info.h"

#include <QString>
#include <vector>

namespace korvi::data {

// Everything the engine knows of one table: its SQL name, the names of its row and
// companion types, its columns in CREATE order and its one key column.
struct TableInfo
{
    QString name;
    QString rowTypeName;       // "User"
    QString companionTypeName; // "UsersCompanion"; empty when the table has none
    std::vector<ColumnInfo> columns;
    int keyIndex = 0;
    // The synced-row columns that every local update stamps; -1 in other tables.
    int updatedAtIndex = -1;
    int isSyncedIndex = -1;
    // The companion's `rowid` value (tables whose key is a text column); null otherwise.
    std::optional<Cell> (*companionRowid)(const void *companion) = nullptr;

    // Index of the column with that SQL name, or -1.
    int indexOf(const QString &sqlName) const;
    // The column with that SQL name; std::out_of_range when there is none.
    const ColumnInfo &column(const QString &sqlName) const;
    const ColumnInfo &key() const { return columns.at(size_t(keyIndex)); }
};

// Builds the description of a table; `keyColumn` names its primary key.
TableInfo makeTableInfo(const QString &name, const QString &rowTypeName, const QString &companionTypeName,
                        std::vector<ColumnInfo> columns, const QString &keyColumn);

// Adds the companion's `rowid` accessor to a table description.
template<typename Companion>
TableInfo withCompanionRowid(TableInfo info)
{
    info.companionRowid = [](const void *companion) -> std::optional<Cell> {
        return internal::companionCell(static_cast<const Companion *>(companion)->rowid);
    };
    return info;
}

} // namespace korvi::data
