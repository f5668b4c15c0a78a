/*
 * Serves the password sign-in endpoints by matching each request's joined path and method to a SQL
 * function of the standin schema on the shared connection, and answering with that function's JSON
 * text. handle() wraps route(): route() and its helpers throw AuthError for faulty requests, and
 * handle() turns those and database errors into JSON error replies. Endpoints that need a Bearer
 * token first verify it through RequestTransaction and require the authenticated role. A recovery
 * code from the database is written to a file per address in the mail folder.
 */
#include "auth_routes.h"

#include "request_transaction.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace korvi::test::hosted {

namespace {

struct AuthError
{
    int status;
    QString code;
    QString message;
};

StandInReply errorReply(int status, const QString &code, const QString &message)
{
    // The body repeats the HTTP status under "code", beside the short error code and the message
    // text.
    return StandInReply::json(status, QJsonDocument(QJsonObject{{QStringLiteral("code"), status},
                                                                {QStringLiteral("error_code"), code},
                                                                {QStringLiteral("msg"), message}}));
}

QJsonObject bodyObject(const StandInRequest &request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    // An empty body, invalid JSON or a JSON array is not an object, so each ends in a 400
    // "bad_json".
    if (!document.isObject())
        throw AuthError{400, QStringLiteral("bad_json"), QStringLiteral("Could not parse request body as JSON")};
    return document.object();
}

std::optional<QByteArray> text(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // A missing key or a non-string value gives nullopt, which callers pass on as a SQL null.
    if (!value.isString())
        return std::nullopt;
    return value.toString().toUtf8();
}

} // namespace

AuthRoutes::AuthRoutes(PgConnection &connection, QString mailFolder)
    : m_connection(connection)
    , m_mailFolder(std::move(mailFolder))
{
}

QString AuthRoutes::mailFile(const QString &mailFolder, const QString &email)
{
    QString name = email.trimmed().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9@._+-]")), QStringLiteral("_"));
    return QDir(mailFolder).filePath(name + QStringLiteral(".txt"));
}

StandInReply AuthRoutes::handle(const StandInRequest &request)
{
    try {
        return route(request);
    } catch (const AuthError &error) {
        return errorReply(error.status, error.code, error.message);
    } catch (const PgError &error) {
        // A database error whose SQLSTATE starts with "GT" carries its own HTTP status in the rest
        // of the state, so "GT422" answers 422, with the error's detail as error_code.
        if (error.sqlState.startsWith("GT"))
            return errorReply(error.sqlState.mid(2).toInt(), error.detail, error.message);
        // SQLSTATE class 28 is PostgreSQL's invalid-authorization class and answers 403 "bad_jwt";
        // any other database error answers 500.
        if (error.sqlState.startsWith("28"))
            return errorReply(403, QStringLiteral("bad_jwt"), error.message);
        return errorReply(500, QStringLiteral("unexpected_failure"), error.message);
    }
}

QByteArray AuthRoutes::callFunction(const QString &sql, const QList<std::optional<QByteArray>> &params)
{
    // A SQL null result is sent as the JSON literal null rather than an empty body.
    return m_connection.value(sql, params).value_or(QByteArray("null"));
}

QByteArray AuthRoutes::userClaims(const StandInRequest &request)
{
    const QByteArray token = request.bearer();
    if (token.isEmpty())
        throw AuthError{401, QStringLiteral("no_authorization"), QStringLiteral("This endpoint requires a Bearer token")};
    // verifiedClaims checks the token on this connection; the claims' role must then be
    // "authenticated", so a verified token of any other role is refused with 403.
    const QByteArray claims = RequestTransaction::verifiedClaims(m_connection, token);
    if (RequestTransaction::roleOf(claims) != "authenticated")
        throw AuthError{403, QStringLiteral("bad_jwt"), QStringLiteral("invalid claim: missing sub claim")};
    return claims;
}

