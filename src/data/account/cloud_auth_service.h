#pragma once

#include "core/live/live_source.h"
#include "data/account/cloud_auth_event.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

// The device's cloud sign-in.
class CloudAuthService
{
public:
    virtual ~CloudAuthService() = default;

    // Whether the backend's authentication client holds a session.
    virtual bool hasSession() const = 0;
    // The id of the signed-in cloud user (also the id of the device's first shop), or
    // none without a session.
    virtual std::optional<QString> shopId() const = 0;
    // The signed-in cloud user's e-mail, or none.
    virtual std::optional<QString> email() const = 0;
    // The authentication events; a new holder first sees the latest one.
    virtual std::shared_ptr<core::LiveSource<CloudAuthEvent>> onAuthChange() = 0;

    // Password sign-in; on success the session is saved and listeners are told.
    virtual QFuture<void> signIn(const QString &email, const QString &password) = 0;
    // Creates the cloud account; a session opens when the backend confirms at once.
    virtual QFuture<void> signUp(const QString &email, const QString &password) = 0;
    // Ends the cloud session; may fail without a network.
    virtual QFuture<void> signOut() = 0;
};

} // namespace korvi::data
