/*
 * Places and shows the main window at start-up from the available screen areas, the saved bounds
 * and the minimum size. It then attaches a saver that records later moves and resizes.
 */
#include "app/desktop/desktop_window.h"

#include "app/desktop/window_bounds.h"
#include "app/desktop/window_bounds_saver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace korvi::app {

namespace {

// The primary screen first: a window without saved bounds is centred on it.
QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

} // namespace

void setUpDesktopWindow(QWidget *window)
{
    window->setWindowTitle(QStringLiteral("Korvi+"));
    const QList<QRect> areas = availableScreenAreas();
    // With no screen known, the empty rect makes minimumWindowSizeFor return the full minimum
    // size.
    window->setMinimumSize(minimumWindowSizeFor(areas.isEmpty() ? QRect() : areas.first()));
    window->setGeometry(chooseWindowGeometry(readSavedWindowBounds(), areas));
    window->show();
    window->raise();
    window->activateWindow();
    // The saver takes the window as its parent, so the window owns and deletes it.
    new WindowBoundsSaver(window);
}

} // namespace korvi::app
