#pragma once

#include "data/local/rows/column_info.h"

#include <vector>

namespace korvi::data {

// The five columns that begin every synchronised table, in this order: a client-side
// UUID key, the insert time twice, not synchronised, not deleted.
template<typename Row, typename Companion>
std::vector<ColumnInfo> syncedRowColumns()
{
    return {
        column<&Row::id, &Companion::id>(QStringLiteral("id")).withClientUuid(),
        column<&Row::createdAt, &Companion::createdAt>(QStringLiteral("created_at")).defaultNow(),
        column<&Row::updatedAt, &Companion::updatedAt>(QStringLiteral("updated_at")).defaultNow(),
        column<&Row::isSynced, &Companion::isSynced>(QStringLiteral("is_synced")).defaultBool(false),
        column<&Row::deletedAt, &Companion::deletedAt>(QStringLiteral("deleted_at")),
    };
}

// The synced-row columns followed by the table's own.
template<typename Row, typename Companion>
std::vector<ColumnInfo> withSyncedRowColumns(std::vector<ColumnInfo> own)
{
    std::vector<ColumnInfo> all = syncedRowColumns<Row, Companion>();
    all.insert(all.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return all;
}

} // namespace korvi::data
