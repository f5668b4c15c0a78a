#pragma once

#include <QDateTime>

namespace korvi::core {

// True when the session was opened on another local calendar day than `now`:
// the till then demands the closing before any further sale.
bool requiresDailyClosure(const QDateTime &now, const QDateTime &openedAt);

} // namespace korvi::core
