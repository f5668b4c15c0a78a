/*
 * Turns the stock alert count, parked cart count and session flag into the shell's reminder list.
 * One entry is appended per condition, in a fixed order.
 */
#include "core/coaching/app_notification.h"

namespace korvi::core {

QList<AppNotification> buildNotifications(int stockAlertCount, int parkedCount, bool sessionOpen)
{
    QList<AppNotification> notifications;
    // Zero or negative counts add nothing. The session reminder depends only on the flag, so its
    // count stays 0.
    if (stockAlertCount > 0)
        notifications.append({NotifKind::lowStock, stockAlertCount, QStringLiteral("/stock?filter=low")});
    if (sessionOpen)
        notifications.append({NotifKind::sessionOpen, 0, QStringLiteral("/cash-session/close")});
    if (parkedCount > 0)
        notifications.append({NotifKind::parked, parkedCount, QStringLiteral("/cashier")});
    return notifications;
}

} // namespace korvi::core
