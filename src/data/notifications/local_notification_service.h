#pragma once

#include <QDateTime>
#include <QString>

namespace korvi::data {

// The platform's local notification service, as far as the tip notifier uses it.
class LocalNotificationService
{
public:
    virtual ~LocalNotificationService() = default;

    // Prepares the service and its platform-specific part, where the platform has one.
    virtual void initialize() = 0;
    // Shows a notification with `id`, `title` and `body` at `at`.
    virtual void scheduleAt(int id, const QString &title, const QString &body, const QDateTime &at) = 0;
    // Cancels every pending notification.
    virtual void cancelAll() = 0;
};

} // namespace korvi::data
