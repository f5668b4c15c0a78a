/*
 * Runs the day view of the history. It holds the shown day, reads that day's sales and period
 * summary from live sources, and hands the resulting figures to a HistoryView. Day changes go
 * through setDay, which resubscribes in watchDay, which in turn rebuilds. rebuild also runs on
 * each live change and each sign-in change. Only an administrator can move away from today.
 */
#include "features/history/history_screen.h"

#include "core/format/french_dates.h"
#include "core/live/when_finished.h"
#include "core/reports/report_ranges.h"
#include "features/history/history_view.h"
#include "features/history/history_widgets.h"
#include "features/history/live_values.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/date_picker_dialog.h"
#include "ui/desktop_page.h"

#include <QVBoxLayout>

namespace korvi::history {

HistoryScreen::HistoryScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_day(today())
{
    setObjectName(QStringLiteral("HistoryScreen"));
    HistoryView::Actions actions;
    actions.back = [this] { leave(); };
    actions.previousDay = [this] { stepDay(-1); };
    actions.nextDay = [this] { stepDay(1); };
    actions.pickDay = [this] { pickDay(); };
    actions.openSale = [this](const QString &saleId) {
        // An empty id pushes no route.
        if (!saleId.isEmpty())
            m_router.push(QStringLiteral("/history/sale/") + saleId);
    };
    m_view = new HistoryView(std::move(actions));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ui::DesktopPage(m_view));

    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &HistoryScreen::rebuild);
    watchDay();
}

HistoryScreen::~HistoryScreen() = default;

bool HistoryScreen::isAdmin() const
{
    return m_container.authControllerProvider().state().isAdmin();
}

QDate HistoryScreen::today() const
{
    return m_container.clockProvider()().date();
}

void HistoryScreen::stepDay(int days)
{
    if (!isAdmin())
        return;
    // There is no lower limit here. Going past today is refused, so stepDay(1) on today does
    // nothing.
    const QDate candidate = m_day.addDays(days);
    if (candidate > today())
        return;
    setDay(candidate);
}

void HistoryScreen::pickDay()
{
    if (!isAdmin())
        return;
    // The picker is bounded from 1 January 2020 to today. A dismissed picker or an empty answer
    // leaves the day unchanged.
    core::whenFinished(ui::DatePickerDialog::pick(this, m_day, QDate(2020, 1, 1), today()), this,
                       [this](QFuture<std::optional<QDate>> picked) {
                           if (picked.resultCount() > 0 && picked.result())
                               setDay(*picked.result());
                       });
}

void HistoryScreen::setDay(QDate day)
{
    // The same day keeps the current sources instead of subscribing again.
    if (day == m_day)
        return;
    m_day = day;
    watchDay();
}

void HistoryScreen::watchDay()
{
    // The previous day's sources are disconnected first, so a late change from them cannot rebuild
    // the new day.
    if (m_sales)
        disconnect(m_sales.get(), nullptr, this, nullptr);
    if (m_summary)
        disconnect(m_summary.get(), nullptr, this, nullptr);
    m_sales = m_container.salesForDayProvider(m_day.startOfDay());
    m_summary = m_container.periodSummaryProvider(core::dayRange(m_day));
    connect(m_sales.get(), &core::LiveSourceBase::changed, this, &HistoryScreen::rebuild);
    connect(m_summary.get(), &core::LiveSourceBase::changed, this, &HistoryScreen::rebuild);
    rebuild();
}

void HistoryScreen::rebuild()
{
    const bool admin = isAdmin();
    // A cashier who was shown another day (an administrator signed out meanwhile)
    // comes back to today.
    if (!admin && m_day != today()) {
        // setDay comes back to rebuild through watchDay with the right sources, so this pass stops
        // here.
        setDay(today());
        return;
    }
    const QList<data::Sale> sales = internal::valueOr(m_sales);
    m_figures = historyDayFigures(sales, internal::valueOr(m_summary).collected);
    HistoryView::Values values;
    values.dayText = core::frLongDate(m_day);
    values.canPickDay = admin;
    values.showArrows = admin;
    values.canGoBack = admin;
    // Forward is offered only before today; on today canGoForward is false.
    values.canGoForward = admin && m_day < today();
    values.collected = m_figures.collected;
    values.salesCount = m_figures.salesCount;
    values.sales = sales;
    m_view->setValues(values);
}

void HistoryScreen::leave()
{
    internal::leave(m_router, QStringLiteral("/cashier"));
}

} // namespace korvi::history
