/*
 * Keeps one JSON copy of a row per entity and id in the sync_base table. read and write each
 * create the table first, so either can be the first call on a fresh file.
 */
#include "data/sync/sync_base_store.h"

#include "data/local/sql/sql_connection.h"

namespace korvi::data {

void SyncBaseStore::ensureTable(SqlConnection &connection)
{
    connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS \"sync_base\" (\"entity\" TEXT NOT NULL, "
                                      "\"id\" TEXT NOT NULL, \"row\" TEXT NOT NULL, PRIMARY KEY (\"entity\", \"id\")) "
                                      "WITHOUT ROWID"));
}

std::optional<Json> SyncBaseStore::read(SqlConnection &connection, const QString &entity, const QString &id)
{
    ensureTable(connection);
    const QVariant text = connection.selectValue(
        QStringLiteral("SELECT \"row\" FROM \"sync_base\" WHERE \"entity\" = ? AND \"id\" = ?"), {entity, id});
    if (!text.isValid() || text.isNull())
        return std::nullopt;
    // Parsing without exceptions turns bad text into a discarded value, which is not an object, so
    // damaged text yields nullopt instead of throwing.
    Json row = Json::parse(text.toString().toStdString(), nullptr, false);
    if (!row.is_object())
        return std::nullopt; // a damaged copy is as good as none
    return row;
}

void SyncBaseStore::write(SqlConnection &connection, const QString &entity, const QString &id, const Json &row)
{
    ensureTable(connection);
    // Keyed on entity and id, so each row keeps only its latest copy.
    connection.execute(QStringLiteral("INSERT OR REPLACE INTO \"sync_base\" (\"entity\", \"id\", \"row\") VALUES (?, ?, ?)"),
                       {entity, id, QString::fromStdString(row.dump())});
}

} // namespace korvi::data
