#include "core/credit/unpaid_sale.h"

namespace korvi::core {

qint64 debtTotal(const QList<UnpaidSale> &sales)
{
    qint64 sum = 0;
    for (const UnpaidSale &sale : sales) {
        if (sale.isOpen())
            sum += sale.remaining();
    }
    return sum;
}

} // namespace korvi::core
