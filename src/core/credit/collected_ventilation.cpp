/*
 * Adds up collected money by method: each payment row goes under its own method, then each sale
 * that is not a credit sale is split through ventilateSale by its stored split and total.
 */
#include "core/credit/collected_ventilation.h"

#include "core/payment/payment_method.h"

namespace korvi::core {

PaymentVentilation collectedVentilation(const QList<CollectedSale> &sales, const QList<CollectedPayment> &payments)
{
    PaymentVentilation sum;
    for (const CollectedPayment &payment : payments)
        sum += PaymentVentilation::ofMethod(payment.method, payment.amount);
    for (const CollectedSale &sale : sales) {
        if (sale.method != payment_method::credit)
            sum += ventilateSale(sale.method, sale.split, sale.total);
    }
    return sum;
}

} // namespace korvi::core
