#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvi::data {

// A session of the backend's authentication: the tokens that open it and the user it
// belongs to. Never logged, never put in an error text.
struct BackendSession
{
    QString accessToken;
    QString refreshToken;
    // When the access token ends, on this computer's clock (milliseconds since the epoch),
    // and how long it was given for.
    qint64 expiresAtMs = 0;
    qint64 lifetimeSeconds = 0;
    QString userId;
    std::optional<QString> email;

    friend bool operator==(const BackendSession &, const BackendSession &) = default;
};

} // namespace korvi::data
