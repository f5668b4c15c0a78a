#pragma once

#include <QString>

struct sqlite3;

namespace korvi::data {

// The collation that sorts names as a French reader expects (core::NameCollator):
// `ORDER BY "name" COLLATE korvi_name, "id"`. Names equal but for case compare equal,
// so a query adds its own tie-break. Only queries use it, never the schema: another
// program opening the file needs nothing of ours.
inline const QString kNameCollation = QStringLiteral("korvi_name");

// The order of a list of rows by name: French order; names equal but for case with the
// capitals first, as they always came, so that the spelling a screen shows for both does
// not hang on random ids; then id, so that it is the same from one reading to the next.
inline const QString kByNameThenId = QStringLiteral("\"name\" COLLATE korvi_name ASC, \"name\" ASC, \"id\" ASC");

// Adds korvi_name to a connection with a collator of its own (a collator is not shared
// between threads, and a connection lives on one worker at a time). Throws SqlError
// when SQLite refuses it.
void registerNameCollation(sqlite3 *db);

} // namespace korvi::data
