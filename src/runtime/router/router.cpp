/*
 * Keeps the root navigator as a vector of pages, mirrored in a QStackedWidget. Each navigation
 * first passes the location through redirected() and then looks up its route. A section is shown
 * in the shell page at the bottom. A revisitable route may keep the top page. Anything else builds
 * a new framed page, which either replaces the stack or is pushed with a promise for its result.
 * Pages always leave through removePage, which settles any promise and schedules the widget's
 * deletion; showTop then shows the last page.
 */
#include "runtime/router/router.h"

#include "runtime/router/redirect_rules.h"
#include "runtime/router/route_error_page.h"
#include "ui/desktop_page.h"

#include <QPromise>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace korvi::app {

namespace {

// The redirect rules send to entry locations, never round in circles; a bound keeps a
// wrong rule from hanging the program.
constexpr int kMaxRedirects = 8;

// An already finished future holding one invalid QVariant, for navigations that leave no pusher
// waiting: sections, revisits, go, and a push onto an empty stack.
QFuture<QVariant> readyResult()
{
    QPromise<QVariant> promise;
    promise.start();
    promise.addResult(QVariant());
    promise.finish();
    return promise.future();
}

// `child` filling a plain widget named `name`.
QWidget *holder(QWidget *child, const char *name)
{
    auto *box = new QWidget;
    box->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    return box;
}

} // namespace

// The shell's screens are QPointers, so a screen that has been deleted reads as null and
// showSection builds it again. The field current stays -1 until a section is shown.
struct Router::Shell
{
    QStackedWidget *sections = nullptr;
    std::vector<QWidget *> holders;         // one holder per section, in index order
    std::vector<QPointer<QWidget>> screens; // built when first shown
    int current = -1;
};

// result is set only for a page pushed over another page, and shell only for the shell page.
struct Router::Page
{
    QString location;
    QString pattern;          // of the route that built the screen
    bool isAdmin = false;     // the role the screen was built for
    QPointer<QWidget> widget; // what the navigator shows
    QPointer<QWidget> screen; // the screen inside its frame
    std::shared_ptr<QPromise<QVariant>> result;
    std::unique_ptr<Shell> shell;
};

Router::Router(std::function<RedirectInputs()> redirectInputs, AppContainer *container, QObject *parent)
    : QObject(parent)
    , m_redirectInputs(std::move(redirectInputs))
    , m_container(container)
    , m_view(new QStackedWidget)
{
    m_view->setObjectName(QStringLiteral("rootNavigator"));
}

