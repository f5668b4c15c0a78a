#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace korvi::test::hosted {

// One request as the stand-in's routes see it: the path below the service's prefix split
// into decoded segments, the decoded query items in their order, the headers and the body.
struct StandInRequest
{
    QByteArray method;
    QStringList path;
    QList<QPair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }

    bool hasQuery(const QString &name) const
    {
        for (const auto &item : query) {
            if (item.first == name)
                return true;
        }
        return false;
    }

    QString queryValue(const QString &name) const
    {
        for (const auto &item : query) {
            if (item.first == name)
                return item.second;
        }
        return {};
    }

    // The token of "Authorization: Bearer ...", or empty.
    QByteArray bearer() const
    {
        const QByteArray authorization = header("authorization").trimmed();
        if (authorization.size() > 7 && authorization.left(7).compare("bearer ", Qt::CaseInsensitive) == 0)
            return authorization.mid(7).trimmed();
        return {};
    }
};

struct StandInReply
{
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static StandInReply json(int status, const QByteArray &json)
    {
        return {status, json, {{"Content-Type", "application/json; charset=utf-8"}}};
    }
    static StandInReply json(int status, const QJsonDocument &document)
    {
        return json(status, document.toJson(QJsonDocument::Compact));
    }
};

} // namespace korvi::test::hosted
