/*
 * Builds one day's tip plan. hoursFor supplies the slots, and slot i gets id 4200 + i. Each slot
 * takes a rotating selling tip, except that slot 0 takes the day's calendar tip when datedTipFor
 * returns one.
 */
#include "core/coaching/scheduled_tip.h"

#include "core/coaching/dated_tip.h"
#include "core/coaching/selling_tip.h"

namespace korvi::core {

QList<ScheduledTip> plannedTips(const QDateTime &moment, TipFrequency frequency)
{
    const QList<int> hours = hoursFor(frequency);
    const std::optional<DatedTip> calendarTip = datedTipFor(moment);
    const int slotCount = static_cast<int>(hours.size());

    QList<ScheduledTip> plan;
    plan.reserve(slotCount);
    for (int slot = 0; slot < slotCount; ++slot) {
        const int id = kFirstTipNotificationId + slot;
        // The selling tip that slot 0 would have shown is dropped, not pushed along, so slots 1
        // and later keep the same rotation tips on calendar days.
        if (slot == 0 && calendarTip) {
            plan.append({id, hours[slot], calendarTip->title, calendarTip->body});
            continue;
        }
        const SellingTip tip = tipForSlot(moment, slot, slotCount);
        plan.append({id, hours[slot], tip.title, tip.body});
    }
    return plan;
}

} // namespace korvi::core
