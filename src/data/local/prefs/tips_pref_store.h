#pragma once

namespace korvi::data {

// Whether the daily selling tips are on, read from "daily_tips.txt" ("1" for on).
// Nothing in the program writes the file.
class TipsPrefStore
{
public:
    // On only when the trimmed content is exactly "1"; off otherwise and on failure.
    bool read() const;
};

} // namespace korvi::data
