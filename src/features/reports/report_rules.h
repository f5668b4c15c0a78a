#pragma once

#include "core/reports/date_time_range.h"
#include "core/reports/report_period.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/repositories/reports/day_bucket.h"
#include "data/repositories/reports/payment_slice.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The figures the reports screen derives from what the repositories give it. Pure: no
// widget, no storage.
namespace korvi::reports {

// The range just before `range`, which the tiles compare with: the day, the seven days,
// the month or the year before, or for a free range the same number of calendar days
// just before it. Counted in calendar days, so a range that crosses a change of
// daylight-saving time still starts at a local midnight.
core::DateTimeRange previousRange(core::ReportsTab tab, const core::DateTimeRange &range);

// The whole number nearest to `value`, halves away from zero.
qint64 roundHalfAway(double value);

// The change of `current` against `previous` in whole percent; none when there is no
// previous figure or it is 0.
std::optional<qint64> percentChange(qint64 current, std::optional<qint64> previous);

// The third line of a figure tile.
struct TileLine
{
    enum class Tone { none, good, bad };
    // "—" when there is nothing to say.
    QString text;
    Tone tone = Tone::none;

    bool operator==(const TileLine &) const = default;
};

// "↑ 13 %" or "↓ 13 %" for a change, good when it rises (a change of 0 is good), or
// the other way round for a figure that is better low (`reversed`); "—" without change.
TileLine changeLine(std::optional<qint64> change, bool reversed);

// The gross margin rate in whole percent; none when the revenue is below 1.
std::optional<qint64> marginPercent(qint64 revenue, qint64 grossProfit);

// "Meilleur jour : … · jour creux : …" of the daily totals; empty with fewer than two
// days or when no day took money. The first day wins a tie.
QString bestDaySubtitle(const QList<data::DayBucket> &days);

// "lundi" … "dimanche" and "lun" … "dim" for a date.
QString weekdayLower(QDate date);
QString weekdayShort(QDate date);

// "janv" … "déc": the month of a date, short, as written under a chart.
QString monthShort(QDate date);

// `part` of `total` in whole percent, halves away from zero; 0 when the total is below 1.
qint64 sharePercent(qint64 part, qint64 total);

// The payments largest amount first; equal amounts keep their order.
QList<data::PaymentSlice> paymentsLargestFirst(QList<data::PaymentSlice> slices);

// What the cash sessions of a period add up to.
struct SessionFigures
{
    int opened = 0;
    // The closing variances of the closed sessions.
    qint64 variance = 0;
    // The last closed session (the list is newest opening first), when there is one.
    std::optional<QDateTime> lastClosedAt;
    QString lastCashier;
};
SessionFigures sessionFigures(const QList<data::CashSession> &sessions);

// "auj. 18:05", "hier 18:05" or "03/05 18:05": a closing time seen from `today`.
QString closingText(const QDateTime &closedAt, QDate today);

// The closing time followed by " · " and the cashier's name when it has one; "—"
// without a closed session.
QString lastClosingText(const SessionFigures &figures, QDate today);

} // namespace korvi::reports