StandInReply AuthRoutes::route(const StandInRequest &request)
{
    // Segments are joined with '/', so ["token"] gives "token"; each branch also checks the
    // method, and anything unmatched reaches the 404 at the end.
    const QString endpoint = request.path.join(u'/');
    if (endpoint == QStringLiteral("signup") && request.method == "POST") {
        const QJsonObject body = bodyObject(request);
        return StandInReply::json(200, callFunction(QStringLiteral("select standin.sign_up($1, $2)::text"),
                                                    {text(body, QStringLiteral("email")),
                                                     text(body, QStringLiteral("password"))}));
    }
    if (endpoint == QStringLiteral("token") && request.method == "POST") {
        const QJsonObject body = bodyObject(request);
        // The grant type is read from the query string, not the body; an absent or unknown grant
        // answers 400.
        const QString grant = request.queryValue(QStringLiteral("grant_type"));
        if (grant == QStringLiteral("password"))
            return StandInReply::json(200, callFunction(QStringLiteral("select standin.sign_in($1, $2)::text"),
                                                        {text(body, QStringLiteral("email")),
                                                         text(body, QStringLiteral("password"))}));
        if (grant == QStringLiteral("refresh_token"))
            return StandInReply::json(200, callFunction(QStringLiteral("select standin.refresh($1)::text"),
                                                        {text(body, QStringLiteral("refresh_token"))}));
        throw AuthError{400, QStringLiteral("unsupported_grant_type"),
                        QStringLiteral("unsupported_grant_type")};
    }
    if (endpoint == QStringLiteral("logout") && request.method == "POST") {
        const QByteArray claims = userClaims(request);
        const QString scope = request.queryValue(QStringLiteral("scope"));
        m_connection.exec(QStringLiteral("select standin.sign_out($1::jsonb, $2)"),
                          {claims, scope.isEmpty() ? std::nullopt : std::optional<QByteArray>(scope.toUtf8())});
        return {204, {}, {}};
    }
    if (endpoint == QStringLiteral("recover") && request.method == "POST") {
        const QJsonObject body = bodyObject(request);
        const std::optional<QByteArray> email = text(body, QStringLiteral("email"));
        const std::optional<QByteArray> code =
            m_connection.value(QStringLiteral("select standin.send_recovery($1)"), {email});
        // A code is written only when send_recovery returns one; either way the client gets {}
        // with status 200.
        if (code) {
            QDir().mkpath(m_mailFolder);
            QFile mail(mailFile(m_mailFolder, QString::fromUtf8(*email)));
            // Truncating keeps only the latest code in the file; a failed open or a short write
            // answers 500.
            if (!mail.open(QIODevice::WriteOnly | QIODevice::Truncate) || mail.write(*code) != code->size())
                throw AuthError{500, QStringLiteral("unexpected_failure"), QStringLiteral("Error sending recovery email")};
        }
        return StandInReply::json(200, QByteArray("{}"));
    }
    if (endpoint == QStringLiteral("verify") && request.method == "POST") {
        const QJsonObject body = bodyObject(request);
        if (body.value(QStringLiteral("type")).toString() != QStringLiteral("recovery"))
            throw AuthError{400, QStringLiteral("validation_failed"), QStringLiteral("Unsupported verification type")};
        return StandInReply::json(200, callFunction(QStringLiteral("select standin.verify_recovery($1, $2)::text"),
                                                    {text(body, QStringLiteral("email")),
                                                     text(body, QStringLiteral("token"))}));
    }
    if (endpoint == QStringLiteral("user") && request.method == "PUT") {
        const QByteArray claims = userClaims(request);
        const QJsonObject body = bodyObject(request);
        return StandInReply::json(200, callFunction(QStringLiteral("select standin.update_user($1::jsonb, $2::jsonb)::text"),
                                                    {claims, QJsonDocument(body).toJson(QJsonDocument::Compact)}));
    }
    throw AuthError{404, QStringLiteral("not_found"), QStringLiteral("Not Found")};
}

} // namespace korvi::test::hosted
