#include "data/notifications/daily_tips_service.h"

#include "core/coaching/scheduled_tip.h"

#include <stdexcept>

namespace korvi::data {

DailyTipsService::DailyTipsService(std::shared_ptr<TipNotifier> notifier)
    : m_notifier(std::move(notifier))
{
    if (!m_notifier)
        throw std::invalid_argument("DailyTipsService needs a tip notifier");
}

QFuture<void> DailyTipsService::refresh(const QDateTime &now, core::TipFrequency frequency)
{
    // The notifier is kept alive by the continuation until the refresh has ended.
    std::shared_ptr<TipNotifier> notifier = m_notifier;
    return notifier->cancelAll()
        .then([notifier, now, frequency] { return notifier->schedule(core::plannedTips(now, frequency)); })
        .unwrap();
}

} // namespace korvi::data
