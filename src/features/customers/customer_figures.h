#pragma once

#include "core/credit/unpaid_sale.h"
#include "core/loyalty/loyalty_tier.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The small rules the customer screens show their figures by.
namespace korvi::customers {

// Whole days from `oldest` to `now`, the fraction dropped.
qint64 debtAgeDays(const QDateTime &oldest, const QDateTime &now);

// A debt shown in red: one whose age passes 30 days.
bool isLateDebt(qint64 ageDays);

// The tier as the customer screens and the card write it: "Bronze · −2 %" (a true
// minus sign); none without a tier.
std::optional<QString> tierLabel(const std::optional<core::LoyaltyTier> &tier);

// The credit sales still to settle: every sale whose remaining amount is not 0
// (an overpaid one too), in their order.
QList<core::UnpaidSale> openSales(const QList<core::UnpaidSale> &sales);

// The "tel:" link of a typed phone number: the digits, with a leading "+" when the
// number starts with one, everything else (spaces, dots, dashes, brackets, letters)
// left out, so that "034 12 345 67" calls 0341234567 and nothing typed can add to the
// link. None when the number has no digit.
std::optional<QUrl> telLink(const std::optional<QString> &phone);

} // namespace korvi::customers
