#pragma once

#include "core/cash/payment_ventilation.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvi::core {

// A completed sale as the collectors see it: how it was paid and its total.
struct CollectedSale
{
    QString method{};
    // The stored split of a sale paid in several parts.
    std::optional<QString> split{};
    qint64 total = 0;
};

// One payment row: an amount actually received, by one method.
struct CollectedPayment
{
    qint64 amount = 0;
    QString method{};
};

// The money collected by a period or a session, by cash, mobile money and
// card: every payment row under its method, and every sale that is not a
// credit sale by its split parts or its total. Callers pass only the sales
// without payment rows, so nothing counts twice and a credit sale counts only
// through the payments made on it.
PaymentVentilation collectedVentilation(const QList<CollectedSale> &sales, const QList<CollectedPayment> &payments);

} // namespace korvi::core
