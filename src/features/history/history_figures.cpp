/*
 * Turns a day's sales into the history's figures, and builds the texts the history screens show:
 * dates and times, comparison lines, payment pills and badges. historyDayFigures counts every
 * listed sale but sums only those isCancelled lets through, and takes the money collected from the
 * caller. percentChange gives the number that comparisonLine writes. None of the functions keeps
 * state between calls.
 */
#include "features/history/history_figures.h"

#include "core/format/french_dates.h"
#include "core/numeric/wide_math.h"
#include "core/payment/payment_method.h"
#include "core/reports/report_calculations.h"
#include "core/sale/cart.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

#include <cmath>
#include <limits>

namespace korvi::history {

using namespace Qt::StringLiterals;

HistoryDayFigures historyDayFigures(const QList<data::Sale> &sales, qint64 collected)
{
    HistoryDayFigures figures;
    figures.listed = sales.size();
    QList<qint64> totals;
    totals.reserve(sales.size());
    for (const data::Sale &sale : sales) {
        // The latest time is taken over every sale, cancelled ones included, so a day whose only
        // sale was cancelled still has a last sale.
        if (!figures.lastSaleAt || sale.soldAt > *figures.lastSaleAt)
            figures.lastSaleAt = sale.soldAt;
        // Cancelled sales stay in listed but add nothing to the count, the total or the average.
        if (!isCancelled(sale))
            totals.append(sale.total);
    }
    figures.salesCount = totals.size();
    const auto [received, total] = core::historyDayTotals(collected, totals);
    figures.collected = received;
    figures.salesTotal = total;
    // Integer division drops the fraction: totals 1000 and 1501 give 2501 / 2 = 1250. With no
    // completed sale the average is 0, so there is no division by zero.
    figures.averageTicket = figures.salesCount > 0 ? figures.salesTotal / figures.salesCount : 0;
    return figures;
}

std::optional<qint64> percentChange(qint64 current, qint64 previous)
{
    if (previous == 0)
        return std::nullopt;
    // The product in integers (128 bits: absurd amounts must not wrap), the division
    // in floating point.
    const core::internal::Wide scaled = (core::internal::Wide(current) - previous) * 100;
    // std::round takes halves away from zero. From 3 to 1: (1 − 3) × 100 = −200, and −200 / 3 =
    // −66.67, which gives −67. From 100 to 150 the change is 50.
    const long double change = std::round(static_cast<long double>(scaled) / previous);
    // 9.2e18 sits just under 2^63, so the cast below cannot overflow. Any change at or beyond it
    // is pinned to the qint64 bound of its sign.
    constexpr long double limit = 9.2e18L; // within the 64-bit range, and far beyond any real change
    if (std::fabs(change) >= limit)
        return change > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return static_cast<qint64>(change);
}

QString comparisonLine(std::optional<qint64> change)
{
    if (!change)
        return u"—"_s;
    const QString arrow = *change >= 0 ? u"↑"_s : u"↓"_s;
    // The magnitude as a positive number: the minimum of the range has no opposite.
    const quint64 magnitude = *change >= 0 ? quint64(*change) : quint64(-(*change + 1)) + 1;
    return arrow + u' ' + QString::number(magnitude) + u"% "_s + l10n::AppLocalizations::of().historyVsPreviousDay();
}

QString historyDayText(QDate day)
{
    if (!day.isValid())
        return {};
    return core::frWeekdayName(day.dayOfWeek()).toLower() + u' ' + QString::number(day.day()) + u' '
           + core::frMonthNameLower(day.month()) + u' ' + QString::number(day.year());
}

QString timeText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(u"HH:mm"_s);
}

QString shortDateText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(u"dd/MM/yyyy"_s);
}

QString dateTimeText(const QDateTime &moment)
{
    return shortDateText(moment) + u" · "_s + timeText(moment);
}

PaymentLook paymentLook(const QString &methodKey)
{
    namespace method = core::payment_method;
    namespace colors = ui::colors;
    if (methodKey == method::mvola)
        return {u"📱"_s, colors::mvolaText, colors::mvolaGround, colors::mvolaText};
    if (methodKey == method::orange)
        return {u"🟠"_s, colors::orangeMoneyText, colors::orangeMoneyGround, colors::orangeMoneyText};
    if (methodKey == method::airtel)
        return {u"🔴"_s, colors::airtelText, colors::airtelGround, colors::airtelText};
    if (methodKey == method::carte)
        return {u"💳"_s, colors::brandMagenta, colors::cardGround, colors::brandViolet};
    if (methodKey == method::split)
        return {u"🔀"_s, colors::selectedViolet, colors::paleViolet, colors::brandViolet};
    // Cash, cheque, credit and any unknown key.
    return {u"💵"_s, colors::successText, colors::cashGround, colors::brandViolet};
}

bool isCancelled(const data::Sale &sale)
{
    // Only the exact status "cancelled" counts; any other status, an empty one included, is a
    // completed sale.
    return sale.status == u"cancelled";
}

bool isServiceSale(const data::Sale &sale)
{
    return sale.kind == core::cartKindCode(core::CartKind::service);
}

QString paymentText(const data::Sale &sale)
{
    if (isCancelled(sale))
        return l10n::AppLocalizations::of().historyCancelledBadge();
    return core::paymentMethodLabel(sale.paymentMethod);
}

} // namespace korvi::history
