/*
 * Turns a customer id into the text of its loyalty code, which is the fixed prefix before the id,
 * and turns a scanned code back into its id.
 */
#include "core/loyalty/loyalty_card.h"

namespace korvi::core {

namespace {

QString cardPrefix()
{
    return QStringLiteral("KORVI-FID:");
}

} // namespace

QString loyaltyCardCode(const QString& customerId)
{
    return cardPrefix() + customerId;
}

std::optional<QString> loyaltyCardCustomerId(const QString& scanned)
{
    const QString text = scanned.trimmed();
    const QString prefix = cardPrefix();
    // A bare prefix gives no id: "KORVI-FID:" alone returns none, while " KORVI-FID:42 " gives
    // "42".
    if (!text.startsWith(prefix, Qt::CaseSensitive) || text.size() == prefix.size())
        return std::nullopt;
    return text.mid(prefix.size());
}

} // namespace korvi::core
