/*
 * Lets the application drive the main window on the "window_manager" channel. Each invokable call
 * forwards to the widget given at construction, and an event filter installed on that widget turns
 * its Move and Resize events into the moved and resized signals.
 */
#include "host/platform/window_manager_plugin.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace korvi::host {

WindowManagerPlugin::WindowManagerPlugin(QWidget *window)
    : PlatformPlugin(QStringLiteral("window_manager"), window)
    , m_window(window)
{
    m_window->installEventFilter(this);
}

void WindowManagerPlugin::setTitle(const QString &title)
{
    m_window->setWindowTitle(title);
}

QRect WindowManagerPlugin::bounds() const
{
    return m_window->geometry();
}

void WindowManagerPlugin::setBounds(const QRect &bounds)
{
    m_window->setGeometry(bounds);
}

void WindowManagerPlugin::setMinimumSize(const QSize &size)
{
    m_window->setMinimumSize(size);
}

void WindowManagerPlugin::center()
{
    // Without a screen nothing happens; otherwise the size is kept and the centre moves to the
    // work area's, e.g. a 1280×720 window on a 1920×1040 work area at (0,0) lands at (320,160).
    if (const QScreen *screen = m_window->screen()) {
        QRect frame = m_window->geometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->setGeometry(frame);
    }
}

void WindowManagerPlugin::show()
{
    m_window->show();
}

void WindowManagerPlugin::focus()
{
    // Raising puts the window above its siblings; activateWindow then asks for keyboard focus,
    // which the window system may refuse.
    m_window->raise();
    m_window->activateWindow();
}

bool WindowManagerPlugin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Move)
            emit moved();
        else if (event->type() == QEvent::Resize)
            emit resized();
    }
    // The events are never consumed, so the window still handles every move and resize itself.
    return PlatformPlugin::eventFilter(watched, event);
}

} // namespace korvi::host
