#pragma once

#include <QHash>
#include <QString>
#include <QUrlQuery>
#include <optional>

namespace korvi::app {

// A location split for the screen it leads to: the path, the values of the path's
// parameters (":id" in the route's pattern) and the query parameters.
class RouteMatch
{
public:
    RouteMatch() = default;
    RouteMatch(QString location, QString pattern, QHash<QString, QString> pathParameters);

    // The path of a location, without its query ("/stock?filter=low" gives "/stock").
    static QString pathOf(const QString &location);
    // Whether `path` fits `pattern` ("/customers/:id" fits "/customers/42" but not
    // "/customers" nor "/customers/"): the values of its parameters, decoded; none
    // when it does not fit.
    static std::optional<QHash<QString, QString>> matchPattern(const QString &pattern, const QString &path);

    const QString &location() const { return m_location; }
    QString path() const { return pathOf(m_location); }
    const QString &pattern() const { return m_pattern; }

    QString pathParameter(const QString &name) const { return m_pathParameters.value(name); }
    // The decoded value of a query parameter; none when absent.
    std::optional<QString> queryParameter(const QString &name) const;

private:
    QString m_location;
    QString m_pattern;
    QHash<QString, QString> m_pathParameters;
    QUrlQuery m_query;
};

} // namespace korvi::app
