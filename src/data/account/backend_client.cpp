/*
 * Client for an HTTP authentication backend that holds at most one session (access token, refresh
 * token, expiry, user) loaded from a session file. Authentication calls and plain requests go out
 * through transmit; whenFresh refreshes the access token before a request when it is within its
 * margin of expiry, and refreshThen makes concurrent callers share one refresh. adopt and forget
 * bump m_generation, so answers to calls started under an older session change nothing. Session
 * changes are published as CloudAuthEvent values, and each public call returns a QFuture whose
 * promise is settled in a reply callback.
 */
#include "data/account/backend_client.h"

#include "core/json/bounded_json.h"
#include "data/account/backend_network_error.h"
#include "data/account/backend_settings.h"
#include "data/account/cloud_auth_error.h"
#include "data/account/not_signed_in.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <algorithm>
#include <climits>

namespace korvi::data {

namespace {

Q_LOGGING_CATEGORY(backendClientLog, "korvi.backend")

using Json = nlohmann::ordered_json;

// After a refresh that found no network, the next try.
constexpr int kRefreshRetryMs = 15'000;
// The longest lifetime taken from an answer; anything longer is read as this.
constexpr qint64 kMaxLifetimeSeconds = 366LL * 24 * 3600;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// How long before its end an access token is refreshed: a quarter of its lifetime, at
// most a minute, so that a request never leaves with a token that ends on the way.
qint64 refreshMarginMs(const BackendSession &session)
{
    // A lifetime of 3600 s gives 900000 ms, capped to 60000; a lifetime of 120 s gives 30000 ms; a
    // lifetime of 0 gives 0.
    return std::min<qint64>(60'000, session.lifetimeSeconds * 1000 / 4);
}

QByteArray jsonBody(const Json &json)
{
    const std::string text = json.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<QString> textIn(const Json &json, const char *key)
{
    // None for a non-object, an absent key or a non-string value, so a numeric id counts as
    // missing.
    if (!json.is_object())
        return std::nullopt;
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

std::optional<QString> emailOf(const Json &user)
{
    std::optional<QString> email = textIn(user, "email");
    // An empty address counts as no address.
    if (!email || email->isEmpty())
        return std::nullopt;
    return email;
}

// The session that an authentication answer opens, or none when it holds none (a
// sign-up waiting for the address to be confirmed answers with the user alone).
std::optional<BackendSession> sessionOf(const Json &answer)
{
    const std::optional<QString> access = textIn(answer, "access_token");
    const std::optional<QString> refresh = textIn(answer, "refresh_token");
    if (!access || access->isEmpty() || !refresh || refresh->isEmpty())
        return std::nullopt;
    const auto user = answer.find("user");
    if (user == answer.end() || !user->is_object())
        return std::nullopt;
    const std::optional<QString> id = textIn(*user, "id");
    if (!id || id->isEmpty())
        return std::nullopt;
    // An answer without a numeric expires_in gets 3600 s; fractions are truncated and a negative
    // value clamps to 0, which makes the token due for refresh at once.
    qint64 lifetime = 3600;
    const auto expiresIn = answer.find("expires_in");
    if (expiresIn != answer.end() && expiresIn->is_number())
        lifetime = std::clamp<qint64>(qint64(expiresIn->get<double>()), 0, kMaxLifetimeSeconds);
    return BackendSession{*access, *refresh, nowMs() + lifetime * 1000, lifetime, *id, emailOf(*user)};
}

// The refusal of an authentication answer: its code and message as the backend gave
// them ({"error_code", "msg"}, or the older {"error", "error_description"}).
CloudAuthError refusalOf(int status, const QByteArray &body)
{
    // An unreadable body gives a null document, so every lookup misses and the refusal becomes
    // code "http_400" and message "HTTP 400" for a 400.
    const Json json = core::parseBoundedJson(body).value_or(Json());
    QString code = textIn(json, "error_code").value_or(textIn(json, "error").value_or(QString()));
    if (code.isEmpty())
        code = textIn(json, "code").value_or(QStringLiteral("http_%1").arg(status));
    QString message;
    // The first non-empty text in this order wins, e.g.
    // {"error":"invalid_grant","error_description":"bad"} gives message "bad" with code
    // "invalid_grant".
    for (const char *key : {"msg", "message", "error_description", "error"}) {
        if (message.isEmpty())
            message = textIn(json, key).value_or(QString());
    }
    if (message.isEmpty())
        message = QStringLiteral("HTTP %1").arg(status);
    return CloudAuthError(message, code, status);
}

// A refusal that says the session itself is no longer good, as opposed to a server in
// trouble or too many requests, after which the session is kept and tried again.
bool endsTheSession(const CloudAuthError &error)
{
    // 401 or 403 end the session; 408, 429 and every 5xx keep it.
    return error.status() >= 400 && error.status() < 500 && error.status() != 408 && error.status() != 429;
}

template<class T>
std::shared_ptr<QPromise<T>> startedPromise()
{
    // Started at once and shared, because the reply callbacks that settle it outlive this call.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

void settle(QPromise<void> &promise, std::exception_ptr error)
{
    // The exception is set before finish, as a finished promise takes no more results.
    if (error)
        promise.setException(std::move(error));
    promise.finish();
}

} // namespace

class BackendClient::Events final : public core::LiveSource<CloudAuthEvent>
{
public:
    void post(CloudAuthEvent event) { publishValue(event); }
};

struct BackendClient::Answer
{
    // Only status 0 means no HTTP answer; an error status still fills body and headers.
    int status = 0; // 0: no answer came
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;
    QString networkError;

    // The body of a successful authentication answer; throws what a failed one means.
    Json json() const
    {
        // Order of checks: no answer throws a network error, a non-2xx status throws the parsed
        // refusal, then the body is read.
        if (status == 0)
            throw BackendNetworkError(networkError);
        if (status < 200 || status >= 300)
            throw refusalOf(status, body);
        // An empty 2xx body, as a logout may give, reads as an empty object instead of failing.
        if (body.trimmed().isEmpty())
            return Json::object();
        std::optional<Json> parsed = core::parseBoundedJson(body);
        if (!parsed)
            throw std::runtime_error("the backend's answer cannot be read");
        return std::move(*parsed);
    }
};

BackendClient::BackendClient(BackendConfig config, QString sessionFile, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_file(std::move(sessionFile))
    , m_network(new QNetworkAccessManager(this))
    , m_events(std::make_shared<Events>())
{
    m_config.endpoint = checkedBackendEndpoint(m_config.endpoint);
    m_config.publicKey = m_config.publicKey.trimmed();
    if (m_config.publicKey.isEmpty())
        throw BackendSettingsError("the backend's public key is not set");
    // Single-shot: scheduleRefresh re-arms it after each adopted session.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &BackendClient::onRefreshTimer);
    m_session = m_file.read();
    // InitialSession is posted whether or not the file held a session.
    m_events->post(CloudAuthEvent::InitialSession);
    scheduleRefresh();
}

BackendClient::~BackendClient()
{
    // Requests still under way fail now (their futures with a network error) rather than
    // being dropped with the network manager; nothing new starts meanwhile.
    m_closing = true;
    // m_closing is set first so that handlers run by the aborts below adopt nothing and start no
    // new call.
    m_refreshTimer.stop();
    const QList<QNetworkReply *> replies = m_network->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->abort();
}

std::optional<QString> BackendClient::userId() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->userId;
}

std::optional<QString> BackendClient::email() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->email;
}

std::shared_ptr<core::LiveSource<CloudAuthEvent>> BackendClient::authChanges() const
{
    return m_events;
}

// ---- Authentication ---------------------------------------------------------------

QFuture<void> BackendClient::signUp(const QString &email, const QString &password)
{
    // Not session-required: a sign-up awaiting confirmation answers without tokens and still
    // succeeds.
    return openSession(QStringLiteral("signup"), {},
                       jsonBody({{"email", email.toStdString()}, {"password", password.toStdString()}}), false);
}

QFuture<void> BackendClient::signInWithPassword(const QString &email, const QString &password)
{
    return openSession(QStringLiteral("token"), QUrlQuery({{QStringLiteral("grant_type"), QStringLiteral("password")}}),
                       jsonBody({{"email", email.toStdString()}, {"password", password.toStdString()}}), true);
}

QFuture<void> BackendClient::verifyRecoveryCode(const QString &email, const QString &code)
{
    return openSession(
        QStringLiteral("verify"), {},
        jsonBody({{"type", "recovery"}, {"email", email.toStdString()}, {"token", code.toStdString()}}), true);
}

QFuture<void> BackendClient::sendRecoveryCode(const QString &email)
{
    auto promise = startedPromise<void>();
    // Needs no session: the public key is the bearer, and only success or failure of the answer
    // matters.
    authCall("POST", QStringLiteral("recover"), {}, jsonBody({{"email", email.toStdString()}}), m_config.publicKey,
             [promise](const Answer &answer) {
                 std::exception_ptr error;
                 try {
                     answer.json();
                 } catch (...) {
                     error = std::current_exception();
                 }
                 settle(*promise, error);
             });
    return promise->future();
}

QFuture<void> BackendClient::updatePassword(const QString &password)
{
    if (!m_session)
        return notSignedIn<void>();
    auto promise = startedPromise<void>();
    const QByteArray body = jsonBody({{"password", password.toStdString()}});
    whenFresh([this, promise, body](std::exception_ptr fresh) {
        // The session is checked again because the refresh may have forgotten it.
        if (fresh || !m_session) {
            settle(*promise, fresh ? fresh : std::make_exception_ptr(NotSignedInError()));
            return;
        }
        // Captured so that an answer arriving after a sign-out or another sign-in does not rewrite
        // that other session.
        const quint64 generation = m_generation;
        authCall("PUT", QStringLiteral("user"), {}, body, m_session->accessToken,
                 [this, promise, generation](const Answer &answer) {
                     std::exception_ptr error;
                     try {
                         const Json user = answer.json();
                         if (generation == m_generation && m_session) {
                             BackendSession updated = *m_session;
                             // Same tokens, new address; adopt stores it and posts UserUpdated.
                             updated.email = emailOf(user);
                             adopt(std::move(updated), CloudAuthEvent::UserUpdated);
                         }
                     } catch (...) {
                         error = std::current_exception();
                     }
                     settle(*promise, error);
                 });
    });
    return promise->future();
}

QFuture<void> BackendClient::signOut()
{
    if (!m_session)
        return doneAtOnce();
    // The session is copied before forget, which clears it, stops the timer, removes the file and
    // posts SignedOut before the backend is told.
    const BackendSession ended = *m_session;
    forget();

    auto promise = startedPromise<void>();
    // Only this device's session ends: the owner's other devices stay signed in.
    auto logout = [this, promise](const QString &accessToken) {
        authCall("POST", QStringLiteral("logout"), QUrlQuery({{QStringLiteral("scope"), QStringLiteral("local")}}), {},
                 accessToken, [promise](const Answer &answer) {
                     std::exception_ptr error;
                     try {
                         answer.json();
                     } catch (const CloudAuthError &refusal) {
                         // A session the backend no longer knows is ended already.
                         if (!endsTheSession(refusal))
                             error = std::current_exception();
                     } catch (...) {
                         error = std::current_exception();
                     }
                     settle(*promise, error);
                 });
    };
    // Five seconds of slack so the token does not expire on its way to the backend.
    if (nowMs() + 5'000 < ended.expiresAtMs) {
        logout(ended.accessToken);
        return promise->future();
    }
    // An ended access token cannot name the session: trade the refresh token for one
    // that can, only to end it.
    authCall("POST", QStringLiteral("token"),
             QUrlQuery({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")}}),
             jsonBody({{"refresh_token", ended.refreshToken.toStdString()}}), m_config.publicKey,
             [promise, logout](const Answer &answer) {
                 try {
                     // The refreshed session is never adopted; it only serves to name the session
                     // to end.
                     const std::optional<BackendSession> last = sessionOf(answer.json());
                     if (last)
                         logout(last->accessToken);
                     else
                         settle(*promise, {});
                 } catch (const CloudAuthError &) {
                     // Any refusal of the refresh means there is nothing left to end, so the
                     // sign-out succeeds.
                     settle(*promise, {}); // the session had ended already
                 } catch (...) {
                     settle(*promise, std::current_exception());
                 }
             });
    return promise->future();
}

QFuture<void> BackendClient::refreshSession()
{
    auto promise = startedPromise<void>();
    refreshThen([promise](std::exception_ptr error) { settle(*promise, std::move(error)); });
    return promise->future();
}

// ---- Requests ---------------------------------------------------------------------

QFuture<BackendReply> BackendClient::send(const QByteArray &method, const QString &path, const QUrlQuery &query,
                                          const QByteArray &body, const QHash<QByteArray, QByteArray> &headers)
{
    auto promise = startedPromise<BackendReply>();
    whenFresh([this, promise, method, path, query, body, headers](std::exception_ptr fresh) {
        if (fresh) {
            promise->setException(fresh);
            promise->finish();
            return;
        }
        // Without a session the request goes out with the public key as bearer.
        const QString bearer = m_session ? m_session->accessToken : m_config.publicKey;
        transmit(method, path, query, body, headers, bearer, [promise](const Answer &answer) {
            // Any HTTP status, error statuses included, is a result; only a missing answer is an
            // exception.
            if (answer.status == 0)
                promise->setException(std::make_exception_ptr(BackendNetworkError(answer.networkError)));
            else
                promise->addResult(BackendReply{answer.status, answer.body, answer.headers});
            promise->finish();
        });
    });
    return promise->future();
}

void BackendClient::transmit(const QByteArray &method, const QString &path, const QUrlQuery &query,
                             const QByteArray &body, const QHash<QByteArray, QByteArray> &headers,
                             const QString &bearer, AnswerHandler done)
{
    // While closing, the handler runs at once with a network error and nothing is sent.
    if (m_closing) {
        Answer closed;
        closed.networkError = QStringLiteral("the client is closing");
        done(closed);
        return;
    }
    // The path is appended to the endpoint as text, so it must begin with "/".
    QUrl url(m_config.endpoint + path);
    if (!query.isEmpty())
        url.setQuery(query);
    QNetworkRequest request(url);
    // The token must never follow a redirection to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_requestTimeoutMs);
    request.setRawHeader("apikey", m_config.publicKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    request.setRawHeader("Accept", "application/json");
    if (!body.isEmpty())
        request.setRawHeader("Content-Type", "application/json");
    // Caller headers come last and replace any default of the same name.
    for (auto header = headers.begin(); header != headers.end(); ++header)
        request.setRawHeader(header.key(), header.value());

    QNetworkReply *reply =
        method == "GET" ? m_network->get(request) : m_network->sendCustomRequest(request, method, body);
    // The reply is deleted later, after this handler has read it.
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        Answer answer;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The status attribute is set whenever an HTTP answer came; it is missing on failures such
        // as a timeout, an unreachable host or an abort.
        if (status.isValid()) {
            answer.status = status.toInt();
            answer.body = reply->readAll();
            for (const auto &[name, value] : reply->rawHeaderPairs())
                answer.headers.insert(name.toLower(), value);
        } else {
            answer.networkError = reply->errorString();
        }
        done(answer);
    });
}

void BackendClient::authCall(const QByteArray &method, const QString &endpoint, const QUrlQuery &query,
                             const QByteArray &body, const QString &bearer, AnswerHandler done)
{
    transmit(method, QStringLiteral("/auth/v1/") + endpoint, query, body, {}, bearer, std::move(done));
}

QFuture<void> BackendClient::openSession(const QString &endpoint, const QUrlQuery &query, const QByteArray &body,
                                         bool sessionRequired)
{
    auto promise = startedPromise<void>();
    authCall("POST", endpoint, query, body, m_config.publicKey, [this, promise, sessionRequired](const Answer &answer) {
        std::exception_ptr error;
        try {
            // A session in the answer is adopted and posts SignedIn; with none, only a sign-up
            // succeeds.
            std::optional<BackendSession> session = sessionOf(answer.json());
            if (session)
                adopt(std::move(*session), CloudAuthEvent::SignedIn);
            else if (sessionRequired)
                throw std::runtime_error("the backend's answer holds no session");
        } catch (...) {
            error = std::current_exception();
        }
        settle(*promise, error);
    });
    return promise->future();
}

// ---- The session ------------------------------------------------------------------

void BackendClient::refreshThen(ErrorHandler done)
{
    if (!m_session) {
        done(std::make_exception_ptr(NotSignedInError()));
        return;
    }
    // A refresh token serves once: callers that come while one is under way wait for it.
    m_refreshWaiters.push_back(std::move(done));
    // Only the first waiter sends the refresh; later ones just wait for its answer.
    if (m_refreshWaiters.size() > 1)
        return;
    const quint64 generation = m_generation;
    authCall("POST", QStringLiteral("token"),
             QUrlQuery({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")}}),
             jsonBody({{"refresh_token", m_session->refreshToken.toStdString()}}), m_config.publicKey,
             [this, generation](const Answer &answer) {
                 std::exception_ptr error;
                 // Not current when the session changed or the client is closing: the answer is
                 // then not adopted and schedules nothing, but waiters still get its error.
                 const bool current = generation == m_generation && !m_closing;
                 try {
                     std::optional<BackendSession> session = sessionOf(answer.json());
                     if (!session)
                         throw std::runtime_error("the backend's answer holds no session");
                     if (current)
                         adopt(std::move(*session), CloudAuthEvent::TokenRefreshed);
                 } catch (const CloudAuthError &refusal) {
                     error = std::current_exception();
                     // A refusal that ends the session signs out; any other failure retries in 15
                     // s.
                     if (current && endsTheSession(refusal))
                         forget();
                     else if (current)
                         m_refreshTimer.start(kRefreshRetryMs);
                 } catch (...) {
                     error = std::current_exception();
                     if (current)
                         m_refreshTimer.start(kRefreshRetryMs);
                 }
                 // The list is emptied before the waiters run, so a waiter that asks for a refresh
                 // starts a new call.
                 for (const ErrorHandler &waiter : std::exchange(m_refreshWaiters, {}))
                     waiter(error);
             });
}

void BackendClient::whenFresh(ErrorHandler done)
{
    // With no session, or a token outside its refresh margin, the caller goes on at once without
    // refreshing.
    if (!m_session || nowMs() < m_session->expiresAtMs - refreshMarginMs(*m_session)) {
        done({});
        return;
    }
    refreshThen([this, done = std::move(done)](std::exception_ptr error) {
        // A refresh that failed while the token still works costs nothing yet.
        if (!error || (m_session && nowMs() < m_session->expiresAtMs))
            done({});
        else if (!m_session)
            done(std::make_exception_ptr(NotSignedInError()));
        else
            done(error);
    });
}

void BackendClient::adopt(BackendSession session, CloudAuthEvent event)
{
    // Bumping the generation makes answers to calls started before this point stale.
    ++m_generation;
    m_session = std::move(session);
    // A failed write is only logged: the session is kept in memory and still used.
    if (!m_file.write(*m_session))
        qCWarning(backendClientLog) << "the cloud session could not be stored; it lasts until the program ends";
    scheduleRefresh();
    m_events->post(event);
}

void BackendClient::forget()
{
    ++m_generation;
    m_session.reset();
    m_refreshTimer.stop();
    if (!m_file.remove())
        qCWarning(backendClientLog) << "the stored cloud session could not be removed";
    m_events->post(CloudAuthEvent::SignedOut);
}

void BackendClient::scheduleRefresh()
{
    if (!m_session || m_closing) {
        m_refreshTimer.stop();
        return;
    }
    // Lifetime 3600 s gives a delay of 3540 s; a session already past its margin gives 0 and
    // refreshes at once.
    const qint64 delay = m_session->expiresAtMs - refreshMarginMs(*m_session) - nowMs();
    m_refreshTimer.start(int(std::clamp<qint64>(delay, 0, INT_MAX)));
}

void BackendClient::onRefreshTimer()
{
    // Failures are ignored here because refreshThen itself re-arms the timer or signs out.
    refreshThen([](std::exception_ptr) {});
}

} // namespace korvi::data
