#pragma once

#include <QString>

#include <exception>

namespace korvi::common {

// The French sentence shown at the bottom of the window for an action that failed (an
// exception that reached a screen's continuation); the details go to the log.
QString failureText(std::exception_ptr error);

} // namespace korvi::common
