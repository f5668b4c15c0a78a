#include "core/coaching/dated_tip.h"
#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

QDateTime at(int year, int month, int day, int hour = 9, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

struct DatedCase
{
    QDateTime moment;
    const char *title;        // nullptr: no calendar tip
    int daysToHoliday = 0;    // > 0: a holiday tip that many days ahead
};

TEST(DatedTipTest, HolidaysSeasonsAndTimeOfMonth)
{
    const char *newYear = "Le Nouvel An approche";
    const char *payday = "Les salaires arrivent : soyez prêt";
    const char *bestWeek = "C’est la meilleure semaine du mois";
    const char *midMonth = "Milieu de mois : le creux";
    const char *weekend = "Le week-end se prépare la veille";
    const DatedCase cases[] = {
        // Year end: Christmas is no candidate on the day itself.
        {at(2025, 12, 28), newYear, 4},
        {at(2026, 12, 28, 23, 59), newYear, 4},
        {at(2026, 12, 25), newYear, 7},
        {at(2026, 12, 24), "Noël approche", 1},
        {at(2026, 12, 31, 0, 0), newYear, 1},
        {at(2026, 12, 4), "Noël approche", 21},
        {at(2026, 12, 3), bestWeek, 0},   // Christmas 22 days away
        {at(2026, 1, 1), bestWeek, 0},    // New Year today: distance 0
        // The 21-day horizon.
        {at(2026, 6, 4), bestWeek, 0},    // 26 June is 22 days away
        {at(2026, 6, 5), "La Fête nationale approche", 21},
        {at(2026, 6, 25), "La Fête nationale approche", 1},
        {at(2026, 6, 26), payday, 0},     // the holiday itself is no candidate
        {at(2026, 3, 15), "La Journée des Martyrs approche", 14},
        {at(2026, 4, 20), "La Fête du travail approche", 11},
        {at(2026, 7, 25), "L’Assomption approche", 21},
        {at(2026, 9, 10), "La rentrée scolaire approche", 21},
        {at(2026, 10, 15), "La Toussaint approche", 17},
        // Day of the month, then Friday and Saturday.
        {at(2026, 2, 5), bestWeek, 0},
        {at(2026, 2, 6), weekend, 0},     // Friday
        {at(2026, 2, 7), weekend, 0},     // Saturday
        {at(2026, 2, 8), nullptr, 0},     // Sunday
        {at(2026, 2, 9), nullptr, 0},     // Monday
        {at(2026, 2, 12), nullptr, 0},    // Thursday
        {at(2026, 2, 13), midMonth, 0},   // Friday, but mid-month first
        {at(2026, 2, 15), midMonth, 0},
        {at(2026, 2, 18), midMonth, 0},
        {at(2026, 2, 19), nullptr, 0},    // Thursday
        {at(2026, 2, 20), weekend, 0},    // Friday
        {at(2026, 2, 24), nullptr, 0},    // Tuesday
        {at(2026, 2, 25), payday, 0},
        {at(2026, 1, 31), payday, 0},
    };
    for (const DatedCase &c : cases) {
        const std::string label = c.moment.toString(Qt::ISODate).toStdString();
        const std::optional<DatedTip> tip = datedTipFor(c.moment);
        if (c.title == nullptr) {
            EXPECT_FALSE(tip.has_value()) << label << " gave " << (tip ? tip->title.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(tip.has_value()) << label;
        EXPECT_EQ(tip->title.toStdString(), c.title) << label;
        if (c.daysToHoliday > 0) {
            const QString suffix = u" C’est dans " + QString::number(c.daysToHoliday) + u" jours.";
            EXPECT_TRUE(tip->body.endsWith(suffix)) << label << ": " << tip->body.toStdString();
        } else {
            EXPECT_FALSE(tip->body.contains(u"C’est dans")) << label;
        }
    }
}

TEST(DatedTipTest, HolidayBodyIsTheHolidayTextThenTheDistance)
{
    const std::optional<DatedTip> tip = datedTipFor(at(2026, 12, 28));
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->body,
              u"Boissons, gâteaux, bougies : les familles achètent la veille et le jour même. "
              u"Prévoyez large et gardez de la monnaie. C’est dans 4 jours.");
}

TEST(DatedTipTest, UsesTheLocalDateOfTheMoment)
{
    // 23:30 UTC on 4 June is 02:30 on 5 June in Antananarivo (UTC+3).
    const test::TimeZoneScope zone("Indian/Antananarivo");
    const QDateTime utc(QDate(2026, 6, 4), QTime(23, 30), Qt::UTC);
    const std::optional<DatedTip> tip = datedTipFor(utc);
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->title, u"La Fête nationale approche");
    EXPECT_TRUE(tip->body.endsWith(u" C’est dans 21 jours."));
}

TEST(DatedTipTest, DaylightSavingDayCountsAsOneDay)
{
    // In New York, 8 March 2026 lasts 23 hours: from that midnight to the
    // midnight of 29 March is 21 calendar days but not 21 times 24 hours.
    const test::TimeZoneScope zone("America/New_York");
    ASSERT_EQ(QDateTime(QDate(2026, 3, 8), QTime(0, 0)).secsTo(QDateTime(QDate(2026, 3, 29), QTime(0, 0))),
              21 * 86400 - 3600)
        << "the zone has no daylight-saving change here";
    const std::optional<DatedTip> tip = datedTipFor(at(2026, 3, 8, 0, 30));
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->title, u"La Journée des Martyrs approche");
    EXPECT_TRUE(tip->body.endsWith(u" C’est dans 21 jours.")) << tip->body.toStdString();
}

TEST(DatedTipTest, RejectsAnInvalidMoment)
{
    EXPECT_THROW(datedTipFor(QDateTime()), std::invalid_argument);
}

} // namespace
} // namespace korvi::core
