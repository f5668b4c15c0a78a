/*
 * Turns one stored sale with its items, its payments and the active users into the
 * SaleDetailValues that SaleDetailView draws, so the view only formats and lays out. The cashier's
 * name, the readable fees and the credit figures are all resolved here. remainingDue is the one
 * piece of arithmetic: it sums in the wide type and clamps the result before narrowing it back to
 * qint64.
 */
#include "features/history/sale_detail_values.h"

#include "core/numeric/wide_math.h"
#include "core/payment/payment_method.h"
#include "features/history/history_figures.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <algorithm>
#include <stdexcept>

namespace korvi::history {

namespace {

QList<core::AppliedSaleFee> readableFees(const data::Sale &sale)
{
    return core::shownSaleFees(sale.additionalFees, QStringLiteral("sale ") + sale.id);
}

// A cashier no longer among activeUsers gives an empty name, and saleDetailValues then leaves the
// subtitle as the date and time alone.
QString cashierName(const QString &cashierId, const QList<data::User> &activeUsers)
{
    const auto found = std::find_if(activeUsers.cbegin(), activeUsers.cend(),
                                    [&](const data::User &user) { return user.id == cashierId; });
    return found == activeUsers.cend() ? QString() : found->name;
}

} // namespace

qint64 remainingDue(qint64 total, const QList<data::SalePayment> &payments)
{
    core::internal::Wide paid = 0;
    for (const data::SalePayment &payment : payments)
        paid += payment.amount;
    const core::internal::Wide owed = core::internal::Wide(total) - paid;
    // Example: a total of 10 000 with payments of 3 000 and 4 000 leaves 3 000. Overpaying with 12
    // 000 gives -2 000, clamped to 0. A negative total makes the upper bound 0, so the result is
    // 0.
    return core::internal::clampToInt64(std::clamp<core::internal::Wide>(owed, 0, std::max<qint64>(total, 0)));
}

SaleDetailValues saleDetailValues(const data::SaleWithItems &sale,
                                  const std::optional<QList<data::SalePayment>> &payments,
                                  const QList<data::User> &activeUsers)
{
    const data::Sale &s = sale.sale;
    SaleDetailValues values;
    values.fees = readableFees(s);
    values.title = l10n::AppLocalizations::of().saleReceiptShort(s.receiptNumber);
    values.subtitle = dateTimeText(s.soldAt);
    if (const QString name = cashierName(s.cashierId, activeUsers); !name.isEmpty())
        values.subtitle += QStringLiteral(" · ") + name;
    values.cancelled = isCancelled(s);
    values.cancellationReason = s.cancellationReason;
    values.service = isServiceSale(s);
    for (const data::SaleItem &item : sale.items) {
        // An absent line discount counts as 0. Without a stored milli quantity, qty is scaled by
        // 1000 with saturation, so qty 3 gives 3000.
        values.lines.append({item.lineDiscount.value_or(0), item.lineTotal, item.productName,
                             item.qtyMilli.value_or(core::internal::saturatedMul(item.qty, 1000)), item.unitPrice});
    }
    values.subtotal = s.subtotal;
    values.discount = s.discount;
    values.total = s.total;
    values.paymentLabel = core::paymentMethodLabel(s.paymentMethod);
    if (s.paymentReference && !s.paymentReference->isEmpty())
        values.reference = s.paymentReference;
    // The last payment and the remaining due are filled only for a credit sale whose payments are
    // read and not empty. Otherwise all three stay empty, and the view skips that block.
    if (s.paymentMethod == core::payment_method::credit && payments && !payments->isEmpty()) {
        // Oldest first: the last one is the latest.
        values.lastPaymentAmount = payments->last().amount;
        values.lastPaymentDate = dateTimeText(payments->last().paidAt);
        values.remaining = remainingDue(s.total, *payments);
    }
    return values;
}

} // namespace korvi::history
