/*
 * Holds the live sources that the coaching tips are built from, for the dashboard windows of one
 * day, and re-emits changed whenever any of them changes. watch() does nothing when called again
 * for the same day; for a new day it asks the container for each source and swaps it in through
 * hold(). facts() and failure() read the current values through the reading helpers.
 */
#include "features/dashboard/coaching_sources.h"

#include "features/dashboard/live_reading.h"
#include "runtime/container/app_container.h"

namespace korvi::dashboard {

CoachingSources::CoachingSources(app::AppContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
{
}

template<class T>
void CoachingSources::hold(std::shared_ptr<core::LiveSource<T>> &slot, std::shared_ptr<core::LiveSource<T>> source)
{
    // Holding the same source again keeps its single connection instead of adding a second one.
    if (slot == source)
        return;
    // The old source's connections to this object are cut before it is released, so it no longer
    // emits changed here.
    if (slot)
        disconnect(slot.get(), nullptr, this, nullptr);
    slot = std::move(source);
    connect(slot.get(), &core::LiveSourceBase::changed, this, &CoachingSources::changed);
}

void CoachingSources::watch(QDate today)
{
    if (m_day == today)
        return;
    m_day = today;
    m_windows = dashboardWindows(today);
    hold(m_products, m_container.activeProductsProvider());
    hold(m_week, m_container.periodSummaryProvider(m_windows.week));
    hold(m_previousWeek, m_container.periodSummaryProvider(m_windows.previousWeek));
    hold(m_top, m_container.topProductsProvider(m_windows.week));
    hold(m_days56, m_container.dailyTotalsProvider(m_windows.days56));
    hold(m_sold, m_container.soldProductIdsProvider(m_windows.soldWindow));
}

CoachingFacts CoachingSources::facts() const
{
    CoachingFacts facts;
    facts.week = valueOr(m_week);
    facts.previousWeek = valueOr(m_previousWeek);
    facts.topProducts = valueOr(m_top);
    facts.activeProducts = valueOr(m_products);
    facts.days56 = valueOr(m_days56);
    facts.soldIds = known(m_sold);
    return facts;
}

std::optional<QString> CoachingSources::failure() const
{
    return failureOf(m_week, m_previousWeek, m_top, m_products, m_days56, m_sold);
}

} // namespace korvi::dashboard
