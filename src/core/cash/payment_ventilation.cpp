/*
 * Sorts collected money into cash, mobile and card totals. `ofMethod` files one amount under its
 * method. `ventilateSale` decodes a sale's stored split and adds one ventilation per part through
 * `+=`, which adds field by field with `saturatedAdd`.
 */
#include "core/cash/payment_ventilation.h"

#include "core/numeric/wide_math.h"
#include "core/payment/payment_method.h"
#include "core/payment/payment_part.h"

namespace korvi::core {

PaymentVentilation PaymentVentilation::ofMethod(QStringView method, qint64 amount)
{
    if (method == payment_method::cash)
        return {.cash = amount};
    if (method == payment_method::carte || method == payment_method::cheque)
        return {.card = amount};
    return {.mobile = amount};
}

PaymentVentilation PaymentVentilation::operator+(const PaymentVentilation &other) const
{
    using internal::saturatedAdd;
    return {.cash = saturatedAdd(cash, other.cash),
            .mobile = saturatedAdd(mobile, other.mobile),
            .card = saturatedAdd(card, other.card)};
}

qint64 PaymentVentilation::total() const
{
    // Widening `cash` first makes both additions happen in `Wide`, so the three-way sum is clamped
    // once at the end instead of overflowing halfway.
    return internal::clampToInt64(internal::Wide(cash) + mobile + card);
}

PaymentVentilation &PaymentVentilation::operator+=(const PaymentVentilation &other)
{
    *this = *this + other;
    return *this;
}

PaymentVentilation ventilateSale(QStringView method, const std::optional<QString> &split, qint64 amount)
{
    const QList<PaymentPart> parts = decodePaymentSplit(split);
    if (parts.isEmpty())
        return PaymentVentilation::ofMethod(method, amount);
    PaymentVentilation sum;
    // Parts of the same method add into one field. For example, cash 3000, cash 1000 and mobile
    // 2000 give {cash 4000, mobile 2000, card 0}.
    for (const PaymentPart &part : parts)
        sum += PaymentVentilation::ofMethod(part.method(), part.amount());
    return sum;
}

} // namespace korvi::core
