/*
 * Holds two ordered lists of route definitions: the routes outside the shell and the sections of
 * the shell. Lookup tries every route before any section, so a route pattern hides a section that
 * the same path would also fit.
 */
#include "runtime/router/route_table.h"

#include <stdexcept>

namespace korvi::app {

void RouteTable::setScreen(const QString &pattern, ScreenFactory screen)
{
    for (QList<RouteDefinition> *list : {&m_routes, &m_sections}) {
        for (RouteDefinition &route : *list) {
            if (route.pattern == pattern) {
                // Only the first definition with this pattern is changed, and routes are searched
                // before sections.
                route.screen = std::move(screen);
                return;
            }
        }
    }
    throw std::invalid_argument("No route has the pattern " + pattern.toStdString());
}

std::optional<RouteTable::Found> RouteTable::find(const QString &path) const
{
    for (const RouteDefinition &route : m_routes) {
        if (auto parameters = RouteMatch::matchPattern(route.pattern, path))
            return Found{&route, -1, std::move(*parameters)};
    }
    for (int index = 0; index < m_sections.size(); ++index) {
        if (auto parameters = RouteMatch::matchPattern(m_sections[index].pattern, path))
            return Found{&m_sections[index], index, std::move(*parameters)};
    }
    return std::nullopt;
}

} // namespace korvi::app
