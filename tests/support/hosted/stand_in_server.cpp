/*
 * Turns each HTTP request into a StandInRequest and routes it by its first two path segments to
 * the REST, auth or storage routes. For table and procedure requests it first asks the test's
 * fault rule what to do. handleRequest parses the request and applies the fault. dispatch checks
 * the apikey header and, except for auth, turns the bearer token (or the public key) into claims
 * for RestRoutes or StorageRoutes. writeReply turns any StandInReply into the HTTP response, and
 * an exception while dispatching becomes a 500 carrying its message, so a failing route still
 * answers.
 */
#include "stand_in_server.h"

#include "request_transaction.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QLocale>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace korvi::test::hosted {

namespace {

// Errors raised by the gateway itself carry only a "message" field, unlike the PGRST301 and
// storage bodies built in dispatch.
StandInReply gatewayError(int status, const QString &message)
{
    return StandInReply::json(status, QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}));
}

// Methods other than the six listed all map to "OTHER".
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

// The content type comes from the reply's headers, the last matching one winning, and falls back
// to text/plain. The remaining headers are copied as given, so Content-Type is never sent twice.
void writeReply(const StandInReply &reply, QHttpServerResponder &&responder)
{
    QByteArray contentType;
    for (const auto &[name, value] : reply.headers) {
        if (name.compare("content-type", Qt::CaseInsensitive) == 0)
            contentType = value;
    }
    QHttpServerResponse response(contentType.isEmpty() ? QByteArray("text/plain") : contentType, reply.body,
                                 QHttpServerResponse::StatusCode(reply.status));
    for (const auto &[name, value] : reply.headers) {
        if (name.compare("content-type", Qt::CaseInsensitive) != 0)
            response.setHeader(name, value);
    }
    // The hosted service tells its time in every answer; devices compare their clocks to it.
    response.setHeader(QByteArrayLiteral("Date"),
                       QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1());
    response.write(std::move(responder));
}

} // namespace

StandInServer::StandInServer(const StandInSettings &settings, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_settings(settings)
    , m_connection(settings.connectionString)
    , m_rest(m_connection)
    , m_auth(m_connection, settings.mailFolder)
    , m_storage(m_connection)
{
}

StandInServer::~StandInServer() = default;

// Every branch returns true, including the hang branches where nothing is ever written.
bool StandInServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    StandInRequest parsed;
    parsed.method = methodName(request.method());
    parsed.headers = request.headers();
    parsed.body = request.body();
    parsed.query = request.query().queryItems(QUrl::FullyDecoded);
    QStringList segments;
    // The path is split while still percent-encoded and each segment is decoded afterwards, so an
    // encoded "/" stays inside one segment: "/storage/v1/object/b/a%2Fb" gives storage, v1,
    // object, b and "a/b".
    for (const QString &segment : request.url().path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts))
        segments << QUrl::fromPercentEncoding(segment.toUtf8());

    StandInReply reply;
    // Fewer than two segments give an empty service, which dispatch answers with 404.
    const QString service = segments.size() >= 2 ? segments[0] + u'/' + segments[1] : QString();
    parsed.path = segments.mid(2);
    // Only rest/v1 requests consult the fault rule, and only when the settings hold one; auth and
    // storage always run normally.
    const StandInFault fault = service == QStringLiteral("rest/v1") && m_settings.faults
                                   ? m_settings.faults->decide(parsed.method, parsed.path)
                                   : StandInFault::none;
    // Checked before dispatch, so nothing reaches the database.
    if (fault == StandInFault::hangBeforeCommit)
        return true; // the socket stays open and silent until the client gives up
    if (fault == StandInFault::failBeforeCommit) {
        writeReply(gatewayError(500, QStringLiteral("upstream connect error")), makeResponder(request, socket));
        return true;
    }
    // dispatch runs even for the after-commit faults, so the write is committed before the answer
    // is dropped or replaced.
    try {
        reply = dispatch(parsed, service);
    } catch (const std::exception &error) {
        reply = gatewayError(500, QString::fromUtf8(error.what()));
    }
    if (fault == StandInFault::hangAfterCommit)
        return true;
    if (fault == StandInFault::failAfterCommit)
        reply = gatewayError(500, QStringLiteral("upstream connection reset after the write"));
    writeReply(reply, makeResponder(request, socket));
    return true;
}

void StandInServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    writeReply(gatewayError(404, QStringLiteral("no Route matched with those values")), makeResponder(request, socket));
}

StandInReply StandInServer::dispatch(const StandInRequest &request, const QString &service)
{
    const bool rest = service == QStringLiteral("rest/v1");
    const bool auth = service == QStringLiteral("auth/v1");
    const bool storage = service == QStringLiteral("storage/v1");
    if (!rest && !auth && !storage)
        return gatewayError(404, QStringLiteral("no Route matched with those values"));

    // The gateway in front of the hosted service lets no request through without the
    // deployment's public key.
    const QByteArray apiKey = request.header("apikey");
    // A missing header and a wrong key both answer 401, with different messages.
    if (apiKey.isEmpty())
        return gatewayError(401, QStringLiteral("No API key found in request"));
    if (apiKey != m_settings.anonKey.toUtf8())
        return gatewayError(401, QStringLiteral("Invalid API key"));

    // Auth routes get no claims; the public key check is all they pass through here.
    if (auth)
        return m_auth.handle(request);

    // Without a session the public key itself is the token, of the role anon.
    const QByteArray token = request.bearer().isEmpty() ? apiKey : request.bearer();
    QByteArray claims;
    try {
        claims = RequestTransaction::verifiedClaims(m_connection, token);
    } catch (const PgError &error) {
        // A PgError from verifying the token takes each service's own error shape. REST gets 401
        // with code PGRST301. Storage gets HTTP 400 with statusCode "403" as text.
        if (rest)
            return StandInReply::json(401, QJsonDocument(QJsonObject{{QStringLiteral("code"), QStringLiteral("PGRST301")},
                                                                     {QStringLiteral("message"), error.message},
                                                                     {QStringLiteral("details"), QJsonValue()},
                                                                     {QStringLiteral("hint"), QJsonValue()}}));
        return StandInReply::json(400, QJsonDocument(QJsonObject{{QStringLiteral("statusCode"), QStringLiteral("403")},
                                                                 {QStringLiteral("error"), QStringLiteral("Unauthorized")},
                                                                 {QStringLiteral("message"), error.message}}));
    }
    return rest ? m_rest.handle(request, claims) : m_storage.handle(request, claims);
}

} // namespace korvi::test::hosted
