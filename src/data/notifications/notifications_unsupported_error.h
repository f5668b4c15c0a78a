#pragma once

#include <stdexcept>

namespace korvi::data {

// The platform cannot schedule or cancel local notifications (the desktop). The refresh
// of the daily tips ends in it and its caller ignores it.
class NotificationsUnsupportedError : public std::runtime_error
{
public:
    NotificationsUnsupportedError()
        : std::runtime_error("scheduled local notifications are not supported on this platform")
    {
    }
};

} // namespace korvi::data
