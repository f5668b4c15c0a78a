/*
 * Small helpers for the customer screens: a debt's age in days and whether it is late, the tier
 * label, the sales still open, and a tel: link built from a phone number.
 */
#include "features/customers/customer_figures.h"

#include "core/format/percent_format.h"

namespace korvi::customers {

qint64 debtAgeDays(const QDateTime &oldest, const QDateTime &now)
{
    constexpr qint64 kDayMs = 86'400'000;
    // Integer division drops partial days, so 47 hours gives 1. An `oldest` later than `now` gives
    // a negative age.
    return oldest.msecsTo(now) / kDayMs;
}

bool isLateDebt(qint64 ageDays)
{
    // Exactly 30 days is not late; 31 is.
    return ageDays > 30;
}

std::optional<QString> tierLabel(const std::optional<core::LoyaltyTier> &tier)
{
    if (!tier)
        return std::nullopt;
    // Joins the tier name, " · −", the formatted percentage and " %".
    return tier->name + QStringLiteral(" · \u2212") + core::formatPercentBp(tier->percentBp) + QStringLiteral(" %");
}

QList<core::UnpaidSale> openSales(const QList<core::UnpaidSale> &sales)
{
    QList<core::UnpaidSale> open;
    for (const core::UnpaidSale &sale : sales) {
        // Keeps every sale whose remaining amount is not exactly 0, negative ones included.
        if (sale.remaining() != 0)
            open.append(sale);
    }
    return open;
}

std::optional<QUrl> telLink(const std::optional<QString> &phone)
{
    if (!phone)
        return std::nullopt;
    const QString trimmed = phone->trimmed();
    QString number;
    // A leading plus is kept and every non-digit is dropped, so "+261 34 12" becomes "+2613412". A
    // lone "+" gives none.
    if (trimmed.startsWith(QLatin1Char('+')))
        number.append(QLatin1Char('+'));
    for (const QChar c : trimmed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            number.append(c);
    }
    if (number.isEmpty() || number == QStringLiteral("+"))
        return std::nullopt;
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(number);
    return link;
}

} // namespace korvi::customers
