/*
 * Checks plannedTips, which builds one day's tip plan from hoursFor(frequency). Slot i gets id
 * 4200 + i, the i-th hour, and the selling tip tipForSlot picks for it. When datedTipFor has a
 * calendar tip for the day, it takes slot 0 instead. The plan depends only on the date, not on the
 * hour it is built.
 */
#include "core/coaching/dated_tip.h"
#include "core/coaching/scheduled_tip.h"
#include "core/coaching/selling_tip.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

QDateTime planAt(int year, int month, int day, int hour = 7)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// Builds the expected entry for a selling slot: id 4200 + slot, the given hour, and the rotation's
// title and body.
ScheduledTip sellingSlot(const QDateTime &moment, int slot, int slotTotal, int hour)
{
    const SellingTip tip = tipForSlot(moment, slot, slotTotal);
    return {4200 + slot, hour, tip.title, tip.body};
}

TEST(ScheduledTipTest, FirstSlotCarriesTheCalendarTip)
{
    const QDateTime moment = planAt(2026, 12, 28); // New Year in 4 days
    const std::optional<DatedTip> calendar = datedTipFor(moment);
    ASSERT_TRUE(calendar.has_value());

    // every4h yields three slots, at 8, 12 and 16.
    const QList<ScheduledTip> plan = plannedTips(moment, TipFrequency::every4h);
    // The calendar tip replaces slot 0 only; slots 1 and 2 keep their rotation positions of 3, so
    // the calendar tip shifts nothing.
    const QList<ScheduledTip> expected{
        {4200, 8, calendar->title, calendar->body},
        sellingSlot(moment, 1, 3, 12),
        sellingSlot(moment, 2, 3, 16),
    };
    EXPECT_EQ(plan, expected);
    EXPECT_EQ(plan[0].title, u"Le Nouvel An approche");
}

TEST(ScheduledTipTest, WithoutCalendarTipEverySlotSells)
{
    const QDateTime monday = planAt(2026, 2, 9); // no calendar tip that day
    ASSERT_FALSE(datedTipFor(monday).has_value());
    const QList<ScheduledTip> plan = plannedTips(monday, TipFrequency::every4h);
    const QList<ScheduledTip> expected{
        sellingSlot(monday, 0, 3, 8),
        sellingSlot(monday, 1, 3, 12),
        sellingSlot(monday, 2, 3, 16),
    };
    EXPECT_EQ(plan, expected);
}

TEST(ScheduledTipTest, OneTipPerHourOfEachFrequency)
{
    const QDateTime monday = planAt(2026, 2, 9);
    for (TipFrequency frequency : {TipFrequency::hourly, TipFrequency::every2h,
                                   TipFrequency::every3h, TipFrequency::every4h}) {
        const QList<int> hours = hoursFor(frequency);
        const QList<ScheduledTip> plan = plannedTips(monday, frequency);
        const std::string label = tipFrequencyCode(frequency).toStdString();
        ASSERT_EQ(plan.size(), hours.size()) << label;
        for (qsizetype i = 0; i < plan.size(); ++i) {
            const int slot = static_cast<int>(i);
            // The slot count passed to the rotation is the frequency's hour count, so each
            // frequency rotates at its own pace.
            EXPECT_EQ(plan[i], sellingSlot(monday, slot, static_cast<int>(hours.size()), hours[i]))
                << label << " slot " << i;
        }
    }
    const QList<ScheduledTip> hourly = plannedTips(monday, TipFrequency::hourly);
    EXPECT_EQ(hourly.first().id, 4200);
    // Hourly gives 11 slots, ids 4200 to 4210, the last at 18 o'clock.
    EXPECT_EQ(hourly.last().id, 4210);
    EXPECT_EQ(hourly.last().hour, 18);
}

TEST(ScheduledTipTest, ThePlanDoesNotDependOnTheHourOfTheRefresh)
{
    // Building the plan at midnight or late at night gives the same plan.
    EXPECT_EQ(plannedTips(planAt(2026, 2, 9, 0), TipFrequency::every2h),
              plannedTips(planAt(2026, 2, 9, 23), TipFrequency::every2h));
}

} // namespace
} // namespace korvi::core
