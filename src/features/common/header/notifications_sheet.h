#pragma once

#include "core/coaching/app_notification.h"
#include "core/live/live_source.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::ui {
class BottomSheet;
}

namespace korvi::common {

// True when the route (its part before any "?") is a section of the router's shell
// that the notifications go to rather than push: "/home", "/cashier", "/products",
// "/reports" and "/more".
bool notificationRouteIsTab(const QString &route);

// The content of the notifications sheet: the title, then one card per notification in
// list order, or "Aucune notification pour le moment.". It follows the live list while
// it is open; a tap on a card tells its route.
class NotificationsSheet : public QWidget
{
    Q_OBJECT

public:
    explicit NotificationsSheet(std::shared_ptr<core::LiveSource<QList<core::AppNotification>>> notifications,
                                QWidget *parent = nullptr);

signals:
    void chosen(const QString &route);

private:
    void rebuild();

    std::shared_ptr<core::LiveSource<QList<core::AppNotification>>> m_notifications;
    QLabel *m_empty;
    QVBoxLayout *m_cards;
};

// Opens the notifications sheet over the window of `from`. A tap on a notification
// closes the sheet and goes to its route when notificationRouteIsTab(route), and pushes
// it on top of the current screen otherwise. Returns the sheet, already open.
ui::BottomSheet *showNotificationsSheet(QWidget *from, app::AppContainer &container, app::Router &router);

} // namespace korvi::common
