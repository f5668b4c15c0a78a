/*
 * Maps each tip frequency to its stored code and its step in hours through one table,
 * kFrequencies. Parsing a code, producing a code, the step and the list of hours all read that
 * same table. The hours always fall within the shop day of 8 h to 18 h.
 */
#include "core/coaching/tip_frequency.h"

#include <array>

namespace korvi::core {

namespace {

struct FrequencyRow
{
    TipFrequency frequency;
    const char *code;
    int stepHours;
};

constexpr std::array<FrequencyRow, 4> kFrequencies{{
    {TipFrequency::hourly, "hourly", 1},
    {TipFrequency::every2h, "2h", 2},
    {TipFrequency::every3h, "3h", 3},
    {TipFrequency::every4h, "4h", 4},
}};

// The shop day in which tips are planned: from 8 h to 18 h included.
constexpr int kFirstHour = 8;
constexpr int kLastHour = 18;

const FrequencyRow &rowFor(TipFrequency frequency)
{
    for (const FrequencyRow &row : kFrequencies) {
        if (row.frequency == frequency)
            return row;
    }
    // A value missing from the table, such as an out-of-range cast, falls back to kFrequencies[1].
    // That row is every2h, the same frequency tipFrequencyFromCode returns for an unknown code.
    return kFrequencies[1];
}

} // namespace

TipFrequency tipFrequencyFromCode(const QString &code)
{
    // Surrounding whitespace is ignored, so " 3h\n" reads as every3h, but "3H" does not match.
    const QString trimmed = code.trimmed();
    for (const FrequencyRow &row : kFrequencies) {
        if (trimmed == QLatin1String(row.code))
            return row.frequency;
    }
    return kDefaultTipFrequency;
}

QString tipFrequencyCode(TipFrequency frequency)
{
    return QString::fromLatin1(rowFor(frequency).code);
}

int stepHoursFor(TipFrequency frequency)
{
    return rowFor(frequency).stepHours;
}

QList<int> hoursFor(TipFrequency frequency)
{
    QList<int> hours;
    const int step = stepHoursFor(frequency);
    // Starts at 8 h and adds the step while the hour is still 18 or less. Step 3 gives 8, 11, 14
    // and 17, because 20 is past the end. Step 1 gives eleven hours.
    for (int hour = kFirstHour; hour <= kLastHour; hour += step)
        hours.append(hour);
    return hours;
}

} // namespace korvi::core
