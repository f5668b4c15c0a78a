#pragma once

#include "data/local/sql/sql_connection.h"
#include "data/repositories/reports/day_figures.h"
#include "data/repositories/reports/sale_fees_reader.h"

#include <QDate>
#include <QDateTime>
#include <map>
#include <memory>
#include <vector>
#include <optional>

namespace korvi::data::internal {

// The figures of each local day that a report has read, kept beside the connection
// while it is open (in memory: closing the database, or opening it again, starts
// afresh). A day is read once, then summed into every period that holds it, until a
// committed change touches it: a change of sales, their lines or payments drops only
// the days it names (ChangeSet), or every day when it cannot say which. A day is read
// with its lines by product only once a figure asks for them (DayDetail): the totals
// alone are read faster. Days missing from a period are read together, their rows dealt
// to the days by their stored dates; a long run is cut into short runs that the
// connection and a few more opened for reading (kept by the cache) take in turn, each
// the next one left, so that a slower connection holds up no one.
class ReportDayCache final : public ConnectionCompanion
{
public:
    // The cache of `connection`.
    static ReportDayCache &of(SqlConnection &connection);

    // The figures of each day from `first` to `last` (inclusive), in order, with at least
    // `detail`. Inside a transaction, or after writes of the current job not yet
    // committed, the days are read without being kept: they may not last.
    Days days(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail);

    // The same days summed by whole calendar month where a month lies whole in
    // [first, last], loose days elsewhere, in order: for the figures that are sums over
    // the days (not those shown day by day). A month's sum is kept until one of its days
    // changes.
    Days blocks(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail);

    void onCommitted(const ChangeSet &changes) override;

    // How many days are known (tests).
    int knownDays() const { return int(m_days.size()); }

private:
    // `committedOnly`: the connection holds no uncommitted write, so that other
    // connections of the same file read the same rows.
    Days read(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail, bool committedOnly);
    // Opens `count` more connections of the connection's file for reading, once;
    // false when they cannot be had.
    bool openReaders(SqlConnection &connection, int count);

    std::map<QDate, std::shared_ptr<const DayFigures>> m_days;
    std::map<QDate, std::shared_ptr<const DayFigures>> m_months; // by their first day
    SaleFeesReader m_fees;
    std::vector<std::unique_ptr<SqlConnection>> m_readers;
    bool m_noReaders = false;
};

// The days [first, last] that a period of local time covers exactly, or none when it
// does not start and end at local midnights (or is invalid or empty).
std::optional<std::pair<QDate, QDate>> wholeDaysOf(const QDateTime &start, const QDateTime &end);

} // namespace korvi::data::internal
