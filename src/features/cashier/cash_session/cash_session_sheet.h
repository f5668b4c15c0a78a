#pragma once

#include "core/cash/cash_totals.h"
#include "core/live/live_source.h"
#include "data/local/tables/cash_sessions_table.h"

#include <QFuture>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::cashier {

namespace internal {
class KvRow;
}

// The content of the session sheet: the live figures of the open session, row by row
// ("cash-row-float", "cash-row-collected", ... "cash-row-theoretical"), and the three
// actions "cash-movement-button", "cash-print-button" and "cash-close-button".
class CashSessionSheet : public QWidget
{
    Q_OBJECT

public:
    CashSessionSheet(app::AppContainer &container, const data::CashSession &session, QWidget *parent = nullptr);

    // The figures on display: CashTotals::empty(float) until the live ones arrive.
    core::CashTotals shownTotals() const;
    // The row named `name`, if shown.
    internal::KvRow *row(const QString &name) const;

signals:
    void movementRequested();
    void closeRequested();

private:
    void showTotals();
    void printInterimReport();

    app::AppContainer &m_container;
    data::CashSession m_session;
    std::shared_ptr<core::LiveSource<core::CashTotals>> m_totals;
    QVBoxLayout *m_rows;
};

// The sheet of the open `session` over the window of `from`: its movement action
// opens the movement sheet for the same session, its closing action pushes
// "/cash-session/close" on `router`. Yields when the sheet has closed.
QFuture<void> showCashSessionSheet(QWidget *from, app::AppContainer &container, app::Router &router,
                                   const data::CashSession &session);

} // namespace korvi::cashier
