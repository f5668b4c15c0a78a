/*
 * Stub of the local notification service for the desktop; the scheduling arguments are unnamed
 * because the call throws before any use.
 */
#include "data/notifications/desktop_notification_service.h"

#include "data/notifications/notifications_unsupported_error.h"

namespace korvi::data {

// Empty, so that LocalTipNotifier's preparation succeeds on the desktop and only scheduling or
// cancelling fails.
void DesktopNotificationService::initialize()
{
}

void DesktopNotificationService::scheduleAt(int, const QString &, const QString &, const QDateTime &)
{
    throw NotificationsUnsupportedError();
}

void DesktopNotificationService::cancelAll()
{
    throw NotificationsUnsupportedError();
}

} // namespace korvi::data
