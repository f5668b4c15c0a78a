#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/sales_table.h"
#include "data/repositories/reports/period_summary.h"
#include "features/history/history_figures.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::history {

class HistoryView;

// "/history" for a cashier: today's sales of every cashier, with the money collected
// and the number of sales; a tile opens the sale's detail. Only an administrator may
// step to another day (never past today) or pick one from a calendar; a cashier always
// sees today.
class HistoryScreen : public QWidget
{
    Q_OBJECT

public:
    HistoryScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~HistoryScreen() override;

    QDate day() const { return m_day; }
    // Moves by `days` when the signed-in user is an administrator and the day reached
    // is not after today; nothing otherwise.
    void stepDay(int days);
    // Opens the calendar (1 January 2020 to today) for an administrator.
    void pickDay();

    const HistoryDayFigures &figures() const { return m_figures; }
    HistoryView *view() const { return m_view; }

private:
    bool isAdmin() const;
    QDate today() const;
    void setDay(QDate day);
    void watchDay();
    void rebuild();
    void leave();

    app::AppContainer &m_container;
    app::Router &m_router;
    QDate m_day;
    HistoryDayFigures m_figures;
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> m_sales;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_summary;
    HistoryView *m_view = nullptr;
};

} // namespace korvi::history
