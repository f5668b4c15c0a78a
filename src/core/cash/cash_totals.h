#pragma once

#include <QtGlobal>

namespace korvi::core {

// The figures of one cash session, in whole Ariary (salesCount is a number of
// sales). Computed live for the open session and kept in the closing columns
// of a closed one.
struct CashTotals
{
    qint64 openingFloat = 0;
    qint64 salesCash = 0;
    qint64 salesMobile = 0;
    // Card and cheque.
    qint64 salesCard = 0;
    qint64 salesCount = 0;
    // Expenses paid from the drawer.
    qint64 cashExpenses = 0;
    // Cash movements of type "in".
    qint64 cashIn = 0;
    // Every other cash movement.
    qint64 cashOut = 0;

    // The given float and nothing else yet; shown while live figures load.
    static CashTotals empty(qint64 openingFloat);

    // "Total encaissé": everything collected, whatever the method.
    qint64 collectedTotal() const;

    // "Solde théorique": the cash that should be in the drawer.
    qint64 theoretical() const;

    // "Écart": the counted cash minus the theoretical cash.
    qint64 variance(qint64 counted) const;

    bool operator==(const CashTotals &other) const = default;
};

} // namespace korvi::core
