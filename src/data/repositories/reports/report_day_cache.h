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
//
// What is kept has a budget in bytes (estimated from the figures' sizes, their groups by
// product and name above all). Past it, the days of months whose sum is kept go first,
// then whole months (their days and their sum), least recently used first, after each
// read: a read's own result is whole whatever the budget.
class ReportDayCache final : public ConnectionCompanion
{
public:
    // A few years of a busy shop's totals, and a year of its month sums with their
    // lines, stay within it; a year of its days with their lines does not.
    static constexpr qint64 defaultBudgetBytes = 12 * 1024 * 1024;

    explicit ReportDayCache(qint64 budgetBytes = defaultBudgetBytes);
    ~ReportDayCache() override;

    // The cache of `connection`.
    static ReportDayCache &of(SqlConnection &connection);

    // Keeps at most `bytes` from now on (0 keeps nothing past a read).
    void setBudget(qint64 bytes);
    // The estimated size of what is kept (tests, benchmarks).
    qint64 keptBytes() const { return m_keptBytes; }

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

    // How many days, and month sums, are known (tests).
    int knownDays() const { return int(m_days.size()); }
    int knownMonths() const { return int(m_months.size()); }

private:
    struct Kept
    {
        std::shared_ptr<const DayFigures> figures;
        qint64 bytes = 0;
    };
    struct MonthUse
    {
        qint64 bytes = 0;    // of its days and its sum
        quint64 lastUse = 0; // larger is more recent
    };

    Days knownDays(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail);
    void keep(std::map<QDate, Kept> &kept, const QDate &key, std::shared_ptr<const DayFigures> figures);
    std::map<QDate, Kept>::iterator drop(std::map<QDate, Kept> &kept, std::map<QDate, Kept>::iterator at);
    void dropMonth(const QDate &month);
    void used(const QDate &day);
    // Drops what is over the budget, as said above.
    void holdToBudget();
    void forgetAll();

    // `committedOnly`: the connection holds no uncommitted write, so that other
    // connections of the same file read the same rows.
    Days read(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail, bool committedOnly);
    // Opens `count` more connections of the connection's file for reading, once;
    // false when they cannot be had.
    bool openReaders(SqlConnection &connection, int count);

    std::map<QDate, Kept> m_days;
    std::map<QDate, Kept> m_months;  // by their first day
    std::map<QDate, MonthUse> m_use; // by the first day of the month
    qint64 m_budgetBytes;
    qint64 m_keptBytes = 0;
    quint64 m_uses = 0;
    SaleFeesReader m_fees;
    std::vector<std::unique_ptr<SqlConnection>> m_readers;
    bool m_noReaders = false;
};

// The estimated bytes of the memory that `figures` holds, its texts counted as if it
// had its own copy of each (days read together share them): it errs on the high side.
qint64 estimatedBytes(const DayFigures &figures);

// The days [first, last] that a period of local time covers exactly, or none when it
// does not start and end at local midnights (or is invalid or empty).
std::optional<std::pair<QDate, QDate>> wholeDaysOf(const QDateTime &start, const QDateTime &end);

} // namespace korvi::data::internal
