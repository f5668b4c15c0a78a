#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QUrl>
#include <QUrlQuery>

namespace korvi::test::hosted {

struct HostedReply
{
    int status = 0;                          // 0 when no answer came
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;   // names in lower case

    QJsonValue json() const;
};

// A blocking HTTP client for tests of the hosted backend: sends the deployment's public key
// as "apikey" with every request and the session's access token, when set, as
// "Authorization: Bearer", as the program's backend client does.
class HostedClient
{
public:
    HostedClient(QUrl baseUrl, QString apiKey);

    void setAccessToken(const QString &token) { m_accessToken = token; }
    // Any extra header, sent with every request ("apikey" can be replaced this way).
    void setHeader(const QByteArray &name, const QByteArray &value) { m_headers.insert(name, value); }

    HostedReply get(const QString &path, const QUrlQuery &query = {}, const QHash<QByteArray, QByteArray> &headers = {});
    HostedReply post(const QString &path, const QByteArray &body, const QUrlQuery &query = {},
                     const QHash<QByteArray, QByteArray> &headers = {});
    HostedReply send(const QByteArray &method, const QString &path, const QUrlQuery &query, const QByteArray &body,
                     const QHash<QByteArray, QByteArray> &headers);

private:
    QUrl m_baseUrl;
    QString m_apiKey;
    QString m_accessToken;
    QHash<QByteArray, QByteArray> m_headers;
    QNetworkAccessManager m_network;
};

} // namespace korvi::test::hosted
