/*
 * Works out the figures the reports share from rows already read: each line's share of its sale's
 * discounts and its net, margins, discounts taken, what customers owe and the money collected.
 * netByItem groups items by sale id and hands each group to netOfSale. netOfSale grants the lines'
 * own discounts through ownShares, then spreads what is left by line total through
 * core::allocateDiscount. Sums go through saturated adds or Wide totals clamped to 64 bits.
 * receivableOf and salesCollectedWhole use opposite sides of one test, so a sale paid by rows or
 * on credit is owed and never collected whole.
 */
#include "data/repositories/reports/report_figures.h"

#include "core/credit/collected_ventilation.h"
#include "core/numeric/wide_math.h"
#include "core/reports/report_calculations.h"
#include "core/sale/line_total.h"

#include <algorithm>

namespace korvi::data::internal {

using core::internal::clampToInt64;
using core::internal::saturatedSub;
using core::internal::Wide;

namespace {

// The stored payment method of a sale on credit, compared exactly as written.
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
    // A negative discount grants no own share and, since the sum 0 is not below it, leaves nothing
    // to spread either.
    qint64 budget = std::max<qint64>(0, discount);
    qint64 sum = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const ReportItem &item = items.at(lines.at(k));
        // Never below 0, even for a negative line total: the budget only shrinks.
        const qint64 share =
            std::max<qint64>(0, std::min({std::max<qint64>(*item.lineDiscount, 0), item.lineTotal, budget}));
        own[k] = share;
        budget -= share;
        sum += share;
    }
    // E.g. discount 100 with line discounts 30 and 20 on larger totals: shares 30 and 20, sum 50,
    // so 50 is returned to spread. With line discounts 80 and 50, the second is cut to the 20 left
    // and 0 is returned.
    return sum < discount ? discount - sum : 0;
}

} // namespace

QList<LineNet> netOfSale(const QList<ReportItem> &lines, qint64 discount)
{
    // Every index of the sale, so ownShares, which works on a subset of items, covers all of its
    // lines.
    QList<qsizetype> all(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k)
        all[k] = k;
    QList<qint64> own;
    const qint64 rest = ownShares(lines, all, discount, own);
    QList<qint64> weights(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k)
        weights[k] = lines.at(k).lineTotal;
    // What is left is spread with the line totals as weights, so a larger line takes a larger
    // part.
    const QList<qint64> spread = core::allocateDiscount(weights, rest);
    QList<LineNet> nets(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const qint64 share = core::internal::saturatedAdd(own.at(k), spread.at(k));
        nets[k] = LineNet{share, saturatedSub(lines.at(k).lineTotal, share)};
    }
    return nets;
}

QList<LineNet> netByItem(const QHash<QString, qint64> &saleDiscounts, const QList<ReportItem> &items)
{
    // Lines by sale, each group in the order its lines were read.
    QHash<QString, QList<qsizetype>> groups;
    // The first-seen order of sale ids; each net is written back at its item's own index, so the
    // output follows `items` whatever the grouping.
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
    QList<ReportItem> lines;
    for (const QString &saleId : order) {
        const QList<qsizetype> &indexes = groups.value(saleId);
        lines.clear();
        for (const qsizetype i : indexes)
            lines.append(items.at(i));
        const QList<LineNet> saleNets = netOfSale(lines, saleDiscounts.value(saleId, 0));
        for (qsizetype k = 0; k < indexes.size(); ++k)
            nets[indexes.at(k)] = saleNets.at(k);
    }
    return nets;
}

void addClamped(qint64 &sum, qint64 amount)
{
    sum = core::internal::saturatedAdd(sum, amount);
}

QHash<QString, qint64> discountsOf(const QList<PeriodSale> &sales)
{
    QHash<QString, qint64> discounts;
    discounts.reserve(sales.size());
    for (const PeriodSale &sale : sales)
        discounts.insert(sale.id, sale.discount);
    return discounts;
}

qint64 lineMargin(const ReportItem &item)
{
    return saturatedSub(item.lineTotal, core::lineTotalFor(item.qtyMilli, item.purchasePrice));
}

qint64 discountsTakenOf(const QList<SaleFigures> &sales)
{
    Wide taken = 0;
    for (const SaleFigures &sale : sales)
        taken += std::min(sale.discount, sale.lineTotals);
    return clampToInt64(taken);
}

qint64 receivableOf(const QList<SaleFigures> &sales)
{
    Wide receivable = 0;
    for (const SaleFigures &sale : sales) {
        if (!sale.paidByRows && sale.method != creditMethod)
            continue;
        // An overpaid sale owes nothing, never less than nothing.
        receivable += std::max<Wide>(0, Wide(sale.total) - sale.paid);
    }
    return clampToInt64(receivable);
}

QList<SaleFigures> salesCollectedWhole(const QList<SaleFigures> &sales)
{
    QList<SaleFigures> whole;
    for (const SaleFigures &sale : sales) {
        if (!sale.paidByRows && sale.method != creditMethod)
            whole.append(sale);
    }
    return whole;
}

qint64 collectedOf(const QList<SaleFigures> &wholeSales, const QList<MethodAmount> &payments)
{
    QList<core::CollectedSale> collectedSales;
    collectedSales.reserve(wholeSales.size());
    for (const SaleFigures &sale : wholeSales)
        collectedSales.append(core::CollectedSale{sale.method, sale.split, sale.total});
    QList<core::CollectedPayment> collectedPayments;
    collectedPayments.reserve(payments.size());
    for (const MethodAmount &payment : payments)
        collectedPayments.append(core::CollectedPayment{payment.amount, payment.method});
    return core::collectedVentilation(collectedSales, collectedPayments).total();
}

} // namespace korvi::data::internal
