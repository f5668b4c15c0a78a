#pragma once

#include "support/temp_env.h"
#include "ui/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QList>
#include <QPainter>
#include <QTest>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace korvi::ui::test {

// Installs the theme once for the test program.
inline void ensureTheme()
{
    static const bool applied = [] {
        applyTheme(*qApp);
        return true;
    }();
    (void)applied;
}

// The widget shown at `size` and drawn on a transparent image, so that what it
// leaves unpainted stays transparent.
inline QImage render(QWidget *widget, const QSize &size)
{
    widget->resize(size);
    widget->show();
    if (widget->layout())
        widget->layout()->activate();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Saves a picture for a person to look at when KORVI_UI_GRAB_DIR names a folder.
inline void keepForLooking(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("KORVI_UI_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The window as the user sees it: its own drawing with the dialogs and sheets open
// over it (separate windows, which a plain grab leaves out) painted at their places,
// the active modal one last.
inline QImage grabWithSurfaces(QWidget *window)
{
    QImage image = window->grab().toImage();
    QPainter painter(&image);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QList<QWidget *> surfaces;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QWidget *owner = top->parentWidget() ? top->parentWidget()->window() : nullptr;
        while (owner && owner != window)
            owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
        if (top != window && top->isVisible() && owner == window)
            surfaces.append(top);
    }
    std::stable_partition(surfaces.begin(), surfaces.end(),
                          [](QWidget *surface) { return surface != QApplication::activeModalWidget(); });
    for (QWidget *surface : surfaces)
        painter.drawPixmap(surface->mapToGlobal(QPoint(0, 0)) - origin, surface->grab());
    return image;
}

// The window of `widget` with its open surfaces, kept like above once the pending
// layout work is done. Does nothing, not even that work, when no folder is named.
inline void grabForLooking(QWidget *widget, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("KORVI_UI_GRAB_DIR"))
        return;
    // A surface re-placed after a layout change posts that work on: a few rounds.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    keepForLooking(grabWithSurfaces(widget->window()), name);
}

// Types `text` into `widget` key by key, as a keyboard does; unlike QTest::keyClicks
// it also takes letters outside ASCII ("é", "²").
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The visible widget of type T among the descendants of `parent` (a dialog or sheet
// opened over a screen is the screen's child), if any.
template<class T>
T *visibleChild(QWidget *parent)
{
    for (T *candidate : parent->findChildren<T *>()) {
        if (candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

// The same, once it shows; null when none does within `timeoutMs`.
template<class T>
T *shownChild(QWidget *parent, int timeoutMs = 3000)
{
    T *found = nullptr;
    korvi::test::waitUntil([&] { return (found = visibleChild<T>(parent)) != nullptr; }, timeoutMs);
    return found;
}

// True once no widget of type T is visible under `parent`.
template<class T>
bool noneShown(QWidget *parent, int timeoutMs = 3000)
{
    return korvi::test::waitUntil([&] { return visibleChild<T>(parent) == nullptr; }, timeoutMs);
}

// Shows `view` at `size` as the active window, as the program's main window is (its
// keyboard shortcuts need that); whether it became active.
inline bool showActive(QWidget *view, const QSize &size)
{
    view->resize(size);
    view->show();
    view->activateWindow();
    return QTest::qWaitForWindowActive(view);
}

// Closes every visible window but `kept` (sheets and menus are windows of their own),
// then lets the closing happen; for a test's end, before `kept` goes.
inline void closeWindowsBut(const QWidget *kept)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != kept && top->isVisible())
            top->close();
    }
    QCoreApplication::processEvents();
}

} // namespace korvi::ui::test
