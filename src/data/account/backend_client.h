#pragma once

#include "core/live/live_source.h"
#include "data/account/backend_config.h"
#include "data/account/backend_session.h"
#include "data/account/cloud_auth_event.h"
#include "data/account/session_file.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrlQuery>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace korvi::data {

// An answer of the backend to a request made with BackendClient::send: any HTTP status.
struct BackendReply
{
    int status = 0;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers; // names in lower case
};

// The client of the hosted backend: exists only when the backend is configured; the cloud
// services are built over it. Every request carries the deployment's public key and, while
// a session is open, the session's access token. The session is kept in a SessionFile
// across restarts and refreshed before its access token ends: by a timer, and before any
// request that finds it about to end. authChanges() reports the start (with or without a
// stored session), sign-in, refresh, user update and sign-out.
//
// Requests never block: each operation returns a future that finishes on the client's
// thread, which is the only thread the client is used from. Failures: CloudAuthError for a
// refusal of the authentication, BackendNetworkError when no answer came, NotSignedInError
// for an operation that needs a session while there is none. No token, password or
// recovery code is ever logged or put into an error.
class BackendClient : public QObject
{
    Q_OBJECT

public:
    // Throws BackendSettingsError for an endpoint that is not https (or http to this
    // computer). Reads the stored session of `sessionFile` (none when it is empty) at once;
    // an access token that has ended or is about to end is refreshed in the background.
    explicit BackendClient(BackendConfig config, QString sessionFile = SessionFile::defaultPath(),
                           QObject *parent = nullptr);
    ~BackendClient() override;

    const BackendConfig &config() const { return m_config; }

    // How long a request may go without any byte of its answer before it fails with
    // BackendNetworkError (30 s unless set).
    void setRequestTimeout(int milliseconds) { m_requestTimeoutMs = milliseconds; }

    bool hasSession() const { return m_session.has_value(); }
    // The signed-in user's id and e-mail; none without a session (or without an address).
    std::optional<QString> userId() const;
    std::optional<QString> email() const;
    // The authentication events; a new holder first sees the latest one.
    std::shared_ptr<core::LiveSource<CloudAuthEvent>> authChanges() const;

    // Creates a password account. The session it opens, when the deployment confirms the
    // address at once, replaces the current one; without it the call still succeeds.
    QFuture<void> signUp(const QString &email, const QString &password);
    // Password sign-in; the session replaces the current one.
    QFuture<void> signInWithPassword(const QString &email, const QString &password);
    // Forgets the session on this device at once, then ends it at the backend; the future
    // fails when the backend could not be told (the device is signed out anyway).
    QFuture<void> signOut();
    // Asks the backend to e-mail a recovery code to the address.
    QFuture<void> sendRecoveryCode(const QString &email);
    // Verifies a recovery code of the address; it opens a session.
    QFuture<void> verifyRecoveryCode(const QString &email, const QString &code);
    // Sets the signed-in user's password.
    QFuture<void> updatePassword(const QString &password);
    // Trades the refresh token for a new session now. A refusal ends the session.
    QFuture<void> refreshSession();

    // A request below the endpoint ("/rest/v1/shops"), with the public key and the
    // session's token (the public key alone without a session). Any HTTP status is an
    // answer; the future fails only when none came, or when the session had ended and
    // could not be refreshed.
    QFuture<BackendReply> send(const QByteArray &method, const QString &path, const QUrlQuery &query = {},
                               const QByteArray &body = {}, const QHash<QByteArray, QByteArray> &headers = {});

private:
    class Events;
    struct Answer;
    using AnswerHandler = std::function<void(const Answer &)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    void transmit(const QByteArray &method, const QString &path, const QUrlQuery &query, const QByteArray &body,
                  const QHash<QByteArray, QByteArray> &headers, const QString &bearer, AnswerHandler done);
    void authCall(const QByteArray &method, const QString &endpoint, const QUrlQuery &query, const QByteArray &body,
                  const QString &bearer, AnswerHandler done);
    QFuture<void> openSession(const QString &endpoint, const QUrlQuery &query, const QByteArray &body,
                              bool sessionRequired);
    void refreshThen(ErrorHandler done);
    void whenFresh(ErrorHandler done);
    void adopt(BackendSession session, CloudAuthEvent event);
    void forget();
    void scheduleRefresh();
    void onRefreshTimer();

    BackendConfig m_config;
    SessionFile m_file;
    QNetworkAccessManager *m_network;
    std::shared_ptr<Events> m_events;
    std::optional<BackendSession> m_session;
    // Changes whenever the session is replaced or forgotten, so that an answer about an
    // earlier session (a refresh under way during a sign-out) is dropped.
    quint64 m_generation = 0;
    std::vector<ErrorHandler> m_refreshWaiters;
    QTimer m_refreshTimer;
    bool m_closing = false;
    int m_requestTimeoutMs = 30'000;
};

} // namespace korvi::data
