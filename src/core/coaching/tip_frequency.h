#pragma once

#include <QList>
#include <QString>

namespace korvi::core {

// How often the daily tips are shown during the shop day. The order is the
// one the settings offer; each value has a stored code (see tipFrequencyCode).
enum class TipFrequency {
    hourly,  // "hourly": 8 h to 18 h, every hour
    every2h, // "2h": 8, 10, 12, 14, 16, 18 h
    every3h, // "3h": 8, 11, 14, 17 h
    every4h, // "4h": 8, 12, 16 h
};

// The frequency used when nothing valid is stored.
inline constexpr TipFrequency kDefaultTipFrequency = TipFrequency::every2h;

// Reads a stored code: the text is trimmed, then compared exactly (case
// included) with "hourly", "2h", "3h" and "4h"; anything else gives every2h.
TipFrequency tipFrequencyFromCode(const QString &code);

// The code under which a frequency is stored: "hourly", "2h", "3h" or "4h".
QString tipFrequencyCode(TipFrequency frequency);

// The hours between two tips: 1, 2, 3 or 4.
int stepHoursFor(TipFrequency frequency);

// The local hours at which tips are shown, ascending, from 8 h to 18 h at most.
QList<int> hoursFor(TipFrequency frequency);

} // namespace korvi::core
