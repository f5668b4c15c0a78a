#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace korvi::test {

// The value of `name` in the query of `url` as a web server reads it from the link that
// leaves the program: the encoded query split on "&" and "=", "+" taken for a space,
// then percent-decoded as UTF-8. None when the name is absent.
inline std::optional<QString> webQueryValue(const QUrl &url, const QString &name)
{
    const auto decode = [](QByteArray part) {
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    const QByteArray link = url.toEncoded(QUrl::RemoveFragment);
    const qsizetype mark = link.indexOf('?');
    const QByteArray query = mark < 0 ? QByteArray() : link.mid(mark + 1);
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        if (decode(key) == name)
            return decode(equals < 0 ? QByteArray() : pair.mid(equals + 1));
    }
    return std::nullopt;
}

} // namespace korvi::test
