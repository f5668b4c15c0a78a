/*
 * Describes the sync_state table: one row per entity, keyed by entity, holding its optional pull
 * cursor.
 */
#include "data/local/tables/sync_state_table.h"

namespace korvi::data {

const TableInfo &SyncStateTable::info()
{
    // Unlike the synced tables, no companion type is given and no synced columns are added.
    static const TableInfo table = makeTableInfo(
        QStringLiteral("sync_state"), QStringLiteral("SyncStateRow"), QStringLiteral(""),
        {
            column<&SyncStateRow::entity>(QStringLiteral("entity")),
            column<&SyncStateRow::cursor>(QStringLiteral("cursor")),
        },
        QStringLiteral("entity"));
    return table;
}

} // namespace korvi::data
