#pragma once

#include "data/repositories/reports/report_sources.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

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

// Sale id → discount, for netByItem.
QHash<QString, qint64> discountsOf(const QList<ReportSale> &sales);

// Line total minus the purchase cost of the quantity sold.
qint64 lineMargin(const ReportItem &item);

// Σ line margins + Σ fees − Σ over the sales of min(discount, its line totals). `feesOf`
// gives the fees total of a sale.
qint64 grossProfitOf(const QList<ReportSale> &sales, const QList<ReportItem> &items,
                     const std::function<qint64(const ReportSale &)> &feesOf);

// The sales paid by rows: those with a live payment row of any date (`paidTotals`) and
// those that one of `payments` names.
QSet<QString> salesPaidByRows(const QHash<QString, qint64> &paidTotals, const QList<ReportPayment> &payments);

// The sales whose own method and total (or split) count as money received: not paid by
// rows and not on credit.
QList<ReportSale> salesCollectedWhole(const QList<ReportSale> &sales, const QSet<QString> &paidByRows);

// Every payment of the period plus every sale collected whole.
qint64 collectedOf(const QList<ReportSale> &sales, const QSet<QString> &paidByRows,
                   const QList<ReportPayment> &payments);

// What customers still owe on `sales`: for each sale with a payment row or on credit, its
// total minus its payment rows when that is above 0.
qint64 receivableOf(const QList<ReportSale> &sales, const QHash<QString, qint64> &paidTotals);

} // namespace korvi::data::internal
