#pragma once

#include "data/local/rows/json_conversions.h"

#include <QString>
#include <optional>

namespace korvi::data {

class SqlConnection;

// The last synchronised copy of each row (the version this device and the backend last
// agreed on, in the local JSON form), so that a pull can tell which fields each side
// changed since and merge them field by field.
//
// It lives in a side table of the shop file, `sync_base`, created when first needed and
// outside the shop's tables: backups, restores and resets ignore it. It is a cache: a row
// without its copy (a new installation, a copy newer than the local row after a restore)
// is merged by comparing the two versions field by field, the newer one winning, so
// losing the table loses no data.
class SyncBaseStore
{
public:
    static void ensureTable(SqlConnection &connection);
    static std::optional<Json> read(SqlConnection &connection, const QString &entity, const QString &id);
    static void write(SqlConnection &connection, const QString &entity, const QString &id, const Json &row);
};

} // namespace korvi::data
