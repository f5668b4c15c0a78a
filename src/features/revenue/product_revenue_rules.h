#pragma once

#include "data/repositories/reports/product_revenue.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::revenue {

// The keys the revenue-by-product list sorts on, largest first.
enum class ProductRevenueSort { revenue, qty, margin };

// The list as shown: sorted on `sort`, largest first (equal keys keep the month's
// order), then, when the trimmed query is not empty, only the products whose name holds
// it, case aside. Accents count: "cafe" does not find "Café".
QList<data::ProductRevenue> sortedProductRevenue(QList<data::ProductRevenue> rows, ProductRevenueSort sort,
                                                 const QString &query);

// Local midnight of the first day of the moment's month.
QDateTime firstOfMonth(const QDateTime &moment);

// The first day of the month `delta` months from `month`, or none when that lies after
// `currentMonth`: the screen never shows a month still to come.
std::optional<QDateTime> shiftedMonth(const QDateTime &month, int delta, const QDateTime &currentMonth);

// The warning of a product's row: "VENTE À PERTE", "MARGE TRÈS FAIBLE", "À SURVEILLER",
// or nothing for a healthy margin.
QString marginBadgeText(data::MarginHealth health);

// "12 unités · Marge estimée 36 000 Ar · 40 %": the share is of the whole month's total.
QString productRevenueDetails(const data::ProductRevenue &row, qint64 monthTotal);

// The month list's figures the search does not change.
struct MonthFigures
{
    qint64 total = 0;
    // The largest revenue; 1 for an empty month.
    qint64 reference = 1;
    qint64 count = 0;
};
MonthFigures monthFigures(const QList<data::ProductRevenue> &rows);

} // namespace korvi::revenue
