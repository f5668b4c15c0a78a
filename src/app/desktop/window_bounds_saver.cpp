#include "app/desktop/window_bounds_saver.h"

#include "app/desktop/window_bounds.h"

#include <QEvent>
#include <QWidget>

namespace korvi::app {

WindowBoundsSaver::WindowBoundsSaver(QWidget *window, std::chrono::milliseconds delay)
    : QObject(window)
    , m_window(window)
    , m_bounds(window->geometry())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &WindowBoundsSaver::saveNow);
    window->installEventFilter(this);
}

WindowBoundsSaver::~WindowBoundsSaver()
{
    // The window may be half destroyed here: only the bounds taken earlier are used.
    if (m_timer.isActive())
        saveNow();
}

bool WindowBoundsSaver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // Late events of the window's own placement bring no new bounds: they must not
        // overwrite the file (which may hold bounds that were refused at start-up).
        const QRect bounds = m_window->geometry();
        if (bounds != m_bounds || m_timer.isActive()) {
            m_bounds = bounds;
            m_timer.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowBoundsSaver::saveNow()
{
    m_timer.stop();
    saveWindowBounds(QRectF(m_bounds));
}

} // namespace korvi::app
