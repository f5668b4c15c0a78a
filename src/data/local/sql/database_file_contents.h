#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace korvi::data {

// What an SQLite file holds, as far as telling whose file it is goes.
struct DatabaseFileContents
{
    // The version number its schema's owner gave it (PRAGMA user_version); 0 when none.
    int userVersion = 0;
    // The mark of the program that made it (PRAGMA application_id); 0 when none.
    qint32 applicationId = 0;
    // Its tables, each with the names of its columns (none when they cannot be read, as
    // for a virtual table of a module this program lacks), all in lower case, SQLite's
    // own tables left out.
    QHash<QString, QSet<QString>> tables;
    // Its tables, views, indexes and triggers, SQLite's own left out: none in a file
    // that a program created and never gave a schema.
    int schemaObjects = 0;

    bool holdsNothing() const { return schemaObjects == 0; }
};

// Reads the contents of the existing file at `path` without changing any of its bytes
// and without leaving any file beside it: through a read-only connection, and, for a
// file in write-ahead-log mode whose log index is absent, one that reads the file alone
// (SQLite would otherwise make a log and its index beside it). None when the file is
// not an SQLite database (its first bytes are not SQLite's). Throws SqlError when it
// cannot be read (missing, locked past `busyTimeoutMs`, damaged).
std::optional<DatabaseFileContents> readDatabaseFileContents(const QString &path, int busyTimeoutMs);

} // namespace korvi::data
