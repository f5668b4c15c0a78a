#pragma once

#include "runtime/router/route_match.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace korvi::app {

class AppContainer;
class Router;

// How a page comes in: the platform's standard page, or a flat one without transition.
enum class PageKind { Standard, Flat };

// What is drawn around a route's screen: nothing, the desktop frame (sidebar and
// content), or the centred page of at most 880 pixels (DesktopPage).
enum class RouteFrame { None, DesktopFrame, CentredPage };

// What a screen is built with: the location it is for, the role read when the page is
// built (not followed afterwards), the container and the router.
struct RouteContext
{
    const RouteMatch &match;
    bool isAdmin = false;
    AppContainer *container = nullptr;
    Router &router;
};

// Builds the screen of a route; the router takes ownership of the widget.
using ScreenFactory = std::function<QWidget *(const RouteContext &)>;
// Hands a screen that the route built for an earlier location its new location (the
// same path, another query).
using ScreenRevisit = std::function<void(QWidget *screen, const RouteContext &)>;

struct RouteDefinition
{
    QString pattern;
    PageKind page = PageKind::Standard;
    RouteFrame frame = RouteFrame::None;
    ScreenFactory screen;
    // When set, going to the route while the top page is its screen, built for the same
    // role, keeps that screen with its state and hands it the new location; otherwise
    // every visit builds the screen afresh.
    ScreenRevisit revisit = {};
};

// Every location of the program: the routes outside the shell, tried in the order
// added, then the sections of the shell, by index.
class RouteTable
{
public:
    struct Found
    {
        const RouteDefinition *route = nullptr;
        int section = -1; // the shell's section, or -1 for a route outside the shell
        QHash<QString, QString> pathParameters;
    };

    void addRoute(RouteDefinition route) { m_routes.append(std::move(route)); }
    void addSection(RouteDefinition section) { m_sections.append(std::move(section)); }

    // Replaces the screen of the route or section with that pattern; throws
    // std::invalid_argument for a pattern the table does not have.
    void setScreen(const QString &pattern, ScreenFactory screen);

    // The first route, else section, that `path` fits.
    std::optional<Found> find(const QString &path) const;

    const QList<RouteDefinition> &routes() const { return m_routes; }
    const QList<RouteDefinition> &sections() const { return m_sections; }

private:
    QList<RouteDefinition> m_routes;
    QList<RouteDefinition> m_sections;
};

} // namespace korvi::app
