/*
 * Reads and writes each synchronised table's pull cursor in sync_state, either as a job queued on
 * the database or directly on a connection already inside a job.
 */
#include "data/sync/sync_state_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/sync_state_table.h"

namespace korvi::data {

SyncStateRepository::SyncStateRepository(AppDatabase &database)
    : m_database(database)
{
}

QFuture<void> SyncStateRepository::setCursor(const QString &entity, const QString &cursor)
{
    // The lambda captures entity and cursor by value because the job runs later, on the database
    // worker, after the caller's arguments may be gone.
    return m_database.run([entity, cursor](SqlConnection &connection) { writeCursor(connection, entity, cursor); });
}

QFuture<std::optional<QString>> SyncStateRepository::cursor(const QString &entity)
{
    return m_database.run([entity](SqlConnection &connection) { return readCursor(connection, entity); });
}

void SyncStateRepository::writeCursor(SqlConnection &connection, const QString &entity, const QString &cursor)
{
    SyncStateTable::upsert(connection, SyncStateRow{entity, cursor});
}

std::optional<QString> SyncStateRepository::readCursor(SqlConnection &connection, const QString &entity)
{
    // The entity name is bound as a parameter; a missing row yields none.
    const std::optional<SyncStateRow> row =
        SyncStateTable::selectSingleOrNull(connection, QStringLiteral("\"entity\" = ?"), {entity});
    return row ? row->cursor : std::nullopt;
}

} // namespace korvi::data
