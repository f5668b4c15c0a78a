#include "runtime/router/sign_out_to_login.h"

#include "runtime/container/app_container.h"
#include "runtime/container/continue_on.h"
#include "runtime/router/router.h"
#include "data/account/cloud_auth_service.h"
#include "core/live/failed_future.h"


namespace korvi::app {

QFuture<void> signOutToLogin(AppContainer &container, Router &router)
{
    QFuture<void> cloud;
    try {
        cloud = container.cloudAuthServiceProvider().signOut();
    } catch (...) {
        cloud = core::failedFuture<void>(std::current_exception());
    }
    QPointer<AppContainer> guard(&container);
    // Without a cloud on this computer there is no cloud sign-in to go to: the next
    // user signs in with their PIN.
    const QString next = container.cloudConfigured() ? QStringLiteral("/sign-in") : QStringLiteral("/login");
    return continueOn(&router, cloud, [guard, &router, next](QFuture<void> signedOut) {
        try {
            signedOut.waitForFinished();
        } catch (...) {
            // Without a network or a session the local sign-out still happens.
        }
        if (guard) {
            guard->invalidateCloudIdentity();
            guard->authControllerProvider().logout();
        }
        router.go(next);
    });
}

} // namespace korvi::app
