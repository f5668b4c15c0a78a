#pragma once

#include "runtime/router/route_table.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QStackedWidget;
template<class T>
class QPromise;

namespace korvi::app {

// What the redirect rules are given at each navigation.
struct RedirectInputs
{
    bool signedIn = false;
    bool firstRun = true;
    bool isAdmin = false;
};

// Maps every location to its screen and keeps the program's navigation.
//
// The root navigator is a stack of pages shown one at a time in view(). One of its
// pages may be the shell: the six sections side by side, each built when first shown
// and kept (with its state) while the user moves between sections.
// - go(location) replaces the stack: going to a section shows it in the shell (the
//   shell stays with its sections when it is at the bottom of the stack, and is built
//   afresh otherwise); going anywhere else replaces the shell. Going to a route that
//   revisits its screen (RouteDefinition::revisit) while that screen is on top keeps
//   its page alone on the stack.
// - push(location) puts the location's page over the current one; pop(result) takes
//   it off again and hands `result` to the pusher's future. A page removed by a go
//   gives an invalid QVariant. Pushing a section's path goes to it.
// Both pass through the redirect rules first (resolveRedirect with the inputs of the
// moment), and refresh() applies them again to the current location. A location that
// no route fits shows the error page.
//
// Widgets leave with deleteLater(): a screen may navigate from its own slots.
class Router : public QObject
{
    Q_OBJECT

public:
    // Draws the desktop frame around a screen of a route marked so.
    using FrameBuilder = std::function<QWidget *(QWidget *screen, const RouteContext &context)>;
    // Draws the shell around the stack of its sections.
    using ShellBuilder = std::function<QWidget *(QWidget *sections, Router &router)>;

    static constexpr const char *initialLocation = "/home";

    explicit Router(std::function<RedirectInputs()> redirectInputs, AppContainer *container = nullptr,
                    QObject *parent = nullptr);
    ~Router() override;

    void setRoutes(RouteTable routes) { m_routes = std::move(routes); }
    RouteTable &routes() { return m_routes; }
    void setDesktopFrameBuilder(FrameBuilder builder) { m_desktopFrame = std::move(builder); }
    void setShellBuilder(ShellBuilder builder) { m_shell = std::move(builder); }

    // What the window shows; the window may take it as its child.
    QWidget *view() const;

    // Goes to the initial location "/home" (the redirect rules then apply to it).
    void start();

    // The current location (the top page's, or the current section's path).
    QString location() const;
    QString path() const { return RouteMatch::pathOf(location()); }
    // The section shown, or -1 when the top page is not the shell.
    int currentSection() const;
    // The screen of the top page (for the shell, of its current section), unframed.
    QWidget *currentScreen() const;
    // The number of pages on the root navigator.
    int depth() const { return int(m_pages.size()); }
    // How many times the redirect rules were applied again after a change.
    qint64 refreshCount() const { return m_refreshCount; }

    void go(const QString &location);
    QFuture<QVariant> push(const QString &location);
    // Takes the top page off, handing `result` to its pusher; false (and nothing
    // happens) when only one page is left.
    bool pop(const QVariant &result = {});
    // Applies the redirect rules again to the current location.
    void refresh();

signals:
    void locationChanged();

private:
    struct Page;
    struct Shell;

    QString redirected(QString location) const;
    QFuture<QVariant> navigate(const QString &location, bool pushing);
    bool revisitTop(const RouteTable::Found &found, const QString &location);
    void showSection(int index);
    void appendPage(std::unique_ptr<Page> page);
    void clearPages();
    void removePage(Page &page, const QVariant &result);
    QWidget *buildScreen(const RouteDefinition &route, const RouteMatch &match, QWidget **screen);
    QWidget *frame(QWidget *screen, RouteFrame frame, const RouteContext &context);
    void showTop();

    std::function<RedirectInputs()> m_redirectInputs;
    AppContainer *m_container;
    RouteTable m_routes;
    FrameBuilder m_desktopFrame;
    ShellBuilder m_shell;
    QPointer<QStackedWidget> m_view;
    std::vector<std::unique_ptr<Page>> m_pages;
    qint64 m_refreshCount = 0;
};

} // namespace korvi::app
