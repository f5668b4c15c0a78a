#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/products_table.h"
#include "data/repositories/reports/day_bucket.h"
#include "data/repositories/reports/period_summary.h"
#include "data/repositories/reports/top_product.h"
#include "features/dashboard/dashboard_figures.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <memory>
#include <optional>

namespace korvi::app {
class AppContainer;
}

namespace korvi::dashboard {

// The live values the coaching indicators come from (the week and the week before,
// the week's best sellers, the active products, the 56 days and the products sold in
// the last 31 days), held from the container for one day. changed() tells any new
// value; watch() moves them to another day.
class CoachingSources : public QObject
{
    Q_OBJECT

public:
    explicit CoachingSources(app::AppContainer &container, QObject *parent = nullptr);

    // Holds the values of the day `today`; nothing when they are already that day's.
    void watch(QDate today);
    QDate day() const { return m_day; }
    const DashboardWindows &windows() const { return m_windows; }

    CoachingFacts facts() const;
    // The French reason of the first value that failed; none when none did.
    std::optional<QString> failure() const;

    const std::shared_ptr<core::LiveSource<data::PeriodSummary>> &week() const { return m_week; }
    const std::shared_ptr<core::LiveSource<data::PeriodSummary>> &previousWeek() const { return m_previousWeek; }
    const std::shared_ptr<core::LiveSource<QList<data::TopProduct>>> &topProducts() const { return m_top; }
    const std::shared_ptr<core::LiveSource<QList<data::Product>>> &activeProducts() const { return m_products; }
    const std::shared_ptr<core::LiveSource<QList<data::DayBucket>>> &days56() const { return m_days56; }
    const std::shared_ptr<core::LiveSource<QSet<QString>>> &soldIds() const { return m_sold; }

signals:
    void changed();

private:
    template<class T>
    void hold(std::shared_ptr<core::LiveSource<T>> &slot, std::shared_ptr<core::LiveSource<T>> source);

    app::AppContainer &m_container;
    QDate m_day;
    DashboardWindows m_windows;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_week;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_previousWeek;
    std::shared_ptr<core::LiveSource<QList<data::TopProduct>>> m_top;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    std::shared_ptr<core::LiveSource<QList<data::DayBucket>>> m_days56;
    std::shared_ptr<core::LiveSource<QSet<QString>>> m_sold;
};

} // namespace korvi::dashboard
