/*
 * Forwards each cloud sign-in call to the BackendClient it holds by reference, so the client must
 * outlive the service. Only the password reset does more: it chains two client futures, verifying
 * the recovery code first (which opens a session) and only then setting the new password, and
 * reports both steps as one future.
 */
#include "data/account/backend_cloud_auth_service.h"

#include "data/account/backend_client.h"

#include "core/live/when_finished.h"

#include <QPromise>

namespace korvi::data {

BackendCloudAuthService::BackendCloudAuthService(BackendClient &client)
    : m_client(client)
{
}

bool BackendCloudAuthService::hasSession() const
{
    return m_client.hasSession();
}

std::optional<QString> BackendCloudAuthService::userId() const
{
    return m_client.userId();
}

std::optional<QString> BackendCloudAuthService::email() const
{
    return m_client.email();
}

std::shared_ptr<core::LiveSource<CloudAuthEvent>> BackendCloudAuthService::onAuthChange()
{
    return m_client.authChanges();
}

QString BackendCloudAuthService::phoneLoginDomain() const
{
    return m_client.config().phoneLoginDomain;
}

QFuture<void> BackendCloudAuthService::signIn(const QString &email, const QString &password)
{
    return m_client.signInWithPassword(email, password);
}

QFuture<void> BackendCloudAuthService::signUp(const QString &email, const QString &password)
{
    return m_client.signUp(email, password);
}

QFuture<void> BackendCloudAuthService::signOut()
{
    return m_client.signOut();
}

QFuture<void> BackendCloudAuthService::sendPasswordResetCode(const QString &email)
{
    return m_client.sendRecoveryCode(email);
}

QFuture<void> BackendCloudAuthService::confirmPasswordReset(const QString &email, const QString &newPassword,
                                                            const QString &code)
{
    // The promise is shared so that both nested callbacks can settle it after this method has
    // returned; it is started at once so the returned future reads as running.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // std::current_exception only holds the failure while a catch block is active, so fail must be
    // called from inside each catch below.
    auto fail = [promise] {
        promise->setException(std::current_exception());
        promise->finish();
    };
    BackendClient *client = &m_client;
    // If verification fails, updatePassword is never called, so a wrong or expired code cannot
    // change any password.
    core::whenFinished(client->verifyRecoveryCode(email, code), client,
                       [client, promise, newPassword, fail](QFuture<void> verified) {
                           try {
                               // waitForFinished returns at once on a finished future and rethrows
                               // its stored failure, which is how the failure reaches the catch.
                               verified.waitForFinished();
                           } catch (...) {
                               fail();
                               return;
                           }
                           core::whenFinished(client->updatePassword(newPassword), client,
                                              [promise, fail](QFuture<void> updated) {
                                                  try {
                                                      updated.waitForFinished();
                                                  } catch (...) {
                                                      fail();
                                                      return;
                                                  }
                                                  // The outer future succeeds only after both the
                                                  // verification and the password change succeeded.
                                                  promise->finish();
                                              });
                       });
    return promise->future();
}

} // namespace korvi::data
