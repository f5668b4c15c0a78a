#pragma once

#include "core/coaching/tip_frequency.h"

namespace korvi::data {

// How often the daily tips come, read from "daily_tips_freq.txt" (a frequency code).
// Nothing in the program writes the file.
class TipFrequencyStore
{
public:
    // The frequency of the stored code; every2h when the file is missing, unreadable
    // or holds no known code.
    core::TipFrequency read() const;
};

} // namespace korvi::data
