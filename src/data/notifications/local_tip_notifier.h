#pragma once

#include "core/time/clock.h"
#include "data/notifications/local_notification_service.h"
#include "data/notifications/tip_notifier.h"

#include <QTimeZone>
#include <memory>

namespace korvi::data {

// The tip notifier over the platform's local notification service (by default the
// desktop's, which can neither schedule nor cancel). Every operation prepares the
// service first, once for the notifier's life, and completes at once.
class LocalTipNotifier : public TipNotifier
{
public:
    explicit LocalTipNotifier(std::unique_ptr<LocalNotificationService> service = nullptr,
                              core::Clock clock = core::systemClock());
    ~LocalTipNotifier() override;

    // Takes "Indian/Antananarivo" as the zone of tip times and prepares the service.
    // A zone missing from the system's time-zone data fails with std::runtime_error;
    // the notifier then stays unprepared and the next call tries again.
    QFuture<void> init() override;
    // Each tip at today's `hour`:00 in the zone of tip times when that is still ahead,
    // else at the same time the next day.
    QFuture<void> schedule(const QList<core::ScheduledTip> &tips) override;
    QFuture<void> cancelAll() override;

    bool isInitialized() const { return m_initialized; }

private:
    void initNow();

    std::unique_ptr<LocalNotificationService> m_service;
    core::Clock m_clock;
    QTimeZone m_zone;
    bool m_initialized = false;
};

} // namespace korvi::data
