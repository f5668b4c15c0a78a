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
    return continueOn(&router, cloud, [guard, &router](QFuture<void> signedOut) {
        try {
            signedOut.waitForFinished();
        } catch (...) {
            // Without a network or a session the local sign-out still happens.
        }
        if (guard) {
            guard->invalidateCloudIdentity();
            guard->authControllerProvider().logout();
        }
        router.go(QStringLiteral("/sign-in"));
    });
}

} // namespace korvi::app
