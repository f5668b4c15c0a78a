#pragma once

#include "data/local/app_database.h"
#include "data/local/sql/schema_definition.h"

#include <QMutex>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace korvi::test {

// What the schema steps of a test database did, written on the worker.
struct SchemaLog
{
    mutable QMutex mutex;
    int creations = 0;
    QList<int> upgradesFrom;

    int creationCount() const
    {
        QMutexLocker lock(&mutex);
        return creations;
    }
    QList<int> upgrades() const
    {
        QMutexLocker lock(&mutex);
        return upgradesFrom;
    }
};

// Version 25 with two tables: `items` since version 1, `notes` added by the step for
// versions below 2. `failingStep`, when set, makes the upgrade throw it after its
// first change.
inline data::SchemaDefinition testSchema(std::shared_ptr<SchemaLog> log = std::make_shared<SchemaLog>(),
                                         QString failingStep = {})
{
    data::SchemaDefinition schema;
    schema.version = 25;
    schema.create = [log](data::SqlConnection &c) {
        c.executeScript(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
                                       "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"));
        QMutexLocker lock(&log->mutex);
        ++log->creations;
    };
    schema.upgrade = [log, failingStep](data::SqlConnection &c, int from) {
        {
            QMutexLocker lock(&log->mutex);
            log->upgradesFrom.append(from);
        }
        if (from < 2)
            c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, body TEXT);"));
        if (!failingStep.isEmpty())
            throw std::runtime_error(failingStep.toStdString());
    };
    return schema;
}

// The user tables of a database, in creation order.
inline QStringList tableNames(data::AppDatabase &db)
{
    return db
        .run([](data::SqlConnection &c) {
            QStringList names;
            for (const auto &row : c.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                           "AND name NOT LIKE 'sqlite_%' ORDER BY rowid")))
                names.append(row.at(0).toString());
            return names;
        })
        .result();
}

inline qint64 countRows(data::SqlConnection &c, const QString &table)
{
    return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

inline QFuture<void> insertItem(data::AppDatabase &db, const QString &name)
{
    return db.run([name](data::SqlConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES (?)"), {name});
    });
}

} // namespace korvi::test
