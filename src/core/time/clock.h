#pragma once

#include <QDateTime>
#include <functional>

namespace korvi::core {

// Where services that stamp rows read the current time; tests give a fixed one.
using Clock = std::function<QDateTime()>;

// The system clock, in local time.
inline Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace korvi::core
