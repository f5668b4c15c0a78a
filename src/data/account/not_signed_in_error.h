#pragma once

#include <stdexcept>

namespace korvi::data {

// What every cloud operation fails with while the device has no cloud session, and
// always when the backend is not configured.
class NotSignedInError : public std::runtime_error
{
public:
    NotSignedInError()
        : std::runtime_error("not signed in")
    {
    }
};

} // namespace korvi::data
