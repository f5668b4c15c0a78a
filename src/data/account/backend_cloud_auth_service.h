#pragma once

#include "data/account/cloud_auth_service.h"

namespace korvi::data {

class BackendClient;

// The cloud sign-in of a program with a backend: a thin layer over the backend client,
// which holds the session, keeps it across restarts and refreshes it.
class BackendCloudAuthService final : public CloudAuthService
{
public:
    explicit BackendCloudAuthService(BackendClient &client);

    bool hasSession() const override;
    std::optional<QString> userId() const override;
    std::optional<QString> email() const override;
    std::shared_ptr<core::LiveSource<CloudAuthEvent>> onAuthChange() override;
    QString phoneLoginDomain() const override;

    QFuture<void> signIn(const QString &email, const QString &password) override;
    QFuture<void> signUp(const QString &email, const QString &password) override;
    QFuture<void> signOut() override;
    QFuture<void> sendPasswordResetCode(const QString &email) override;
    QFuture<void> confirmPasswordReset(const QString &email, const QString &newPassword, const QString &code) override;

private:
    BackendClient &m_client;
};

} // namespace korvi::data
