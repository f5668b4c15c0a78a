#pragma once

#include <QString>
#include <optional>

namespace korvi::app {

// Who is signed in to the cloud account on this device, if anyone.
struct CloudIdentity
{
    std::optional<QString> email;
    bool signedIn = false;

    friend bool operator==(const CloudIdentity &, const CloudIdentity &) = default;
};

} // namespace korvi::app
