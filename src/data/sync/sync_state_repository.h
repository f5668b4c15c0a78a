#pragma once

#include <QFuture>
#include <QString>
#include <optional>

namespace korvi::data {

class AppDatabase;
class SqlConnection;

// The table `sync_state`: per synchronised table, how far its pulls have read the
// backend (the change number of the last row applied, as text).
class SyncStateRepository
{
public:
    explicit SyncStateRepository(AppDatabase &database);

    // Inserts the entity's row or replaces its cursor.
    QFuture<void> setCursor(const QString &entity, const QString &cursor);
    // The entity's cursor; none before its first pull.
    QFuture<std::optional<QString>> cursor(const QString &entity);

    // The same inside a job of the database, so that a cursor moves in the transaction
    // that applies the rows it covers.
    static void writeCursor(SqlConnection &connection, const QString &entity, const QString &cursor);
    static std::optional<QString> readCursor(SqlConnection &connection, const QString &entity);

private:
    AppDatabase &m_database;
};

} // namespace korvi::data
