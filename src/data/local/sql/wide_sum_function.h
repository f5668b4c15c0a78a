#pragma once

struct sqlite3;

namespace korvi::data {

// Adds korvi_sum(value [, subtracted]) to a connection: SUM(value - subtracted) over the
// rows where neither is NULL, accumulated in 128 bits and clamped to the 64-bit range at
// the end; NULL when no row counts, like SUM. SQLite's SUM fails with "integer overflow"
// and its subtraction turns to floating point, while stored amounts may be absurd (a
// damaged backup, another device): every figure a screen or a report sums must still
// show. Throws SqlError when SQLite refuses the function.
void registerWideSum(sqlite3 *db);

} // namespace korvi::data
