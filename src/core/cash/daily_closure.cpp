#include "core/cash/daily_closure.h"

namespace korvi::core {

bool requiresDailyClosure(const QDateTime &now, const QDateTime &openedAt)
{
    // Both moments are compared as calendar days of the shop's local time,
    // whatever time spec they were read with.
    return now.toLocalTime().date() != openedAt.toLocalTime().date();
}

} // namespace korvi::core
