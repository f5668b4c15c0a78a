#pragma once

#include <QString>

namespace korvi::data {

class SqlConnection;

// Writes the whole database that `source` sees, its log included, into the file
// `target` with SQLite's online backup, and closes it: the copy is whole on disk when
// this returns. A file already at `target` is replaced (the caller's own unfinished
// copy). Throws SqlError; nothing is left at `target` then. `source` must be outside any
// transaction.
void copyDatabaseInto(SqlConnection &source, const QString &target);

// Gives the file `from` the name `to` unless a file already has it; true when done.
bool renameWithoutReplacing(const QString &from, const QString &to);

// Makes the names just written in `folder` last through a power cut (on Unix, syncs the
// folder; elsewhere the system does it).
void syncFolder(const QString &folder);

} // namespace korvi::data
