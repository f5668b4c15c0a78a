/*
 * Lists the stored payment-method keys, maps each to its French label and picks out the
 * mobile-money ones.
 */
#include "core/payment/payment_method.h"

namespace korvi::core {

QList<QString> allPaymentMethods()
{
    using namespace payment_method;
    // The order of this list is the order in which screens show the keys.
    return {cash, carte, mvola, orange, airtel, cheque, split, credit};
}

QString paymentMethodLabel(QStringView key)
{
    using namespace payment_method;
    // cash has no branch of its own: it reaches the default label along with unknown and empty
    // keys.
    if (key == carte)
        return QStringLiteral("Carte");
    if (key == mvola)
        return QStringLiteral("MVola");
    if (key == orange)
        return QStringLiteral("Orange Money");
    if (key == airtel)
        return QStringLiteral("Airtel Money");
    if (key == cheque)
        return QStringLiteral("Chèque");
    if (key == split)
        return QStringLiteral("Plusieurs modes");
    if (key == credit)
        return QStringLiteral("Crédit (payer plus tard)");
    // Older rows may carry keys this version no longer knows; they were cash.
    return QStringLiteral("Espèces");
}

bool isMobileMoney(QStringView key)
{
    using namespace payment_method;
    // The comparison is exact and case-sensitive, so "MVola" or " mvola" is not mobile money.
    return key == mvola || key == orange || key == airtel;
}

} // namespace korvi::core
