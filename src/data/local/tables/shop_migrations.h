#pragma once

#include <QDateTime>
#include <QString>

namespace korvi::data {

class SqlConnection;
struct TableInfo;

// CREATE TABLE IF NOT EXISTS with the table's full current definition.
void createTable(SqlConnection &connection, const TableInfo &table);

// Adds the column with its current definition unless the table already has a column of
// that name (a table made by an earlier step of the same upgrade has every column).
// Returns whether it was added.
bool addColumnIfMissing(SqlConnection &connection, const TableInfo &table, const QString &column);

// Version 7: gives the four original categories their icon where it is empty (not
// deleted, exact name), stamping them with `now` as not synchronised, and adds each of
// the four newer categories that no category which is not deleted bears the name of.
void applyF1CategoryBackfill(SqlConnection &connection, const QDateTime &now);

// Version 18: the thousandths columns from the whole-unit ones, on every row, deleted
// ones included, without touching updated_at or is_synced.
void applyQuantityMilliBackfill(SqlConnection &connection);

} // namespace korvi::data
