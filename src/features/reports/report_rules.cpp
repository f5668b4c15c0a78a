/*
 * Pure calculations behind the reports screen. They give the range to compare a period with,
 * rounded percentages and their tile lines, French weekday and month names, the best and lowest
 * day, the payment order, and the cash session totals with their closing text. Each function works
 * only from its arguments and, for texts, the localized strings; none keeps state between calls.
 */
#include "features/reports/report_rules.h"

#include "core/format/ariary.h"
#include "l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace korvi::reports {

using namespace Qt::StringLiterals;

namespace {

core::DateTimeRange fromDays(QDate first, QDate end)
{
    return core::DateTimeRange{first.startOfDay(), end.startOfDay()};
}

} // namespace

core::DateTimeRange previousRange(core::ReportsTab tab, const core::DateTimeRange &range)
{
    const QDate start = range.start.date();
    switch (tab) {
    case core::ReportsTab::day:
        // Every previous range ends at the current start, so the two ranges meet without
        // overlapping.
        return fromDays(start.addDays(-1), start);
    case core::ReportsTab::week:
        return fromDays(start.addDays(-7), start);
    case core::ReportsTab::month:
        // Example: a start on the 15th of a month gives the first of the month before, up to that
        // 15th.
        return fromDays(QDate(start.year(), start.month(), 1).addMonths(-1), start);
    case core::ReportsTab::year:
        return fromDays(QDate(start.year() - 1, 1, 1), start);
    case core::ReportsTab::custom:
        break;
    }
    // The free range's length in whole days, at least 1, so an empty or inverted range still steps
    // back one day. Example: a range of 10 days gives the 10 days just before its start.
    const qint64 days = std::max<qint64>(1, start.daysTo(range.end.date()));
    return fromDays(start.addDays(-days), start);
}

qint64 roundHalfAway(double value)
{
    // std::round already rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return qint64(std::round(value));
}

std::optional<qint64> percentChange(qint64 current, std::optional<qint64> previous)
{
    if (!previous || *previous == 0)
        return std::nullopt;
    // Example: 1130 against 1000 gives 13, and 870 against 1000 gives -13.
    return roundHalfAway(double(current - *previous) * 100.0 / double(*previous));
}

TileLine changeLine(std::optional<qint64> change, bool reversed)
{
    if (!change)
        return TileLine{u"—"_s, TileLine::Tone::none};
    // A change of 0 is good in both directions and shows as ↑ 0 %.
    const bool bad = reversed ? *change > 0 : *change < 0;
    const QString arrow = *change < 0 ? u"↓"_s : u"↑"_s;
    return TileLine{arrow + u' ' + QString::number(std::abs(*change)) + u" %"_s,
                    bad ? TileLine::Tone::bad : TileLine::Tone::good};
}

std::optional<qint64> marginPercent(qint64 revenue, qint64 grossProfit)
{
    if (revenue < 1)
        return std::nullopt;
    return roundHalfAway(double(grossProfit) * 100.0 / double(revenue));
}

QString weekdayLower(QDate date)
{
    static const char16_t *const names[] = {u"lundi", u"mardi", u"mercredi", u"jeudi",
                                            u"vendredi", u"samedi", u"dimanche"};
    const int weekday = date.dayOfWeek();
    // dayOfWeek is 1 for Monday through 7 for Sunday and 0 for an invalid date, which gives an
    // empty string.
    return weekday >= 1 ? QString::fromUtf16(names[weekday - 1]) : QString();
}

QString weekdayShort(QDate date)
{
    static const char16_t *const names[] = {u"lun", u"mar", u"mer", u"jeu", u"ven", u"sam", u"dim"};
    const int weekday = date.dayOfWeek();
    return weekday >= 1 ? QString::fromUtf16(names[weekday - 1]) : QString();
}

QString monthShort(QDate date)
{
    static const char16_t *const names[]
        = {u"janv", u"févr", u"mars", u"avr", u"mai", u"juin", u"juil", u"août", u"sept", u"oct", u"nov", u"déc"};
    // Months 1 to 12 index the table directly; an invalid date returns an empty string.
    return date.isValid() ? QString::fromUtf16(names[date.month() - 1]) : QString();
}

QString bestDaySubtitle(const QList<data::DayBucket> &days)
{
    if (days.size() < 2)
        return {};
    const data::DayBucket *best = &days.first();
    const data::DayBucket *low = &days.first();
    // Strict comparisons keep the earliest of equal totals, both for the best day and for the low
    // day.
    for (const data::DayBucket &day : days) {
        if (day.total > best->total)
            best = &day;
        if (day.total < low->total)
            low = &day;
    }
    // If the best total is below 1, no day took money and there is no day to name.
    if (best->total < 1)
        return {};
    return l10n::AppLocalizations::of().reportsBestDay(weekdayLower(best->day.date()),
                                                       core::Ariary::format(best->total),
                                                       weekdayLower(low->day.date()));
}

qint64 sharePercent(qint64 part, qint64 total)
{
    if (total < 1)
        return 0;
    return roundHalfAway(double(part) * 100.0 / double(total));
}

QList<data::PaymentSlice> paymentsLargestFirst(QList<data::PaymentSlice> slices)
{
    // stable_sort keeps slices with equal amounts in their input order.
    std::stable_sort(slices.begin(), slices.end(),
                     [](const data::PaymentSlice &a, const data::PaymentSlice &b) { return a.amount > b.amount; });
    return slices;
}

SessionFigures sessionFigures(const QList<data::CashSession> &sessions)
{
    SessionFigures figures;
    // Counts every session, closed or still open.
    figures.opened = int(sessions.size());
    for (const data::CashSession &session : sessions) {
        if (!session.closedAt)
            continue;
        // Open sessions add no variance, and a closed session without a recorded variance adds 0.
        figures.variance += session.closeVariance.value_or(0);
        // Keeps the first closed session in list order and its cashier; later closed sessions only
        // add their variance.
        if (!figures.lastClosedAt) {
            figures.lastClosedAt = session.closedAt;
            figures.lastCashier = session.cashierName;
        }
    }
    return figures;
}

QString closingText(const QDateTime &closedAt, QDate today)
{
    const QDateTime local = closedAt.toLocalTime();
    const QString time = local.toString(u"HH:mm"_s);
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Counted in local calendar days: 0 is today and 1 is yesterday. Any other value, a future
    // closing included, shows the date and time.
    switch (local.date().daysTo(today)) {
    case 0:
        return texts.reportsClosedToday(time);
    case 1:
        return texts.reportsClosedYesterday(time);
    default:
        return local.toString(u"dd/MM HH:mm"_s);
    }
}

QString lastClosingText(const SessionFigures &figures, QDate today)
{
    if (!figures.lastClosedAt)
        return u"—"_s;
    QString text = closingText(*figures.lastClosedAt, today);
    if (!figures.lastCashier.isEmpty())
        text += u" · "_s + figures.lastCashier;
    return text;
}

} // namespace korvi::reports
