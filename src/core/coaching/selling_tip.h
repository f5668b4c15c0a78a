#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace korvi::core {

// A piece of selling advice shown as a daily tip.
struct SellingTip
{
    QString title;
    QString body;

    friend bool operator==(const SellingTip &, const SellingTip &) = default;
};

// The fixed list of 102 selling tips, in rotation order (index 0 to 101).
const QList<SellingTip> &sellingTips();

// The selling tip for one slot of the local day of `moment`. With the same
// number of slots every day, the slots of a day show consecutive tips and the
// next day carries on where the day before stopped; 1 January 2026 starts at
// tip 0. A slot count below 1 counts as 1 and the slot index is taken modulo
// the slot count. Throws std::invalid_argument when `moment` is not valid.
SellingTip tipForSlot(const QDateTime &moment, int slotIndex, int slotCount);

} // namespace korvi::core
