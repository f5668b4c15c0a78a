#include "features/shell/desktop_chrome.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "features/shell/desktop_navigation.h"
#include "features/shell/desktop_sidebar.h"

#include "ui/keyboard_landing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTimer>

namespace korvi::shell {

namespace {

constexpr int kLandingAttempts = 20;
constexpr int kLandingRetryMs = 50;

} // namespace

DesktopChrome::DesktopChrome(QWidget *child, app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(&router)
    , m_sidebar(new DesktopSidebar(container, router))
    , m_child(child)
{
    setObjectName(QStringLiteral("desktopFrame"));
    setAutoFillBackground(true); // the palette's window colour is the page background
    // The focus scope of the function keys: a click on the frame's background keeps
    // the focus inside it.
    setFocusPolicy(Qt::ClickFocus);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addWidget(child, 1);

    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopChrome::bindShortcuts);
    bindShortcuts();
    // Once the screen has been placed (and has taken the keyboard itself, as the till
    // does): the side bar entry or the page left behind must not keep it.
    connect(&router, &app::Router::locationChanged, this,
            [this] { QMetaObject::invokeMethod(this, &DesktopChrome::landKeyboard, Qt::QueuedConnection); });
    connect(m_sidebar, &DesktopSidebar::keyboardStrayed, this,
            [this] { QMetaObject::invokeMethod(this, &DesktopChrome::landKeyboard, Qt::QueuedConnection); });
}

void DesktopChrome::bindShortcuts()
{
    qDeleteAll(m_shortcuts);
    m_shortcuts.clear();
    const bool isAdmin = m_container.authControllerProvider().state().isAdmin();
    for (const NavigationShortcut &binding : desktopShortcutsForRole(isAdmin)) {
        // Only while the focus is inside this frame: a frame under another page or
        // behind an open sheet stays quiet.
        auto *shortcut = new QShortcut(binding.key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        shortcut->setObjectName(QStringLiteral("shortcut-") + binding.id);
        const QString path = desktopPathForId(binding.id);
        connect(shortcut, &QShortcut::activated, this, [this, path] {
            if (m_router)
                m_router->go(path);
        });
        m_shortcuts.append(shortcut);
    }
}

void DesktopChrome::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (screenHasKeyboard())
        return;
    // At once, so that a key pressed now reaches the frame's shortcuts; then on the
    // screen's own control.
    holdKeyboard();
    QMetaObject::invokeMethod(this, &DesktopChrome::landKeyboard, Qt::QueuedConnection);
}

void DesktopChrome::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The frame itself holds the keyboard after a click on its background or on the
    // side bar (a click on the session badge): given back to it when a sheet closes, or
    // when the window is active again, the keyboard goes on to the screen.
    const Qt::FocusReason reason = event->reason();
    if (!m_holding && (reason == Qt::OtherFocusReason || reason == Qt::ActiveWindowFocusReason))
        QMetaObject::invokeMethod(this, &DesktopChrome::landKeyboard, Qt::QueuedConnection);
}

void DesktopChrome::holdKeyboard()
{
    m_holding = true;
    setFocus(Qt::OtherFocusReason);
    m_holding = false;
}

bool DesktopChrome::screenHasKeyboard() const
{
    QWidget *focused = window()->focusWidget();
    return focused && m_child->isAncestorOf(focused) && focused->isVisible();
}

void DesktopChrome::landKeyboard()
{
    m_landingFrom = window()->focusWidget();
    m_landingAttempts = 0;
    landAgain();
}

void DesktopChrome::landAgain()
{
    // A sheet or dialog open over the frame holds the keys, and gives them back when it
    // closes.
    if (!isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget() || screenHasKeyboard())
        return;
    QWidget *focused = window()->focusWidget();
    if (focused && focused != m_landingFrom && focused != this && focused->isVisible())
        return; // the user has moved it meanwhile
    if (QWidget *control = ui::landingControl(m_child)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No control shown yet: the keys stay in the frame, and the screen is looked at
    // again for a moment.
    if (!focused || !focused->isVisible() || m_sidebar->isAncestorOf(focused))
        holdKeyboard();
    m_landingFrom = window()->focusWidget();
    if (++m_landingAttempts < kLandingAttempts)
        QTimer::singleShot(kLandingRetryMs, this, &DesktopChrome::landAgain);
}

DesktopShell::DesktopShell(QWidget *sections, app::AppContainer &container, app::Router &router, QWidget *parent)
    : DesktopChrome(sections, container, router, parent)
{
    setObjectName(QStringLiteral("desktopShell"));
}

} // namespace korvi::shell
