/*
 * Reads the tip-frequency code from the local text file and maps it to a frequency. The default
 * frequency is used when the file is absent or reading it throws.
 */
#include "data/local/prefs/tip_frequency_store.h"

#include "data/local/prefs/local_text_file.h"

#include <exception>

namespace korvi::data {

core::TipFrequency TipFrequencyStore::read() const
{
    try {
        const std::optional<QString> text
            = readTextFile(localTextFile(QStringLiteral("daily_tips_freq.txt")));
        // The code reader trims the text itself.
        return text ? core::tipFrequencyFromCode(*text) : core::kDefaultTipFrequency;
    } catch (const std::exception &) {
        return core::kDefaultTipFrequency;
    }
}

} // namespace korvi::data
