#pragma once

#include <QDateTime>

namespace korvi::data {
class SqlConnection;
}

namespace korvi::bench {

// The year of sales of a busy shop: 50 000 sales spread evenly over 2025, three lines
// each, one payment row for most, two for every tenth sale (on credit), none for a few
// older ones, and 300 expenses.
inline constexpr int saleCount = 50000;
extern const QDateTime yearStart;
extern const QDateTime yearEnd;

// Writes that year into an empty shop file, in one transaction of raw inserts; `sales`
// spreads that many sales over the same year instead, `year` over that year (its rows'
// ids then name the year, so that several years go into one file).
void fillShop(data::SqlConnection &c, int sales = saleCount, int year = 2025);

} // namespace korvi::bench
