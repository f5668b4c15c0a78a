#pragma once

#include "data/account/cloud_auth_service.h"

namespace korvi::data {

// The cloud sign-in of a program with no backend: never a session, every sign-in
// fails at once with NotSignedInError, signing out has nothing to end.
class NotConfiguredCloudAuthService final : public CloudAuthService
{
public:
    NotConfiguredCloudAuthService();
    ~NotConfiguredCloudAuthService() override;

    bool hasSession() const override { return false; }
    std::optional<QString> userId() const override { return std::nullopt; }
    std::optional<QString> email() const override { return std::nullopt; }
    std::shared_ptr<core::LiveSource<CloudAuthEvent>> onAuthChange() override;

    QFuture<void> signIn(const QString &email, const QString &password) override;
    QFuture<void> signUp(const QString &email, const QString &password) override;
    QFuture<void> signOut() override;

private:
    std::shared_ptr<core::LiveSource<CloudAuthEvent>> m_events;
};

} // namespace korvi::data
