#pragma once

#include <QList>
#include <QString>

namespace korvi::core {

// What an in-app reminder is about.
enum class NotifKind { lowStock, sessionOpen, parked };

// A reminder counted in the shell's header and listed in its notifications
// sheet; tapping it opens `route`.
struct AppNotification
{
    NotifKind kind = NotifKind::lowStock;
    int count = 0;
    QString route;

    friend bool operator==(const AppNotification &, const AppNotification &) = default;
};

// The reminders to show, in this order: products out of stock or low
// ("/stock?filter=low"), an open cash session ("/cash-session/close", count 0),
// parked carts ("/cashier"). Each appears only when there is something to
// report; the list is empty otherwise.
QList<AppNotification> buildNotifications(int stockAlertCount, int parkedCount, bool sessionOpen);

} // namespace korvi::core
