#pragma once

#include "data/repositories/reports/report_sources.h"

#include <QHash>
#include <QList>
#include <QString>

// The computations that the reports share, over the rows of report_sources.h. Pure: the
// reads happen before, in the same job.
namespace korvi::data::internal {

// What a line keeps once its sale's discounts are spread: its share of them and its net.
struct LineNet
{
    qint64 discountShare = 0;
    qint64 net = 0;
};

// The discount share and net of every item, in the order of `items`. Per sale: when
// every line records a line discount, those come first (each within 0 … its line total,
// and together within the sale's discount); what is left of the sale's discount, or all
// of it when a line records none, is spread over the lines in proportion to their
// totals. `saleDiscounts` maps a sale id to its discount; a sale missing counts 0.
QList<LineNet> netByItem(const QHash<QString, qint64> &saleDiscounts, const QList<ReportItem> &items);

// The same for the lines of one sale, in their order, with the sale's discount.
QList<LineNet> netOfSale(const QList<ReportItem> &lines, qint64 discount);

// sum + amount, clamped to the 64-bit range: the figures come from stored rows, which a
// damaged backup or another device may fill with absurd amounts.
void addClamped(qint64 &sum, qint64 amount);

// Sale id → discount, for netByItem.
QHash<QString, qint64> discountsOf(const QList<PeriodSale> &sales);

// Line total minus the purchase cost of the quantity sold.
qint64 lineMargin(const ReportItem &item);

// Σ over the sales of min(discount, the sum of its line totals): a discount cannot take
// back more than its lines brought in.
qint64 discountsTakenOf(const QList<SaleFigures> &sales);

// What customers still owe: for each sale with a payment row or on credit, its total less
// its payment rows when that is above 0. An older sale without rows that is not on credit
// was paid at once.
qint64 receivableOf(const QList<SaleFigures> &sales);

// The sales whose own method and total (or split) count as money received: not paid by
// rows and not on credit.
QList<SaleFigures> salesCollectedWhole(const QList<SaleFigures> &sales);

// Money received: every payment amount by its method, plus every sale collected whole by
// the parts of its split when it has any, by its total otherwise.
qint64 collectedOf(const QList<SaleFigures> &wholeSales, const QList<MethodAmount> &payments);

} // namespace korvi::data::internal
