#pragma once

#include "core/sale/sale_fee.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/users_table.h"
#include "data/repositories/sales/sale_with_items.h"

#include <QList>
#include <QString>
#include <optional>

namespace korvi::history {

// One sold line as the detail shows it.
struct SaleDetailLine
{
    qint64 lineDiscount = 0;
    qint64 lineTotal = 0; // before its own discount
    QString name;
    qint64 qtyMilli = 0;
    qint64 unitPrice = 0;

    bool operator==(const SaleDetailLine &other) const = default;
};

// Everything SaleDetailView draws of one sale.
struct SaleDetailValues
{
    QList<core::AppliedSaleFee> fees;
    QString title;    // "Vente #12"
    QString subtitle; // "05/03/2026 · 14:05 · Hery"
    bool cancelled = false;
    std::optional<QString> cancellationReason;
    bool service = false;
    QList<SaleDetailLine> lines;
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 total = 0;
    QString paymentLabel;
    std::optional<QString> reference;
    // Only for a credit sale with at least one payment: the latest payment and what
    // is still owed, between 0 and the total.
    std::optional<qint64> lastPaymentAmount;
    std::optional<QString> lastPaymentDate;
    std::optional<qint64> remaining;

    bool operator==(const SaleDetailValues &other) const = default;
};

// The values of `sale`. `payments` are the sale's live payments, oldest first, or none
// while they are not read; the cashier is named when among `activeUsers`. Stored fees
// that cannot be read show as no fee (the sale itself stays readable).
SaleDetailValues saleDetailValues(const data::SaleWithItems &sale,
                                  const std::optional<QList<data::SalePayment>> &payments,
                                  const QList<data::User> &activeUsers);

// What a customer still owes on a credit sale of `total` after `payments`: never below
// 0 nor above the total, however large the stored amounts.
qint64 remainingDue(qint64 total, const QList<data::SalePayment> &payments);

} // namespace korvi::history
