#pragma once

#include "core/live/live_source.h"
#include "data/account/cloud_auth_event.h"
#include "data/account/not_signed_in.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

// The device's cloud sign-in. Failures pass on as the backend client gave them:
// CloudAuthError for a refusal, BackendNetworkError without an answer; cloudAuthErrorText
// turns them into the French message to show.
class CloudAuthService
{
public:
    virtual ~CloudAuthService() = default;

    // Whether the backend's authentication client holds a session.
    virtual bool hasSession() const = 0;
    bool isSignedIn() const { return hasSession(); }
    // The id of the signed-in cloud user (also the id of the device's first shop), or
    // none without a session.
    virtual std::optional<QString> userId() const = 0;
    // The signed-in cloud user's e-mail, or none.
    virtual std::optional<QString> email() const = 0;
    // The authentication events; a new holder first sees the latest one.
    virtual std::shared_ptr<core::LiveSource<CloudAuthEvent>> onAuthChange() = 0;
    // The domain of the addresses that stand for phone-number logins (identifierToEmail);
    // empty when the deployment offers none.
    virtual QString phoneLoginDomain() const { return {}; }

    // Password sign-in; on success the session is saved and listeners are told.
    virtual QFuture<void> signIn(const QString &email, const QString &password) = 0;
    // Creates the cloud account; a session opens when the backend confirms at once.
    virtual QFuture<void> signUp(const QString &email, const QString &password) = 0;
    // Ends the cloud session; may fail without a network.
    virtual QFuture<void> signOut() = 0;
    // Asks the backend to e-mail a 6-digit recovery code to the address.
    virtual QFuture<void> sendPasswordResetCode(const QString &email)
    {
        Q_UNUSED(email);
        return notSignedIn<void>();
    }
    // Verifies the code as a one-time recovery code of the address, which opens a session,
    // then gives the session's user the new password.
    virtual QFuture<void> confirmPasswordReset(const QString &email, const QString &newPassword, const QString &code)
    {
        Q_UNUSED(email);
        Q_UNUSED(newPassword);
        Q_UNUSED(code);
        return notSignedIn<void>();
    }
};

} // namespace korvi::data
