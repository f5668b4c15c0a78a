#pragma once

#include <QSet>
#include <QString>

namespace korvi::data {

class SqlConnection;
struct ChangeSet;

// Notes of the rows that each statement writes, taken by temporary triggers of the
// connection's own: they live in its temporary schema, never in the file, and a
// rolled-back statement takes its notes back with it. Each note is a row of
// temp.korvi_row_changes:
// - `tbl`, the table written;
// - `at`, a stored date (seconds) whose local day the row concerns, NULL for none;
// - `ref`, a row key, for the tables followed row by row (products);
// - `flags`: rowLabels when more than the row's figures changed, fromDayOn when the row
//   counts on every day from `at` on, creditSale when the row is, or pays, a sale on
//   credit.
namespace row_changes {

inline constexpr int rowLabels = 1;
inline constexpr int fromDayOn = 2;
inline constexpr int creditSale = 4;

// Creates the notes table (if missing) and records that the connection follows the rows
// of `datedTables` by day and those of `keyedTables` by key. The triggers that write the
// notes are the caller's.
void startTracking(SqlConnection &connection, const QSet<QString> &datedTables, const QSet<QString> &keyedTables);

// Moves the notes taken since the last call into `changes` (its `tables` already set to
// the tables the job wrote): the local days of dated rows, the keys of keyed rows, and
// which written tables are fully described. `announced` are tables said to be written
// without their rows being known (a notice by hand): never taken as described. Nothing
// for a connection that does not track rows.
void take(SqlConnection &connection, ChangeSet &changes, const QSet<QString> &announced = {});

} // namespace row_changes

} // namespace korvi::data
