#include "ui/focus_return.h"

#include "ui/app_theme.h"
#include "ui/keyboard_landing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace korvi::ui {

namespace {

// A window that holds the keys while it is open: a dialog or sheet, opened or run.
bool isModalWindow(const QWidget *widget)
{
    return widget->isWindow() && widget->isModal() && !(widget->windowType() == Qt::Popup)
        && !(widget->windowType() == Qt::ToolTip);
}

// A destructive button (the kit's kind "danger").
bool isDestructive(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget)
        && widget->property(buttonKind::property).toString() == QLatin1String(buttonKind::danger);
}

bool usable(const QWidget *widget, const QWidget *window)
{
    return widget && widget->isVisible() && widget->isEnabled() && widget->window() == window;
}

// Where the keyboard goes when the widget that had it is gone: the page the modal
// window was opened over, or the nearest part of it still shown; a page that takes no
// focus itself hands it to its first control.
QWidget *pageControl(QWidget *page, QWidget *window)
{
    if (!page || page->window() != window)
        page = window;
    while (page && page != window && !page->isVisible())
        page = page->parentWidget();
    if (!page)
        return nullptr;
    if (page->focusPolicy() != Qt::NoFocus)
        return page;
    QWidget *control = landingControl(page);
    return control ? control : page;
}

// The nearest part of `widget`'s window around it that can hold the keyboard for a
// moment (its parent, or further out), never a window of its own.
QWidget *restingPlace(QWidget *widget)
{
    for (QWidget *around = widget ? widget->parentWidget() : nullptr; around; around = around->parentWidget()) {
        if (around->isVisible() && around->isEnabled())
            return around;
        if (around->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void FocusReturn::install()
{
    static FocusReturn *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new FocusReturn(qApp);
    qApp->installEventFilter(installed);
    connect(qApp, &QApplication::focusChanged, installed, &FocusReturn::focusMoved);
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType() && isModalWindow(static_cast<QWidget *>(watched)))
            opened(static_cast<QWidget *>(watched));
        break;
    case QEvent::Hide:
        closed(watched);
        break;
    case QEvent::EnabledChange:
        if (watched == m_displaced)
            enabledAgain(m_displaced);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        // The user works on in that window: the keyboard is where the user wants it.
        if (m_displaced && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_displaced->window()) {
            m_displaced = nullptr;
            m_displacedTo = nullptr;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusReturn::opened(QWidget *modal)
{
    if (m_open.contains(modal))
        return;
    Place place;
    QWidget *focused = QApplication::focusWidget();
    if (m_pending) {
        // Opened as another closed (the second sheet of a chain, a question asked about
        // a sheet's answer): the keyboard goes back where the first would have put it.
        place = *m_pending;
        m_pending.reset();
    } else if (focused && focused != modal && !modal->isAncestorOf(focused)) {
        place = {focused, focused->window(), modal->parentWidget()};
    } else if (QWidget *active = QApplication::activeWindow(); active && active != modal) {
        place = {active->focusWidget(), active, modal->parentWidget()};
    } else {
        place = {nullptr, modal->parentWidget() ? modal->parentWidget()->window() : nullptr, modal->parentWidget()};
    }
    // The control whose work runs (disabled, the keyboard moved on from it for a moment)
    // is where the keyboard goes back.
    if (m_displaced && place.widget && place.widget == m_displacedTo && m_displaced->window() == place.window)
        place.widget = m_displaced;
    m_open.insert(modal, place);
    // A window deleted while shown hands the keyboard back all the same.
    connect(modal, &QObject::destroyed, this, &FocusReturn::closed, Qt::UniqueConnection);
}

void FocusReturn::closed(const QObject *modal)
{
    if (!m_open.contains(modal))
        return;
    const Place place = m_open.take(modal);
    m_pending = place;
    // Once the answer has been handled: when that opened another modal window, the
    // new one takes the place over and keeps the keys.
    QTimer::singleShot(0, this, &FocusReturn::giveBack);
}

void FocusReturn::giveBack()
{
    if (!m_pending)
        return;
    const Place place = *m_pending;
    m_pending.reset();
    QWidget *window = place.widget && place.widget->isVisible() ? place.widget->window() : place.window.data();
    if (!window || !window->isVisible()) {
        window = place.page ? place.page->window() : nullptr;
        if (!window || !window->isVisible())
            return;
    }
    // Another modal window keeps the keys, and gives them back in its turn.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return;
    if (QApplication::activePopupWidget())
        return;
    window->activateWindow();
    QWidget *target = place.widget;
    if (!usable(target, window)) {
        // Gone with what the surface did (a list drawn again): the page may already
        // have put the keyboard on what took its place.
        QWidget *now = window->focusWidget();
        const bool kept = usable(now, window) && place.page && place.page->window() == window
            && (place.page == now || place.page->isAncestorOf(now));
        target = kept ? now : pageControl(place.page, window);
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void FocusReturn::focusMoved(QWidget *old, QWidget *now)
{
    // Only the moves Qt makes by itself when the widget with the keyboard is disabled
    // or hidden: the user's own moves stay as they are.
    if (!old || !now || old->window() != now->window() || (old->isEnabled() && old->isVisible()))
        return;
    if (!old->isEnabled() && old->isVisible()) {
        // Passed on along a row of controls disabled one after the other: the first
        // one is where the keyboard goes back.
        if (!m_displaced || m_displacedTo != old)
            m_displaced = old;
    }
    m_displacedTo = now;
    if (!isDestructive(now))
        return;
    QWidget *rest = restingPlace(old);
    m_displacedTo = rest;
    if (rest)
        rest->setFocus(Qt::OtherFocusReason);
    else
        now->clearFocus();
}

void FocusReturn::enabledAgain(QWidget *widget)
{
    if (!widget->isEnabled())
        return;
    QWidget *movedTo = m_displacedTo;
    m_displaced = nullptr;
    m_displacedTo = nullptr;
    QWidget *windowFocus = widget->window()->focusWidget();
    if (widget->isVisible() && (!windowFocus || windowFocus == movedTo))
        widget->setFocus(Qt::OtherFocusReason);
}

} // namespace korvi::ui
