/*
 * Sends blocking HTTP requests for tests. Both get and post pass through send. send builds the URL
 * from the stored base URL and attaches the key, the optional bearer token and any extra headers.
 * It then runs a local event loop until the reply finishes or 30 seconds pass. The reply's status,
 * body and lower-cased header names are copied into a HostedReply, whose json() parses the body
 * only when asked.
 */
#include "hosted_client.h"

#include <QBuffer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>

namespace korvi::test::hosted {

QJsonValue HostedReply::json() const
{
    // An empty or unparsable body gives a null document, which is neither an array nor an object,
    // so the result is Undefined rather than an error.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return QJsonValue(QJsonValue::Undefined);
}

HostedClient::HostedClient(QUrl baseUrl, QString apiKey)
    : m_baseUrl(std::move(baseUrl))
    , m_apiKey(std::move(apiKey))
{
}

HostedReply HostedClient::get(const QString &path, const QUrlQuery &query, const QHash<QByteArray, QByteArray> &headers)
{
    return send("GET", path, query, {}, headers);
}

HostedReply HostedClient::post(const QString &path, const QByteArray &body, const QUrlQuery &query,
                               const QHash<QByteArray, QByteArray> &headers)
{
    return send("POST", path, query, body, headers);
}

HostedReply HostedClient::send(const QByteArray &method, const QString &path, const QUrlQuery &query,
                               const QByteArray &body, const QHash<QByteArray, QByteArray> &headers)
{
    QUrl url = m_baseUrl;
    // setPath replaces any path the base URL already had instead of appending to it.
    url.setPath(path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_apiKey.toUtf8());
    if (!m_accessToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_accessToken.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    // Client-wide headers from setHeader are applied first, then the per-call ones, each replacing
    // an earlier header of the same name, apikey included.
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
        request.setRawHeader(it.key(), it.value());
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key(), it.value());

    // The upload buffer has to outlive the request; it stays valid because send does not return
    // until the loop below ends and the reply is aborted.
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, &buffer);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timer also quits the loop, so a server that never answers ends the wait after 30000 ms
    // with the reply still unfinished.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();

    HostedReply result;
    // Only a finished reply is read, so after a timeout status stays 0 and both body and headers
    // stay empty.
    if (reply->isFinished()) {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        for (const auto &[name, value] : reply->rawHeaderPairs())
            result.headers.insert(name.toLower(), value);
    }
    // Aborting cancels a request cut off by the timeout; the reply object itself is deleted later
    // by the event loop, not here.
    reply->abort();
    reply->deleteLater();
    return result;
}

} // namespace korvi::test::hosted
