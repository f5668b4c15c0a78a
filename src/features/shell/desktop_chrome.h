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
// not bound) and binds them again when the signed-in user changes. The screen it
// shows takes the keyboard: when the frame is shown and at each move of the router
// (a side bar entry, a function key), and whenever the keyboard strays into the side
// bar by itself or comes back to the frame itself (a sheet opened by a click on the
// side bar closing), it goes to the screen's first field or control (ui::landingControl),
// unless the screen already holds it; so the keys work without a click first, and
// what is typed goes to the screen.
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
    void focusInEvent(QFocusEvent *event) override;

private:
    void bindShortcuts();
    // Gives the keyboard to the screen now, and looks again for a moment while the
    // screen has no control to take it (its data still coming).
    void landKeyboard();
    void landAgain();
    bool screenHasKeyboard() const;
    // Keeps the keyboard in the frame itself for a moment (its function keys work).
    void holdKeyboard();

    app::AppContainer &m_container;
    QPointer<app::Router> m_router;
    DesktopSidebar *m_sidebar;
    QWidget *m_child;
    QList<QShortcut *> m_shortcuts;
    // Where the keyboard was when the landing began: a move of the user since stops it.
    QPointer<QWidget> m_landingFrom;
    int m_landingAttempts = 0;
    bool m_holding = false;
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
