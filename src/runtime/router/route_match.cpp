/*
 * Splits locations into path and query, and matches paths against route patterns segment by
 * segment. A RouteMatch keeps the location, the pattern it matched and its path parameters. It
 * parses the query once, in the constructor, for later lookups.
 */
#include "runtime/router/route_match.h"

#include <QUrl>

namespace korvi::app {

RouteMatch::RouteMatch(QString location, QString pattern, QHash<QString, QString> pathParameters)
    : m_location(std::move(location))
    , m_pattern(std::move(pattern))
    , m_pathParameters(std::move(pathParameters))
{
    const qsizetype mark = m_location.indexOf(QLatin1Char('?'));
    // Only the text after the first '?' is parsed; a location without one keeps an empty query, so
    // queryParameter gives none for every name.
    if (mark >= 0)
        m_query = QUrlQuery(m_location.mid(mark + 1));
}

QString RouteMatch::pathOf(const QString &location)
{
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    return mark < 0 ? location : location.left(mark);
}

std::optional<QHash<QString, QString>> RouteMatch::matchPattern(const QString &pattern, const QString &path)
{
    const QStringList wanted = pattern.split(QLatin1Char('/'));
    const QStringList given = path.split(QLatin1Char('/'));
    // Both sides must have the same number of segments, so "/customers/:id" (three segments, the
    // first empty) refuses "/customers" (two).
    if (wanted.size() != given.size())
        return std::nullopt;
    QHash<QString, QString> parameters;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (wanted[i].startsWith(QLatin1Char(':'))) {
            if (given[i].isEmpty())
                return std::nullopt;
            // The name drops the leading ':', and the value is percent-decoded as UTF-8, so
            // "/customers/a%20b" gives id "a b".
            parameters.insert(wanted[i].mid(1), QUrl::fromPercentEncoding(given[i].toUtf8()));
        } else if (wanted[i] != given[i]) {
            return std::nullopt;
        }
    }
    return parameters;
}

std::optional<QString> RouteMatch::queryParameter(const QString &name) const
{
    if (!m_query.hasQueryItem(name))
        return std::nullopt;
    return m_query.queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace korvi::app
