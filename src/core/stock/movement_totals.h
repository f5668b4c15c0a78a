#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace korvi::core {

// One movement as the totals see it: signed quantity, stored type text and
// unit cost per whole unit when known.
struct MovementTotalsRecord {
    qint64 qtyMilli = 0;
    QString type;
    std::optional<qint64> unitCost;
};

// Quantities in and out of a list of movements, and the value of its entries
// and exits ("Valeur des pertes").
struct MovementTotals {
    qint64 inMilli = 0;
    qint64 outMilli = 0;
    qint64 exitValue = 0;
    qint64 entryValue = 0;

    friend bool operator==(const MovementTotals&, const MovementTotals&) = default;
};

MovementTotals computeMovementTotals(const QList<MovementTotalsRecord>& records);

} // namespace korvi::core