// Any result still held by a page on the stack is unfinished, so every waiting pusher gets an
// invalid QVariant here.
Router::~Router()
{
    for (const auto &page : m_pages) {
        if (page->result) {
            page->result->addResult(QVariant());
            page->result->finish();
        }
    }
    // The view was made without a parent: a window that adopted it owns it, and a view already
    // destroyed reads as null through the QPointer.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

QWidget *Router::view() const
{
    return m_view;
}

void Router::start()
{
    go(QString::fromLatin1(initialLocation));
}

QString Router::location() const
{
    return m_pages.empty() ? QString() : m_pages.back()->location;
}

int Router::currentSection() const
{
    if (m_pages.empty() || !m_pages.back()->shell)
        return -1;
    return m_pages.back()->shell->current;
}

QWidget *Router::currentScreen() const
{
    if (m_pages.empty())
        return nullptr;
    const Page &top = *m_pages.back();
    // For the shell, the current screen is its current section's screen.
    if (top.shell)
        return top.shell->current < 0 ? nullptr : top.shell->screens[top.shell->current].data();
    return top.screen;
}

void Router::go(const QString &location)
{
    navigate(location, false);
}

QFuture<QVariant> Router::push(const QString &location)
{
    return navigate(location, true);
}

bool Router::pop(const QVariant &result)
{
    // The bottom page is never popped, so the stack stays non-empty once started.
    if (m_pages.size() <= 1)
        return false;
    std::unique_ptr<Page> top = std::move(m_pages.back());
    m_pages.pop_back();
    removePage(*top, result);
    showTop();
    emit locationChanged();
    return true;
}

void Router::refresh()
{
    // The count rises even before start, when nothing is applied.
    ++m_refreshCount;
    if (m_pages.empty())
        return; // not started: the rules apply when it starts
    const QString current = location();
    // Navigates only when the rules would move the current location. Signed out, not a first run,
    // on "/cashier": the rules give "/login", so go("/cashier") redirects again and ends on
    // "/login".
    if (redirected(current) != current)
        go(current);
}

QString Router::redirected(QString location) const
{
    // An empty location or the root becomes "/home" before the rules apply.
    if (location.isEmpty() || location == QLatin1String("/"))
        location = QString::fromLatin1(initialLocation);
    // Each target goes back through the rules, with the inputs read anew, until they say stay; a
    // target replaces the whole location, query included. A signed-in cashier asking for "/login"
    // gets "/cashier" at the first step and stays there at the second.
    for (int step = 0; step < kMaxRedirects; ++step) {
        const RedirectInputs inputs = m_redirectInputs();
        const std::optional<QString> target
            = resolveRedirect(inputs.signedIn, inputs.firstRun, inputs.isAdmin, RouteMatch::pathOf(location));
        if (!target)
            break;
        location = *target;
    }
    return location;
}

QFuture<QVariant> Router::navigate(const QString &requested, bool pushing)
{
    const QString location = redirected(requested);
    const std::optional<RouteTable::Found> found = m_routes.find(RouteMatch::pathOf(location));

    // Sections ignore pushing: the shell must be the bottom page.
    if (found && found->section >= 0) {
        // When no shell is at the bottom, every page goes and a new shell gets one empty holder
        // per section; section screens wait until shown.
        if (m_pages.empty() || !m_pages.front()->shell) {
            clearPages();
            auto page = std::make_unique<Page>();
            page->shell = std::make_unique<Shell>();
            Shell &shell = *page->shell;
            shell.sections = new QStackedWidget;
            shell.sections->setObjectName(QStringLiteral("shellSections"));
            for (qsizetype i = 0; i < m_routes.sections().size(); ++i) {
                auto *holderWidget = new QWidget;
                holderWidget->setObjectName(QStringLiteral("shellSection"));
                (new QVBoxLayout(holderWidget))->setContentsMargins(0, 0, 0, 0);
                shell.holders.push_back(holderWidget);
                shell.screens.emplace_back();
                shell.sections->addWidget(holderWidget);
            }
            page->widget = m_shell ? m_shell(shell.sections, *this) : holder(shell.sections, "desktopShell");
            appendPage(std::move(page));
        } else {
            // Pages over the shell leave with invalid results; the shell keeps its built sections.
            while (m_pages.size() > 1) {
                std::unique_ptr<Page> top = std::move(m_pages.back());
                m_pages.pop_back();
                removePage(*top, QVariant());
            }
        }
        showSection(found->section);
        showTop();
        emit locationChanged();
        return readyResult();
    }

    // Only a go can revisit; a push always builds a new page.
    if (found && !pushing && revisitTop(*found, location))
        return readyResult();

    auto page = std::make_unique<Page>();
    page->location = location;
    if (found) {
        page->pattern = found->route->pattern;
        // The role is stored so that revisitTop can refuse a screen built for the other role.
        page->isAdmin = m_redirectInputs().isAdmin;
        QWidget *screen = nullptr;
        page->widget
            = buildScreen(*found->route, RouteMatch(location, found->route->pattern, found->pathParameters), &screen);
        page->screen = screen;
    } else {
        auto *error = new RouteErrorPage(location, [this] { go(QString::fromLatin1(initialLocation)); });
        page->widget = error;
        page->screen = error;
    }
    QFuture<QVariant> result = readyResult();
    // A push onto an empty stack acts as a go: no promise, a ready future.
    if (pushing && !m_pages.empty()) {
        page->result = std::make_shared<QPromise<QVariant>>();
        page->result->start();
        result = page->result->future();
    } else {
        // The new page is already built when the old pages leave; their pushers receive invalid
        // results.
        clearPages();
    }
    appendPage(std::move(page));
    showTop();
    emit locationChanged();
    return result;
}

bool Router::revisitTop(const RouteTable::Found &found, const QString &location)
{
    const RouteDefinition &route = *found.route;
    const bool isAdmin = m_redirectInputs().isAdmin;
    if (!route.revisit || m_pages.empty())
        return false;
    const Page &top = *m_pages.back();
    // Keeps only a non-shell top page whose screen still exists and was built by the same pattern
    // for the same role.
    if (top.shell || !top.screen || top.pattern != route.pattern || top.isAdmin != isAdmin)
        return false;

    // As for any go, the pages below go; the kept page is no longer pushed, and its
    // pusher hears that it was left.
    std::unique_ptr<Page> kept = std::move(m_pages.back());
    m_pages.pop_back();
    // The kept page is taken off first, so clearPages removes only the pages beneath it.
    clearPages();
    if (kept->result) {
        kept->result->addResult(QVariant());
        kept->result->finish();
        // Resetting the promise keeps removePage and the destructor from finishing it a second
        // time.
        kept->result.reset();
    }
    // The location is updated before the callback, so location() already reports it during
    // revisit.
    kept->location = location;
    QWidget *screen = kept->screen;
    m_pages.push_back(std::move(kept));
    const RouteMatch match(location, route.pattern, found.pathParameters);
    route.revisit(screen, RouteContext{match, isAdmin, m_container, *this});
    showTop();
    emit locationChanged();
    return true;
}

void Router::showSection(int index)
{
    // The front page must be the shell; navigate ensures this before the call.
    Page &page = *m_pages.front();
    Shell &shell = *page.shell;
    const RouteDefinition &section = m_routes.sections()[index];
    if (!shell.screens[index]) {
        QWidget *screen = nullptr;
        // A section is built with its pattern as its location, so it has no path parameters or
        // query; page.location below also drops any query that was requested.
        QWidget *built = buildScreen(section, RouteMatch(section.pattern, section.pattern, {}), &screen);
        shell.holders[index]->layout()->addWidget(built);
        shell.screens[index] = screen;
    }
    shell.current = index;
    shell.sections->setCurrentIndex(index);
    page.location = section.pattern;
}

QWidget *Router::buildScreen(const RouteDefinition &route, const RouteMatch &match, QWidget **screen)
{
    // The role is read once, as the page is built.
    const RouteContext context{match, m_redirectInputs().isAdmin, m_container, *this};
    *screen = route.screen ? route.screen(context) : new QWidget;
    (*screen)->setProperty("pageKind",
                           route.page == PageKind::Flat ? QStringLiteral("flat") : QStringLiteral("standard"));
    // The caller receives the unframed screen through `screen` and shows the framed widget
    // returned here.
    return frame(*screen, route.frame, context);
}

QWidget *Router::frame(QWidget *screen, RouteFrame frame, const RouteContext &context)
{
    switch (frame) {
    case RouteFrame::None:
        return screen;
    case RouteFrame::CentredPage:
        return new ui::DesktopPage(screen);
    case RouteFrame::DesktopFrame:
        return m_desktopFrame ? m_desktopFrame(screen, context) : holder(screen, "desktopFrame");
    }
    // Reached only with a value outside the enum, which is then left unframed.
    return screen;
}

void Router::appendPage(std::unique_ptr<Page> page)
{
    // QStackedWidget takes ownership of the page widget here.
    m_view->addWidget(page->widget);
    m_pages.push_back(std::move(page));
}

void Router::clearPages()
{
    // Pages leave from the top down, so pushers settle from the newest to the oldest.
    while (!m_pages.empty()) {
        std::unique_ptr<Page> top = std::move(m_pages.back());
        m_pages.pop_back();
        removePage(*top, QVariant());
    }
}

void Router::removePage(Page &page, const QVariant &result)
{
    if (page.widget) {
        m_view->removeWidget(page.widget);
        // Hidden now, deleted later: a screen may call navigation from its own slot.
        page.widget->hide();
        page.widget->deleteLater();
    }
    if (page.result) {
        page.result->addResult(result);
        page.result->finish();
    }
}

void Router::showTop()
{
    if (!m_pages.empty())
        m_view->setCurrentWidget(m_pages.back()->widget);
}

} // namespace korvi::app
