#pragma once

#include "core/coaching/tip_frequency.h"
#include "data/notifications/tip_notifier.h"

#include <QDateTime>
#include <QFuture>
#include <memory>

namespace korvi::data {

// Plans the day's tips and hands them to the tip notifier.
class DailyTipsService
{
public:
    explicit DailyTipsService(std::shared_ptr<TipNotifier> notifier);

    // Replaces every pending tip notification by the tips planned for `now` (local time)
    // and `frequency`: cancels them all, then schedules the new plan. Ends with the first
    // failure of either step (on the desktop, the cancelling already fails; the caller
    // ignores it).
    QFuture<void> refresh(const QDateTime &now, core::TipFrequency frequency);

private:
    std::shared_ptr<TipNotifier> m_notifier;
};

} // namespace korvi::data
