#include "features/shell/desktop_chrome.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "features/shell/desktop_navigation.h"
#include "features/shell/desktop_sidebar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>

namespace korvi::shell {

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
    QWidget *focused = window()->focusWidget();
    if (!focused || !isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
}

DesktopShell::DesktopShell(QWidget *sections, app::AppContainer &container, app::Router &router, QWidget *parent)
    : DesktopChrome(sections, container, router, parent)
{
    setObjectName(QStringLiteral("desktopShell"));
}

} // namespace korvi::shell
