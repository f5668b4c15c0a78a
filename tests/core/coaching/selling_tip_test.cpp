/*
 * Checks sellingTips, a fixed list of 102 tips, and tipForSlot, which picks one by rotation. The
 * index is (D * count + slot) mod 102, where D counts local calendar days from 1 January 2026. A
 * count of 0 or less acts as 1, and the slot is first taken modulo the count. Consecutive slots
 * and days therefore walk through the list one tip at a time.
 */
#include "core/coaching/selling_tip.h"
#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

#include <QSet>

namespace korvi::core {
namespace {

QDateTime slotAt(int year, int month, int day, int hour = 10)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// Finds a tip by value; unique titles, checked below, keep the answer unambiguous.
qsizetype indexOf(const SellingTip &tip)
{
    return sellingTips().indexOf(tip);
}

TEST(SellingTipTest, EveryTipHasATitleAndABody)
{
    const QList<SellingTip> &tips = sellingTips();
    ASSERT_EQ(tips.size(), 102);
    QSet<QString> titles;
    for (qsizetype i = 0; i < tips.size(); ++i) {
        EXPECT_FALSE(tips[i].title.trimmed().isEmpty()) << "tip " << i;
        EXPECT_FALSE(tips[i].body.trimmed().isEmpty()) << "tip " << i;
        // Tips use the typographic apostrophe U+2019, never the straight one.
        EXPECT_FALSE(tips[i].title.contains(u'\'') || tips[i].body.contains(u'\''))
            << "tip " << i << " uses a straight apostrophe";
        titles.insert(tips[i].title);
    }
    EXPECT_EQ(titles.size(), tips.size()) << "two tips share a title";
    EXPECT_EQ(tips[0].title, u"Mettez une offre en avant aujourd’hui");
    EXPECT_EQ(tips[101].body, u"Cinq minutes pour noter ce qui manque et ranger la caisse. "
                              u"Vous commencerez demain avec une longueur d’avance.");
}

TEST(SellingTipTest, RotationBySlotAndDay)
{
    struct Case
    {
        QDateTime moment;
        int slotIndex;
        int slotCount;
        qsizetype expected;
    };
    // 2 January slot 5 of 6: 1 * 6 + 5 = 11. 31 December slot 0 of 6: -6 mod 102 = 96. Slot -7 of
    // 6 becomes 5, so 2 January gives 6 + 5 = 11. A count of 0 with slot 3 gives slot 0, so 2
    // January gives 1.
    const Case cases[] = {
        {slotAt(2026, 1, 1), 0, 6, 0},
        {slotAt(2026, 1, 1), 5, 6, 5},
        {slotAt(2026, 1, 2), 0, 6, 6},
        {slotAt(2026, 1, 2), 5, 6, 11},
        {slotAt(2026, 1, 2, 0), 0, 6, 6},   // any hour of the day
        {slotAt(2026, 1, 2, 23), 0, 6, 6},
        {slotAt(2026, 4, 12), 0, 1, 101},   // day 101
        {slotAt(2026, 4, 13), 0, 1, 0},     // and round again
        {slotAt(2025, 12, 31), 0, 1, 101},  // D = -1
        {slotAt(2025, 12, 31), 0, 6, 96},   // -6 + 0 taken modulo 102
        {slotAt(2025, 12, 31), 5, 6, 101},
        {slotAt(2026, 1, 17), 3, 6, 99},
        {slotAt(2026, 1, 18), 3, 6, 3},     // 17 * 6 + 3 = 105 wraps past 101
        {slotAt(2026, 1, 1), 0, 0, 0},      // slot count 0 acts as 1
        {slotAt(2026, 1, 2), 3, 0, 1},
        {slotAt(2026, 1, 2), 4, -3, 1},
        {slotAt(2026, 1, 1), -1, 6, 5},     // negative index modulo the count
        {slotAt(2026, 1, 2), -7, 6, 11},
        {slotAt(2026, 1, 1), 6, 6, 0},      // index past the count wraps too
        {slotAt(2000, 1, 1), 0, 1, (102 - (QDate(2000, 1, 1).daysTo(QDate(2026, 1, 1)) % 102)) % 102},
    };
    for (const Case &c : cases) {
        const SellingTip tip = tipForSlot(c.moment, c.slotIndex, c.slotCount);
        EXPECT_EQ(indexOf(tip), c.expected)
            << c.moment.toString(Qt::ISODate).toStdString() << " slot " << c.slotIndex << "/"
            << c.slotCount;
    }
}

TEST(SellingTipTest, ConsecutiveDaysContinueTheRotation)
{
    const int slotTotal = 4;
    // Starts from whatever index 20 November gets, then expects each slot to advance by one,
    // carrying across day, month and year ends.
    qsizetype expected = indexOf(tipForSlot(slotAt(2026, 11, 20), 0, slotTotal));
    for (QDate day(2026, 11, 20); day < QDate(2027, 2, 1); day = day.addDays(1)) {
        for (int slot = 0; slot < slotTotal; ++slot) {
            // Each slot uses a different hour, which must not change the choice.
            const QDateTime moment(day, QTime(8 + slot, 0));
            ASSERT_EQ(indexOf(tipForSlot(moment, slot, slotTotal)), expected)
                << day.toString(Qt::ISODate).toStdString() << " slot " << slot;
            expected = (expected + 1) % 102;
        }
    }
}

TEST(SellingTipTest, DaylightSavingDayDoesNotShiftTheTip)
{
    // 8 March 2026 lasts 23 hours in New York; 10 March is still day 68.
    const test::TimeZoneScope zone("America/New_York");
    // Guards the premise: without this daylight-saving change in the zone data, the test would
    // prove nothing.
    ASSERT_EQ(QDateTime(QDate(2026, 3, 8), QTime(0, 0)).secsTo(QDateTime(QDate(2026, 3, 29), QTime(0, 0))),
              21 * 86400 - 3600)
        << "the zone has no daylight-saving change here";
    // 10 March is D = 68 (31 + 28 + 9). Dividing elapsed seconds by 86400 would give 67 after the
    // 23-hour day.
    EXPECT_EQ(indexOf(tipForSlot(slotAt(2026, 3, 10, 0), 0, 1)), 68);
    // 2 November is D = 305, after the clocks go back, so its index is 305 mod 102 = 101.
    EXPECT_EQ(indexOf(tipForSlot(slotAt(2026, 11, 2, 0), 0, 1)), 305 % 102);
}

TEST(SellingTipTest, RejectsAnInvalidMoment)
{
    // An invalid moment throws std::invalid_argument instead of picking a tip.
    EXPECT_THROW(tipForSlot(QDateTime(), 0, 1), std::invalid_argument);
}

} // namespace
} // namespace korvi::core
