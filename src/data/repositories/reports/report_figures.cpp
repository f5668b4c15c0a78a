#include "data/repositories/reports/report_figures.h"

#include "core/credit/collected_ventilation.h"
#include "core/reports/report_calculations.h"
#include "core/sale/line_total.h"

#include <algorithm>

namespace korvi::data::internal {

namespace {

const QString creditMethod = QStringLiteral("credit");

// The own share of each line of one sale, all 0 unless every line records a line
// discount; returns the part of the sale's discount still to spread.
qint64 ownShares(const QList<ReportItem> &items, const QList<qsizetype> &lines, qint64 discount,
                 QList<qint64> &own)
{
    own.fill(0, lines.size());
    const bool everyLineHasOne = std::all_of(lines.cbegin(), lines.cend(),
                                             [&items](qsizetype i) { return items.at(i).lineDiscount.has_value(); });
    if (!everyLineHasOne)
        return discount;
    qint64 budget = std::max<qint64>(0, discount);
    qint64 sum = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const ReportItem &item = items.at(lines.at(k));
        const qint64 share = std::min({std::max<qint64>(*item.lineDiscount, 0), item.lineTotal, budget});
        own[k] = share;
        budget -= share;
        sum += share;
    }
    return sum < discount ? discount - sum : 0;
}

} // namespace

QList<LineNet> netByItem(const QHash<QString, qint64> &saleDiscounts, const QList<ReportItem> &items)
{
    // Lines by sale, each group in the order its lines were read.
    QHash<QString, QList<qsizetype>> groups;
    QList<QString> order;
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto group = groups.find(items.at(i).saleId);
        if (group == groups.end()) {
            order.append(items.at(i).saleId);
            group = groups.insert(items.at(i).saleId, {});
        }
        group->append(i);
    }

    QList<LineNet> nets(items.size());
    QList<qint64> own;
    QList<qint64> weights;
    for (const QString &saleId : order) {
        const QList<qsizetype> &lines = groups.value(saleId);
        const qint64 rest = ownShares(items, lines, saleDiscounts.value(saleId, 0), own);
        weights.resize(lines.size());
        for (qsizetype k = 0; k < lines.size(); ++k)
            weights[k] = items.at(lines.at(k)).lineTotal;
        const QList<qint64> spread = core::allocateDiscount(weights, rest);
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const qint64 share = own.at(k) + spread.at(k);
            nets[lines.at(k)] = LineNet{share, items.at(lines.at(k)).lineTotal - share};
        }
    }
    return nets;
}

QHash<QString, qint64> discountsOf(const QList<ReportSale> &sales)
{
    QHash<QString, qint64> discounts;
    discounts.reserve(sales.size());
    for (const ReportSale &sale : sales)
        discounts.insert(sale.id, sale.discount);
    return discounts;
}

qint64 lineMargin(const ReportItem &item)
{
    return item.lineTotal - core::lineTotalFor(item.qtyMilli, item.purchasePrice);
}

qint64 grossProfitOf(const QList<ReportSale> &sales, const QList<ReportItem> &items,
                     const std::function<qint64(const ReportSale &)> &feesOf)
{
    qint64 profit = 0;
    QHash<QString, qint64> lineTotals;
    lineTotals.reserve(sales.size());
    for (const ReportItem &item : items) {
        profit += lineMargin(item);
        lineTotals[item.saleId] += item.lineTotal;
    }
    for (const ReportSale &sale : sales) {
        profit += feesOf(sale);
        // A discount cannot take back more than the lines brought in.
        profit -= std::min(sale.discount, lineTotals.value(sale.id, 0));
    }
    return profit;
}

QSet<QString> salesPaidByRows(const QHash<QString, qint64> &paidTotals, const QList<ReportPayment> &payments)
{
    QSet<QString> paid;
    paid.reserve(paidTotals.size() + payments.size());
    for (auto it = paidTotals.cbegin(); it != paidTotals.cend(); ++it)
        paid.insert(it.key());
    for (const ReportPayment &payment : payments)
        paid.insert(payment.saleId);
    return paid;
}

QList<ReportSale> salesCollectedWhole(const QList<ReportSale> &sales, const QSet<QString> &paidByRows)
{
    QList<ReportSale> whole;
    for (const ReportSale &sale : sales) {
        if (sale.paymentMethod != creditMethod && !paidByRows.contains(sale.id))
            whole.append(sale);
    }
    return whole;
}

qint64 collectedOf(const QList<ReportSale> &sales, const QSet<QString> &paidByRows,
                   const QList<ReportPayment> &payments)
{
    QList<core::CollectedSale> collectedSales;
    for (const ReportSale &sale : salesCollectedWhole(sales, paidByRows))
        collectedSales.append(core::CollectedSale{sale.paymentMethod, sale.paymentSplit, sale.total});
    QList<core::CollectedPayment> collectedPayments;
    collectedPayments.reserve(payments.size());
    for (const ReportPayment &payment : payments)
        collectedPayments.append(core::CollectedPayment{payment.amount, payment.method});
    return core::collectedVentilation(collectedSales, collectedPayments).total();
}

qint64 receivableOf(const QList<ReportSale> &sales, const QHash<QString, qint64> &paidTotals)
{
    qint64 receivable = 0;
    for (const ReportSale &sale : sales) {
        const auto paid = paidTotals.constFind(sale.id);
        if (paid == paidTotals.cend() && sale.paymentMethod != creditMethod)
            continue;
        const qint64 balance = sale.total - (paid == paidTotals.cend() ? 0 : *paid);
        if (balance > 0)
            receivable += balance;
    }
    return receivable;
}

} // namespace korvi::data::internal
