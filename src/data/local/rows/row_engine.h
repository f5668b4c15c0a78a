#pragma once

#include "data/local/rows/column_values.h"
#include "data/local/rows/json_conversions.h"
#include "data/local/rows/table_info.h"

#include <QList>
#include <QVariantList>
#include <optional>

// The generic operations behind every table, on type-erased rows and companions: the
// typed layer (table.h) hands in pointers to the row or companion of a table together with
// that table's TableInfo. Repositories use the typed layer, not these functions.
namespace korvi::data {

class SqlConnection;
class SqlRow;

// One column at fault in the integrity check.
struct IntegrityProblem
{
    QString field;
    QString reason;
};

namespace engine {

// CREATE TABLE IF NOT EXISTS "t" (<definitions>, PRIMARY KEY ("k"));
QString createStatement(const TableInfo &table);
// ALTER TABLE "t" ADD COLUMN <definition>;
QString addColumnStatement(const TableInfo &table, const QString &column);
// "alias"."c1" AS "alias.c1", ...: the columns named as `map` reads them with a prefix.
QString selectColumns(const TableInfo &table, const QString &alias);

ColumnValues rowColumns(const TableInfo &table, const void *row);
ColumnValues companionColumns(const TableInfo &table, const void *companion);

QString rowText(const TableInfo &table, const void *row);
QString companionText(const TableInfo &table, const void *companion);

// The problems of a value about to be inserted (`inserting`) or used for an update.
QList<IntegrityProblem> validateIntegrity(const TableInfo &table, const ColumnValues &values, bool inserting);
// The present integer values past their column's bound. Values that come from outside
// the program (a backup, a pulled row) are checked with it; the program's own writes
// are bounded where the user types them.
QList<IntegrityProblem> validateBounds(const TableInfo &table, const ColumnValues &values);
// "Sorry, <text> cannot be used for that because: \n• field: reason\n..."
QString integrityMessage(const QString &valueText, const QList<IntegrityProblem> &problems);

enum class InsertMode { Plain, Upsert };
// Runs the INSERT of already checked values; makes a new id for a client-side default
// left absent. Returns SQLite's row id of the inserted row.
qint64 insert(SqlConnection &connection, const TableInfo &table, const ColumnValues &values, InsertMode mode);
// The same as a plain insert, reading the stored row back.
SqlRow insertReturning(SqlConnection &connection, const TableInfo &table, const ColumnValues &values);
// UPDATE of the present values in the rows matching `where` (all rows when empty);
// 0 without running anything when there is no value. In a synced table the update is a
// local change: `updated_at` becomes `now` (the current time when invalid) and
// `is_synced` false, unless the values set them; values that mark the rows as
// synchronised (rows taken from the backend) are written as they are.
qint64 update(SqlConnection &connection, const TableInfo &table, ColumnValues values, const QString &where,
              const QVariantList &params, const QDateTime &now = {});
QList<SqlRow> select(SqlConnection &connection, const TableInfo &table, const QString &where,
                     const QVariantList &params, const QString &orderBy, int limit);

// Indices of the table's columns in a result (keyed by name, or by prefix "." name).
std::vector<int> resolveColumns(const TableInfo &table, const SqlRow &row, const QString &prefix);
// Fills `row` from a result row; std::runtime_error for a missing column, a NULL in a NOT
// NULL column or a value that cannot be converted.
void mapRow(const TableInfo &table, const SqlRow &result, const std::vector<int> &indices, void *row);

Json toJson(const TableInfo &table, const void *row);
// Fills `row` from a JSON object; std::invalid_argument naming the field and the expected
// type for a wrong member, or a null or missing member of a field that may not be empty.
void fromJson(const TableInfo &table, const Json &object, void *row);

bool rowsEqual(const TableInfo &table, const void *a, const void *b);
size_t rowHash(const TableInfo &table, const void *row, size_t seed);

} // namespace engine
} // namespace korvi::data
