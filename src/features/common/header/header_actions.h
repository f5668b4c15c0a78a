#pragma once

#include "core/coaching/app_notification.h"
#include "core/live/live_source.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::ui {
class BannerCircleButton;
} // namespace korvi::ui

namespace korvi::common {

// What the bell and the avatar of a bannered screen do: the number of notifications
// (the length of the live list, not the sum of the counts inside it), the action that
// opens the notifications sheet and the one that opens the account menu. It lives
// with its screen and follows the notification list.
class HeaderActions : public QObject
{
    Q_OBJECT

public:
    HeaderActions(QWidget *screen, app::AppContainer &container, app::Router &router);

    int notificationCount() const;
    // Opens the notifications sheet over the screen's window.
    void openNotifications() const;
    // Opens the account menu (the cloud side's hook), when one is set.
    void openAccountMenu() const;

    std::function<void()> notificationsAction() const;
    std::function<void()> accountAction() const;

    // Keeps the bell's dot in step with the count: shown above 0.
    void bindBell(ui::BannerCircleButton *bell);

signals:
    void countChanged(int count);

private:
    QWidget *m_screen;
    app::AppContainer &m_container;
    QPointer<app::Router> m_router;
    std::shared_ptr<core::LiveSource<QList<core::AppNotification>>> m_notifications;
    int m_count = 0;
};

// The header actions of `screen`, owned by it.
HeaderActions *buildHeaderActions(QWidget *screen, app::AppContainer &container, app::Router &router);

} // namespace korvi::common
