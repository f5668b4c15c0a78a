/*
 * Checks French date names. frMediumDate gives the day number, the lowercase month and the year.
 * frLongDate puts the capitalised weekday in front. Month names exist in capitalised and lowercase
 * forms for 1 to 12 and are empty outside that range. Weekday names clamp any number below 1 or
 * above 7. Invalid dates give an empty string.
 */
#include "core/format/french_dates.h"

#include <gtest/gtest.h>

using namespace korvi::core;

namespace {

// Decodes the UTF-8 literals so that accented names compare correctly with the QString results.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

struct DateCase
{
    QDate date;
    const char *medium;
    const char *longForm;
};

TEST(FrenchDates, MediumAndLongForms)
{
    // The cases include a leap day and month names with accents (février, août, décembre).
    const DateCase cases[] = {
        {QDate(2025, 1, 5), "5 janvier 2025", "Dimanche 5 janvier 2025"},
        {QDate(2025, 1, 6), "6 janvier 2025", "Lundi 6 janvier 2025"},
        {QDate(2024, 2, 29), "29 février 2024", "Jeudi 29 février 2024"},
        {QDate(2025, 8, 15), "15 août 2025", "Vendredi 15 août 2025"},
        {QDate(2025, 12, 31), "31 décembre 2025", "Mercredi 31 décembre 2025"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(frMediumDate(c.date), utf8(c.medium)) << c.medium;
        EXPECT_EQ(frLongDate(c.date), utf8(c.longForm)) << c.longForm;
    }
    EXPECT_EQ(frMediumDate(QDate()), QString());
    EXPECT_EQ(frLongDate(QDate()), QString());
}

TEST(FrenchDates, DateTimesUseTheirLocalCalendarDay)
{
    // One second before midnight local time: converted to UTC, the same moment may fall on the
    // next day. The UTC copy must still give the local day.
    const QDateTime lateEvening(QDate(2025, 1, 6), QTime(23, 59, 59));
    EXPECT_EQ(frMediumDate(lateEvening), utf8("6 janvier 2025"));
    EXPECT_EQ(frLongDate(lateEvening), utf8("Lundi 6 janvier 2025"));
    EXPECT_EQ(frLongDate(lateEvening.toUTC()), utf8("Lundi 6 janvier 2025"));
}

TEST(FrenchDates, MonthNames)
{
    const char *expected[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                              "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(frMonthName(month), utf8(expected[month - 1])) << "month " << month;
        EXPECT_EQ(frMonthNameLower(month), utf8(expected[month - 1]).toLower()) << "month " << month;
    }
    // Out-of-range months give an empty string, unlike weekdays, which clamp.
    EXPECT_EQ(frMonthName(0), QString());
    EXPECT_EQ(frMonthName(13), QString());
}

TEST(FrenchDates, WeekdayNamesAreClampedToMondayAndSunday)
{
    const char *expected[] = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(frWeekdayName(day), utf8(expected[day - 1])) << "weekday " << day;
    // Zero and negatives clamp to Monday, and anything above 7 clamps to Sunday.
    EXPECT_EQ(frWeekdayName(0), utf8("Lundi"));
    EXPECT_EQ(frWeekdayName(-5), utf8("Lundi"));
    EXPECT_EQ(frWeekdayName(8), utf8("Dimanche"));
    EXPECT_EQ(frWeekdayName(9), utf8("Dimanche"));
}

} // namespace
