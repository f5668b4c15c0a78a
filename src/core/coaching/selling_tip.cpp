#include "core/coaching/selling_tip.h"

#include <stdexcept>

namespace korvi::core {

namespace {

// Remainder in 0 ... divisor - 1, also for a negative dividend.
qint64 floorMod(qint64 value, qint64 divisor)
{
    const qint64 r = value % divisor;
    return r < 0 ? r + divisor : r;
}

} // namespace

SellingTip tipForSlot(const QDateTime &moment, int slotIndex, int slotCount)
{
    if (!moment.isValid())
        throw std::invalid_argument("tipForSlot: moment invalide");
    const QList<SellingTip> &tips = sellingTips();
    // Calendar days between local dates: a daylight-saving day counts as one.
    const qint64 day = QDate(2026, 1, 1).daysTo(moment.toLocalTime().date());
    const qint64 slotTotal = slotCount < 1 ? 1 : slotCount;
    const qint64 slot = floorMod(slotIndex, slotTotal);
    return tips.at(floorMod(day * slotTotal + slot, tips.size()));
}

} // namespace korvi::core
