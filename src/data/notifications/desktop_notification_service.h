#pragma once

#include "data/notifications/local_notification_service.h"

namespace korvi::data {

// The desktop has no scheduled local notifications: preparing succeeds, scheduling
// and cancelling fail with NotificationsUnsupportedError.
class DesktopNotificationService : public LocalNotificationService
{
public:
    void initialize() override;
    void scheduleAt(int id, const QString &title, const QString &body, const QDateTime &at) override;
    void cancelAll() override;
};

} // namespace korvi::data
