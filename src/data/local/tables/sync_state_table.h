#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class SyncStateTable;

// How far the last pull of one synchronised entity reached.
// Table `sync_state`.
struct SyncStateRow
{
    using Table = SyncStateTable;
    QString entity;
    std::optional<QString> cursor;
};

class SyncStateTable : public Table<SyncStateTable, SyncStateRow>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
