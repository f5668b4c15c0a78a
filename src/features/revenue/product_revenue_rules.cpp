/*
 * Pure helpers behind the revenue-by-product screen: they sort and search the month's rows, step
 * between months without passing the current one, and turn a row's margin health and figures into
 * text. monthFigures is meant to run on the full month list before the search, so the totals hold
 * still while the shown list narrows.
 */
#include "features/revenue/product_revenue_rules.h"

#include "core/export/product_revenue_export.h"
#include "core/format/ariary.h"
#include "core/format/quantity_format.h"

#include <algorithm>

namespace korvi::revenue {

namespace {

// Any sort that is neither quantity nor margin, revenue included, falls through to revenue after
// the switch.
qint64 sortKey(const data::ProductRevenue &row, ProductRevenueSort sort)
{
    switch (sort) {
    case ProductRevenueSort::qty: return row.qtyMilli;
    case ProductRevenueSort::margin: return row.margin;
    case ProductRevenueSort::revenue: break;
    }
    return row.revenue;
}

} // namespace

QList<data::ProductRevenue> sortedProductRevenue(QList<data::ProductRevenue> rows, ProductRevenueSort sort,
                                                 const QString &query)
{
    // Stable and descending: two products at 5000 keep the order they arrived in, and both sit
    // above one at 3000.
    std::stable_sort(rows.begin(), rows.end(), [sort](const data::ProductRevenue &a, const data::ProductRevenue &b) {
        return sortKey(a, sort) > sortKey(b, sort);
    });
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return rows;
    rows.removeIf([&needle](const data::ProductRevenue &row) { return !row.name.toLower().contains(needle); });
    return rows;
}

QDateTime firstOfMonth(const QDateTime &moment)
{
    // The date is taken in local time, so a moment held in UTC late on the 31st can already fall
    // in the next local month.
    const QDate day = moment.toLocalTime().date();
    return QDate(day.year(), day.month(), 1).startOfDay();
}

std::optional<QDateTime> shiftedMonth(const QDateTime &month, int delta, const QDateTime &currentMonth)
{
    const QDate first = month.toLocalTime().date();
    const QDateTime shifted = QDate(first.year(), first.month(), 1).addMonths(delta).startOfDay();
    // Example: showing March with delta +1 while the clock is in March gives April, which is later
    // than March's first day, so nothing; delta -1 gives February.
    if (shifted > firstOfMonth(currentMonth))
        return std::nullopt;
    return shifted;
}

QString marginBadgeText(data::MarginHealth health)
{
    switch (health) {
    case data::MarginHealth::loss: return QStringLiteral("VENTE À PERTE");
    case data::MarginHealth::veryLow: return QStringLiteral("MARGE TRÈS FAIBLE");
    case data::MarginHealth::watch: return QStringLiteral("À SURVEILLER");
    case data::MarginHealth::healthy: break;
    }
    return {};
}

QString productRevenueDetails(const data::ProductRevenue &row, qint64 monthTotal)
{
    return core::formatQty(row.qtyMilli) + QStringLiteral(" unités · Marge estimée ") +
           core::Ariary::format(row.margin) + QStringLiteral(" · ") +
           QString::number(core::exporting::productRevenueShare(row.revenue, monthTotal)) + QStringLiteral(" %");
}

MonthFigures monthFigures(const QList<data::ProductRevenue> &rows)
{
    MonthFigures figures;
    figures.count = rows.size();
    if (rows.isEmpty())
        return figures;
    // Starting from the first revenue rather than the default 1 lets the largest value win even
    // when every revenue is 0 or negative; 30000 and 45000 give total 75000, reference 45000,
    // count 2.
    figures.reference = rows.first().revenue;
    for (const data::ProductRevenue &row : rows) {
        figures.total += row.revenue;
        figures.reference = std::max(figures.reference, row.revenue);
    }
    return figures;
}

} // namespace korvi::revenue
