/*
 * Gives a screen's header its bell and avatar behaviour. It watches the shared notifications
 * source, caches the list length and emits `countChanged` only when that length moves; a bound
 * bell shows its badge from that signal. The open actions are handed out as callables that hold a
 * `QPointer`, so they do nothing once this object, parented to the screen, is gone.
 */
#include "features/common/header/header_actions.h"

#include "runtime/router/router.h"
#include "features/common/header/notification_entries.h"
#include "features/common/header/notifications_sheet.h"
#include "features/common/header/shell_hooks.h"
#include "ui/banner_circle_button.h"

namespace korvi::common {

namespace {

// A source still loading or in error counts as 0, which hides the badge.
int lengthOf(const core::AsyncValue<QList<core::AppNotification>> &value)
{
    return value.hasValue() ? int(value.value().size()) : 0;
}

} // namespace

// Parented to the screen, so it is deleted together with it.
HeaderActions::HeaderActions(QWidget *screen, app::AppContainer &container, app::Router &router)
    : QObject(screen)
    , m_screen(screen)
    , m_container(container)
    , m_router(&router)
    , m_notifications(notificationsProvider(container))
    , m_count(lengthOf(m_notifications->value()))
{
    connect(m_notifications.get(), &core::LiveSourceBase::changed, this, [this] {
        const int count = lengthOf(m_notifications->value());
        // Changes that leave the length unchanged, such as a different count inside one
        // notification, emit nothing.
        if (count == m_count)
            return;
        m_count = count;
        emit countChanged(count);
    });
}

int HeaderActions::notificationCount() const
{
    return m_count;
}

void HeaderActions::openNotifications() const
{
    // The router is held by `QPointer`; once it is destroyed, the sheet is not opened.
    if (m_router)
        showNotificationsSheet(m_screen, m_container, *m_router);
}

void HeaderActions::openAccountMenu() const
{
    // No hook set means the avatar does nothing.
    if (const auto &hook = shellHooks(m_container).showAccountMenuSheet)
        hook(m_screen);
}

std::function<void()> HeaderActions::notificationsAction() const
{
    // The callable may be stored by a widget that outlives this object, so the guard turns a late
    // call into a no-op.
    return [self = QPointer<const HeaderActions>(this)] {
        if (self)
            self->openNotifications();
    };
}

std::function<void()> HeaderActions::accountAction() const
{
    return [self = QPointer<const HeaderActions>(this)] {
        if (self)
            self->openAccountMenu();
    };
}

void HeaderActions::bindBell(ui::BannerCircleButton *bell)
{
    // The badge is set at once, so binding after a count change still shows the right state.
    bell->setBadge(m_count > 0);
    // The bell is the connection's context, so the update stops when the bell is destroyed.
    connect(this, &HeaderActions::countChanged, bell, [bell](int count) { bell->setBadge(count > 0); });
}

HeaderActions *buildHeaderActions(QWidget *screen, app::AppContainer &container, app::Router &router)
{
    return new HeaderActions(screen, container, router);
}

} // namespace korvi::common
