/*
 * Calls the "map-columns" function over Qt networking. mapColumns checks for a token, builds the
 * request and posts the sample. On finish, mappingOf turns the HTTP status and body into a mapping
 * or one of the Ai exceptions, which is then set on the shared promise.
 */
#include "data/ai/supabase_ai_gateway.h"

#include "core/json/bounded_json.h"
#include "data/ai/ai_exceptions.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QUrl>

#include <memory>

namespace korvi::data {

namespace {

using core::importing::ImportMapping;
using Json = nlohmann::ordered_json;

// Builds {"sample": {sheet name: [[cell, ...], ...]}}; ordered_json keeps the sheet order, and a
// sheet name met twice keeps its last rows.
QByteArray requestBody(const ColumnSample &sample)
{
    Json sheets = Json::object();
    for (const auto &[name, rows] : sample) {
        Json grid = Json::array();
        for (const QStringList &row : rows) {
            Json cells = Json::array();
            for (const QString &cell : row)
                cells.push_back(cell.toStdString());
            grid.push_back(std::move(cells));
        }
        sheets[name.toStdString()] = std::move(grid);
    }
    // The replace handler substitutes invalid UTF-8 instead of letting dump throw.
    const std::string text = Json{{"sample", std::move(sheets)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

// The mapping of a finished reply, or the failure it stands for.
ImportMapping mappingOf(QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP status means no answer arrived, for example a failed connection or a timeout.
    if (!status.isValid())
        throw AiUnavailableException();
    const int code = status.toInt();
    if (code == 401 || code == 403)
        throw AiNotSignedInException();
    if (code == 429)
        throw AiQuotaExceededException();
    if (code < 200 || code > 299)
        throw AiUnavailableException();

    const QByteArray body = reply.readAll();
    // Matches any content type naming json in any case, for example "application/json;
    // charset=utf-8".
    const bool saysJson =
        reply.header(QNetworkRequest::ContentTypeHeader).toString().contains(QLatin1String("json"), Qt::CaseInsensitive);
    const std::optional<Json> json = saysJson ? core::parseBoundedJson(body) : std::nullopt;
    // A JSON answer that does not decode is a failure of the call; any other answer
    // that is not an object (a text, an array, nothing) is one the function should
    // not have given.
    if (saysJson && !json && !body.trimmed().isEmpty())
        throw AiUnavailableException();
    if (!json || !json->is_object())
        throw AiBadResponseException();
    try {
        return ImportMapping::fromJson(*json);
    } catch (const core::importing::MappingFormatError &) {
        throw AiBadResponseException(std::current_exception());
    }
}

} // namespace

// The network manager is a child of the gateway and is destroyed with it, together with its
// pending replies.
SupabaseAiGateway::SupabaseAiGateway(BackendConfig config, AccessToken accessToken, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_accessToken(std::move(accessToken))
    , m_network(new QNetworkAccessManager(this))
{
}

SupabaseAiGateway::~SupabaseAiGateway() = default;

QFuture<ImportMapping> SupabaseAiGateway::mapColumns(const ColumnSample &sample)
{
    auto promise = std::make_shared<QPromise<ImportMapping>>();
    promise->start();
    QFuture<ImportMapping> future = promise->future();

    // An unset callback counts as signed out, just like an empty token.
    const std::optional<QString> token = m_accessToken ? m_accessToken() : std::nullopt;
    if (!token || token->isEmpty()) {
        promise->setException(std::make_exception_ptr(AiNotSignedInException()));
        promise->finish();
        return future;
    }

    // Blanks and every trailing slash are removed, so an endpoint ending in "//" still joins the
    // path with a single slash.
    QString endpoint = m_config.endpoint.trimmed();
    while (endpoint.endsWith(QLatin1Char('/')))
        endpoint.chop(1);
    QNetworkRequest request(QUrl(endpoint + QStringLiteral("/functions/v1/map-columns")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("apikey", m_config.publicKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    // Qt aborts the transfer when no data moves for timeoutMs; the reply then has no status and
    // maps to AiUnavailableException.
    request.setTransferTimeout(timeoutMs);

    QNetworkReply *reply = m_network->post(request, requestBody(sample));
    // The promise lives with the connection: a reply that goes with the gateway before
    // it finishes leaves the future cancelled, never waiting.
    connect(reply, &QNetworkReply::finished, reply, [reply, promise] {
        // deleteLater defers deletion until control returns to the event loop, so the reply can
        // still be read below.
        reply->deleteLater();
        try {
            promise->addResult(mappingOf(*reply));
        } catch (...) {
            // Each exception from mappingOf reaches the caller unchanged.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

} // namespace korvi::data
