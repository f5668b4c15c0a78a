#pragma once

#include <QtGlobal>
#include <optional>

namespace korvi::data {

// The daily revenue goal in whole Ariary, kept in "daily_goal.txt" as decimal digits.
// Holds no state: every call opens the file anew.
class DailyGoalStore
{
public:
    // The goal, or none when the file is missing, unreadable, not a whole number or
    // below 1.
    std::optional<qint64> read() const;
    // Stores the goal; an absent goal or one below 1 removes the file. Throws
    // std::runtime_error when the file cannot be written or removed.
    void write(std::optional<qint64> goal) const;
};

} // namespace korvi::data
