#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QShortcut;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::shell {

class DesktopSidebar;

// The desktop frame: the sidebar, then the child taking the remaining width, on the
// page background. It binds the function keys of the signed-in user's role (F1 home,
// F2 till, F3 products, F4 stock, F5 reports; a key whose section the role lacks is
// not bound) and binds them again when the signed-in user changes. It takes the
// keyboard focus when it is shown (unless its screen already holds it), so that the
// keys work without a click first.
class DesktopChrome : public QWidget
{
    Q_OBJECT

public:
    DesktopChrome(QWidget *child, app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    DesktopSidebar *sidebar() const { return m_sidebar; }
    QWidget *child() const { return m_child; }
    // The keys bound at the moment.
    QList<QShortcut *> shortcuts() const { return m_shortcuts; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bindShortcuts();

    app::AppContainer &m_container;
    QPointer<app::Router> m_router;
    DesktopSidebar *m_sidebar;
    QWidget *m_child;
    QList<QShortcut *> m_shortcuts;
};

// The frame around the router's shell of sections: DesktopChrome with the sections'
// navigator as its child.
class DesktopShell : public DesktopChrome
{
    Q_OBJECT

public:
    DesktopShell(QWidget *sections, app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
};

} // namespace korvi::shell
