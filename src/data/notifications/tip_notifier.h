#pragma once

#include "core/coaching/scheduled_tip.h"

#include <QFuture>
#include <QList>

namespace korvi::data {

// Hands the day's tips to the platform's local notification service.
class TipNotifier
{
public:
    virtual ~TipNotifier() = default;

    // Prepares the notification service; later calls return at once.
    virtual QFuture<void> init() = 0;
    // One notification per tip, in list order, at the next occurrence of its hour.
    virtual QFuture<void> schedule(const QList<core::ScheduledTip> &tips) = 0;
    // Cancels every pending notification of the service.
    virtual QFuture<void> cancelAll() = 0;
};

} // namespace korvi::data
