#pragma once

#include "core/live/live_source.h"
#include "core/reports/date_time_range.h"
#include "core/reports/report_period.h"
#include "data/repositories/expenses/expense_occurrences.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::expenses {

class ExpensesView;

// "/expenses" for a cashier (and the compact list for anyone): the expenses of
// today, the last seven days or this month, with their total. A cashier sees only
// the expenses they recorded and cannot change them; for an administrator a tap on
// an entry offers to edit or delete it.
class ExpensesScreen : public QWidget
{
    Q_OBJECT

public:
    ExpensesScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~ExpensesScreen() override;

    core::ReportPeriod period() const { return m_period; }
    void setPeriod(core::ReportPeriod period);
    // The actions of the entry of `row` (administrators only).
    void openEntry(int row);
    void pickPeriod();

    ExpensesView *view() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void back();

    app::AppContainer &m_container;
    app::Router &m_router;
    core::ReportPeriod m_period = core::ReportPeriod::month;
    core::DateTimeRange m_range;
    std::shared_ptr<core::LiveSource<QList<data::ExpenseOccurrence>>> m_occurrences;
    ExpensesView *m_view = nullptr;
};

} // namespace korvi::expenses
