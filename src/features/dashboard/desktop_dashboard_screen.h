#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/deliveries_table.h"
#include "data/local/tables/settings_table.h"
#include "data/repositories/reports/day_bucket.h"
#include "data/repositories/reports/payment_slice.h"
#include "data/repositories/reports/period_summary.h"

#include <QDate>
#include <QFuture>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
template<class T>
class AsyncEntry;
} // namespace korvi::app

namespace korvi::dashboard {

class BarRowsView;
class CoachCard;
class CoachingSources;
class FigureCard;
class GhostButton;
class GoalBlock;
class TitledCard;
class WeekLineChart;

// What the dashboard opens that another area of the program owns.
struct DashboardHooks
{
    // Asks the opening float and opens a cash session over the window of `from`; true
    // when a session is open afterwards, false when the user gave up.
    std::function<QFuture<bool>(QWidget *from)> openCashSession;
};

// "/home", the administrator's home: the greeting, the day's four key figures against
// yesterday or the week, the goal of the day, the coach's first two tips, the curve of
// the last seven days, the week's best products, the stock alerts, the week's payment
// methods and the shortcuts to the till, the product form, the reports, the deliveries
// of the day and the customers who owe money. Every figure is a live value of the
// container, so a sale recorded anywhere shows at once; hidden (another section of the
// frame in front) it lets its values go, so that the till does not pay for refreshing
// them, and reads them again when shown. A value that cannot be read
// shows its French reason in its own card while the others still show. It writes
// nothing. Anyone but an administrator reads "Réservé à l'administrateur".
class DesktopDashboardScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopDashboardScreen(app::AppContainer &container, app::Router &router, DashboardHooks hooks = {},
                           QWidget *parent = nullptr);
    ~DesktopDashboardScreen() override;

    // "Ouvrir la caisse": to the till, after opening a session when none is known open.
    void openTill();
    bool isBusy() const { return m_busy; }
    // True while one of the values it shows has not arrived yet.
    bool isLoading() const;

    QLabel *adminOnlyLabel() const { return m_adminOnly; }
    QLabel *greetingLabel() const { return m_greeting; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    FigureCard *collectedCard() const { return m_collected; }
    FigureCard *profitCard() const { return m_profit; }
    FigureCard *ticketCard() const { return m_ticket; }
    FigureCard *salesCard() const { return m_sales; }
    GoalBlock *goalBlock() const { return m_goal; }
    TitledCard *goalCard() const { return m_goalCard; }
    CoachCard *coachCard() const { return m_coach; }
    WeekLineChart *weekChart() const { return m_chart; }
    TitledCard *chartCard() const { return m_chartCard; }
    BarRowsView *topProducts() const { return m_top; }
    TitledCard *topCard() const { return m_topCard; }
    BarRowsView *stockAlerts() const { return m_alerts; }
    TitledCard *alertsCard() const { return m_alertsCard; }
    QPushButton *restockLink() const { return m_restock; }
    BarRowsView *payments() const { return m_payments; }
    TitledCard *paymentsCard() const { return m_paymentsCard; }
    GhostButton *deliveriesShortcut() const { return m_deliveries; }
    GhostButton *toCollectShortcut() const { return m_toCollect; }
    GhostButton *openTillButton() const { return m_openTill; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildHeader();
    QWidget *buildMainColumn();
    QWidget *buildSideColumn();
    void watch(QDate today);
    void release();
    void scheduleRebuild();
    void rebuild();
    void showHeader(const QDateTime &now);
    void showKeyFigures();
    void showGoal(QDate today);
    void showCoach(const QDateTime &now);
    void showTopProducts();
    void showStockAlerts();
    void showPayments();
    void showShortcuts();
    void setBusy(bool busy);
    QList<data::DayBucket> weekBuckets() const;

    app::AppContainer &m_container;
    app::Router &m_router;
    DashboardHooks m_hooks;
    bool m_busy = false;
    bool m_rebuildPending = false;
    // Figures were shown once: while values load again they stay as they were.
    bool m_shown = false;
    QDate m_day;

    CoachingSources *m_coaching = nullptr;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_today;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_yesterday;
    std::shared_ptr<core::LiveSource<QList<data::PaymentSlice>>> m_paymentSlices;
    std::shared_ptr<core::LiveSource<QList<data::Delivery>>> m_dueToday;
    std::shared_ptr<core::LiveSource<qint64>> m_outstanding;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    std::shared_ptr<app::AsyncEntry<std::optional<qint64>>> m_storedGoal;

    QStackedLayout *m_pages = nullptr;
    QLabel *m_adminOnly = nullptr;
    QLabel *m_greeting = nullptr;
    QLabel *m_subtitle = nullptr;
    GhostButton *m_openTill = nullptr;
    FigureCard *m_collected = nullptr;
    FigureCard *m_profit = nullptr;
    FigureCard *m_ticket = nullptr;
    FigureCard *m_sales = nullptr;
    CoachCard *m_coach = nullptr;
    GoalBlock *m_goal = nullptr;
    TitledCard *m_goalCard = nullptr;
    WeekLineChart *m_chart = nullptr;
    TitledCard *m_chartCard = nullptr;
    GhostButton *m_deliveries = nullptr;
    GhostButton *m_toCollect = nullptr;
    BarRowsView *m_top = nullptr;
    TitledCard *m_topCard = nullptr;
    BarRowsView *m_alerts = nullptr;
    TitledCard *m_alertsCard = nullptr;
    QPushButton *m_restock = nullptr;
    BarRowsView *m_payments = nullptr;
    TitledCard *m_paymentsCard = nullptr;
};

} // namespace korvi::dashboard
