/*
 * Stands in for cloud sign-in when no backend exists: one fixed start event, sign-in and sign-up
 * fail at once, and sign-out succeeds at once.
 */
#include "data/account/not_configured_cloud_auth_service.h"

#include "data/account/not_signed_in.h"

namespace korvi::data {

namespace {

// The one event a program without backend ever has: the start, with no session.
class FixedAuthEvents final : public core::LiveSource<CloudAuthEvent>
{
public:
    // The constructor publishes the event, so the source already holds it when onAuthChange first
    // hands it out.
    FixedAuthEvents() { publishValue(CloudAuthEvent::InitialSession); }
};

} // namespace

NotConfiguredCloudAuthService::NotConfiguredCloudAuthService()
    : m_events(std::make_shared<FixedAuthEvents>())
{
}

NotConfiguredCloudAuthService::~NotConfiguredCloudAuthService() = default;

std::shared_ptr<core::LiveSource<CloudAuthEvent>> NotConfiguredCloudAuthService::onAuthChange()
{
    return m_events;
}

QFuture<void> NotConfiguredCloudAuthService::signIn(const QString &, const QString &)
{
    // The credentials are ignored; the returned future has already failed with NotSignedInError.
    return notSignedIn<void>();
}

QFuture<void> NotConfiguredCloudAuthService::signUp(const QString &, const QString &)
{
    return notSignedIn<void>();
}

QFuture<void> NotConfiguredCloudAuthService::signOut()
{
    // With no session to end, signing out finishes at once without error.
    return doneAtOnce();
}

} // namespace korvi::data
