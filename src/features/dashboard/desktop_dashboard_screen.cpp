/*
 * Shows the home dashboard. It has a header with a greeting and action buttons, four figure cards
 * for today, and a scrolling main column with the coach card, the day's goal and the week chart. A
 * fixed-width side column holds top products, stock alerts, payment shares and two conditional
 * shortcuts. Live values come from a CoachingSources object plus seven sources taken from the
 * container, all wired to scheduleRebuild, which queues one rebuild. Hiding releases every source;
 * showing again queues a rebuild that takes them again.
 */
#include "features/dashboard/desktop_dashboard_screen.h"

#include "core/catalog/emoji.h"
#include "core/coaching/coaching_rules.h"
#include "core/format/ariary.h"
#include "core/format/french_dates.h"
#include "core/format/quantity_format.h"
#include "core/live/ready_future.h"
#include "data/local/tables/product_quantity.h"
#include "features/dashboard/bar_rows_view.h"
#include "features/dashboard/coach_card.h"
#include "features/dashboard/coaching_sources.h"
#include "features/dashboard/coaching_tip_text.h"
#include "features/dashboard/dashboard_figures.h"
#include "features/dashboard/dashboard_icons.h"
#include "features/dashboard/figure_card.h"
#include "features/dashboard/ghost_button.h"
#include "features/dashboard/goal_block.h"
#include "features/dashboard/live_reading.h"
#include "features/dashboard/payment_look.h"
#include "features/dashboard/titled_card.h"
#include "features/dashboard/week_line_chart.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace korvi::dashboard {

namespace {

// Fixed width of the side column's scroll area.
constexpr int kSideWidth = 340;
// Fixed height of the card around the week chart.
constexpr int kChartCardHeight = 230;
// The side cards list at most this many best sellers, and the next constant gives the maximum
// number of stock alerts.
constexpr int kTopRows = 5;
constexpr int kAlertRows = 4;

using namespace Qt::StringLiterals;

// A column of cards that scrolls vertically on its own.
QScrollArea *scrolling(QWidget *column)
{
    // The scroll area resizes the column to its own width and turns horizontal scrolling off, so
    // only vertical scrolling remains.
    auto *area = new QScrollArea;
    area->setWidget(column);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area and its viewport are made transparent and the column stops filling its own
    // background, so the page background shows through.
    area->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    column->setAutoFillBackground(false);
    ui::useSlimScrollBar(area);
    return area;
}

QString firstWord(const QString &name)
{
    // Trims, splits on any run of whitespace and drops empty parts, so "  first   second " gives
    // "first". A blank name gives an empty string.
    const QStringList words = name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

QString longDate(QDate date)
{
    // Joins the weekday, the day number, the month and the year with spaces. The weekday is
    // lowercased to match the lowercase month name.
    return core::frWeekdayName(date.dayOfWeek()).toLower() + u' ' + QString::number(date.day()) + u' ' +
           core::frMonthNameLower(date.month()) + u' ' + QString::number(date.year());
}

} // namespace

DesktopDashboardScreen::DesktopDashboardScreen(app::AppContainer &container, app::Router &router,
                                               DashboardHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_hooks(std::move(hooks))
{
    setObjectName(u"DesktopDashboardScreen"_s);
    m_pages = new QStackedLayout(this);
    m_adminOnly = ui::styledLabel(l10n::AppLocalizations::of().adminOnly(), ui::AppText::po(600, 15, ui::colors::mutedGrey),
                                  u"dashboard-admin-only"_s);
    m_adminOnly->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_adminOnly);
    // Page 0 is the admin-only notice and page 1 the content; rebuild picks between them by index.
    m_pages->addWidget(buildContent());
    // Role changes go through the same queued rebuild as data changes.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopDashboardScreen::scheduleRebuild);
    // The first rebuild runs at once, so the page and the figures are set before the first show.
    rebuild();
}

DesktopDashboardScreen::~DesktopDashboardScreen() = default;

QWidget *DesktopDashboardScreen::buildContent()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    column->addWidget(buildHeader());

    m_collected = new FigureCard(texts.dashboardCollectedToday());
    m_collected->setObjectName(u"dashboard-kpi-collected"_s);
    m_profit = new FigureCard(texts.dashboardProfit());
    m_profit->setObjectName(u"dashboard-kpi-profit"_s);
    m_ticket = new FigureCard(texts.dashboardAverageTicket());
    m_ticket->setObjectName(u"dashboard-kpi-ticket"_s);
    m_sales = new FigureCard(texts.dashboardSalesCount());
    m_sales->setObjectName(u"dashboard-kpi-sales"_s);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(14);
    // The four figure cards share the row equally.
    for (FigureCard *card : {m_collected, m_profit, m_ticket, m_sales})
        figures->addWidget(card, 1);
    column->addLayout(figures);

    auto *body = new QHBoxLayout;
    body->setSpacing(16);
    // The main column takes all the width that the fixed side column leaves.
    body->addWidget(scrolling(buildMainColumn()), 1);
    QScrollArea *side = scrolling(buildSideColumn());
    side->setFixedWidth(kSideWidth);
    body->addWidget(side);
    column->addLayout(body, 1);
    return content;
}

QWidget *DesktopDashboardScreen::buildHeader()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_greeting = ui::styledLabel(QString(), ui::AppText::po(800, 22), u"dashboard-greeting"_s);
    m_subtitle = ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::mutedGrey), u"dashboard-subtitle"_s);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(m_greeting);
    titles->addWidget(m_subtitle);

    m_openTill = new GhostButton(icons::till, texts.dashboardOpenTill(), u"dashboard-open-till"_s);
    auto *addProduct = new GhostButton(ui::icons::plus, texts.dashboardAddProduct(), u"dashboard-add-product"_s);
    auto *reports = new GhostButton(icons::report, texts.dashboardSeeReports(), u"dashboard-see-reports"_s);
    connect(m_openTill, &QPushButton::clicked, this, &DesktopDashboardScreen::openTill);
    connect(addProduct, &QPushButton::clicked, this, [this] { m_router.push(u"/products/new"_s); });
    connect(reports, &QPushButton::clicked, this, [this] { m_router.go(u"/reports"_s); });

    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addLayout(titles, 1);
    for (QPushButton *button : {static_cast<QPushButton *>(m_openTill), static_cast<QPushButton *>(addProduct),
                                static_cast<QPushButton *>(reports)})
        row->addWidget(button, 0, Qt::AlignVCenter);
    return header;
}

QWidget *DesktopDashboardScreen::buildMainColumn()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_coach = new CoachCard;
    // A click on the coach card opens the full coaching page.
    connect(m_coach, &CoachCard::clicked, this, [this] { m_router.go(u"/coaching"_s); });
    m_goal = new GoalBlock;
    m_goalCard = new TitledCard(texts.dashboardGoalTitle(), m_goal);
    m_goalCard->setObjectName(u"dashboard-goal"_s);
    m_chart = new WeekLineChart;
    m_chartCard = new TitledCard(texts.dashboardWeekChart(), m_chart);
    m_chartCard->setObjectName(u"dashboard-chart"_s);
    // The chart card's height is fixed, so the chart keeps a constant size inside the scrolling
    // column.
    m_chartCard->setFixedHeight(kChartCardHeight);

    auto *main = new QWidget;
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(m_coach);
    column->addWidget(m_goalCard);
    column->addWidget(m_chartCard);
    column->addStretch(1);
    return main;
}

QWidget *DesktopDashboardScreen::buildSideColumn()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_deliveries = new GhostButton(icons::delivery, QString(), u"dashboard-deliveries-today"_s);
    m_toCollect = new GhostButton(icons::receipt, QString(), u"dashboard-to-collect"_s);
    connect(m_deliveries, &QPushButton::clicked, this, [this] { m_router.push(u"/deliveries"_s); });
    connect(m_toCollect, &QPushButton::clicked, this, [this] { m_router.push(u"/customers"_s); });
    // Both shortcuts stay hidden until showShortcuts finds deliveries due today or an amount owed.
    m_deliveries->hide();
    m_toCollect->hide();

    m_top = new BarRowsView(78);
    m_top->setObjectName(u"dashboard-top-products"_s);
    m_topCard = new TitledCard(texts.dashboardTopProducts(), m_top);

    m_alerts = new BarRowsView(150);
    m_alerts->setObjectName(u"dashboard-stock-alerts"_s);
    m_restock = new QPushButton(texts.dashboardRestock());
    m_restock->setObjectName(u"dashboard-restock"_s);
    m_restock->setFlat(true);
    m_restock->setCursor(Qt::PointingHandCursor);
    m_restock->setStyleSheet(u"QPushButton { border: none; background: transparent; text-align: left; padding: 0; }"_s);
    ui::AppText::po(700, 12.5, ui::colors::brandViolet).applyTo(m_restock);
    // The restock link leads to the stock section. showStockAlerts shows it only while there are
    // alert rows.
    connect(m_restock, &QPushButton::clicked, this, [this] { m_router.go(u"/stock"_s); });
    auto *alerts = new QWidget;
    auto *alertColumn = new QVBoxLayout(alerts);
    alertColumn->setContentsMargins(0, 0, 0, 0);
    alertColumn->setSpacing(8);
    alertColumn->addWidget(m_alerts);
    alertColumn->addWidget(m_restock, 0, Qt::AlignLeft);
    m_alertsCard = new TitledCard(texts.dashboardStockAlerts(), alerts);

    m_payments = new BarRowsView(120);
    m_payments->setObjectName(u"dashboard-payments"_s);
    m_paymentsCard = new TitledCard(texts.dashboardPayments(), m_payments);

    auto *side = new QWidget;
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_deliveries);
    column->addWidget(m_toCollect);
    column->addWidget(m_topCard);
    column->addWidget(m_alertsCard);
    column->addWidget(m_paymentsCard);
    column->addStretch(1);
    return side;
}

void DesktopDashboardScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The day may have turned while the section was hidden.
    scheduleRebuild();
}

void DesktopDashboardScreen::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hiding drops every live value, so nothing is followed for a hidden dashboard.
    release();
}

void DesktopDashboardScreen::release()
{
    // Nothing was watched yet, or the sources were already released.
    if (!m_coaching)
        return;
    delete m_coaching;
    m_coaching = nullptr;
    // Clearing the day makes the next watch follow the day-bound sources again, even for the same
    // date.
    m_day = QDate();
    // Disconnecting before the reset means that a source still held elsewhere no longer calls this
    // screen's rebuild.
    const auto drop = [this](auto &source) {
        if (source)
            disconnect(source.get(), nullptr, this, nullptr);
        source.reset();
    };
    drop(m_today);
    drop(m_yesterday);
    drop(m_paymentSlices);
    drop(m_dueToday);
    drop(m_outstanding);
    drop(m_settings);
    drop(m_storedGoal);
}

// Replaces the source held in slot with source and connects its changed signal to the given
// member. When the provider hands back the object already held, the slot and its one connection
// stay as they are. Otherwise the old source is disconnected first, so no stale signal reaches the
// screen.
template<class T>
static void follow(DesktopDashboardScreen *screen, std::shared_ptr<core::LiveSource<T>> &slot,
                   std::shared_ptr<core::LiveSource<T>> source, void (DesktopDashboardScreen::*slotFn)())
{
    if (slot == source)
        return;
    if (slot)
        QObject::disconnect(slot.get(), nullptr, screen, nullptr);
    slot = std::move(source);
    QObject::connect(slot.get(), &core::LiveSourceBase::changed, screen, slotFn);
}

void DesktopDashboardScreen::watch(QDate today)
{
    // The first watch creates the coaching sources and connects the three values that do not
    // depend on the day. This happens once until the next release.
    if (!m_coaching) {
        m_coaching = new CoachingSources(m_container, this);
        connect(m_coaching, &CoachingSources::changed, this, &DesktopDashboardScreen::scheduleRebuild);
        m_outstanding = m_container.totalOutstandingProvider();
        m_settings = m_container.settingsProvider();
        m_storedGoal = m_container.dailyGoalProvider();
        for (core::LiveSourceBase *source : std::initializer_list<core::LiveSourceBase *>{
                 m_outstanding.get(), m_settings.get(), m_storedGoal.get()})
            connect(source, &core::LiveSourceBase::changed, this, &DesktopDashboardScreen::scheduleRebuild);
    }
    // The coaching sources move to the new day first, because the windows read just below belong
    // to them.
    m_coaching->watch(today);
    // The four day-bound values are replaced only when the day changes; otherwise the ones held
    // stay connected.
    if (m_day == today)
        return;
    m_day = today;
    const DashboardWindows &w = m_coaching->windows();
    const auto rebuildFn = &DesktopDashboardScreen::scheduleRebuild;
    follow(this, m_today, m_container.periodSummaryProvider(w.today), rebuildFn);
    follow(this, m_yesterday, m_container.periodSummaryProvider(w.yesterday), rebuildFn);
    follow(this, m_paymentSlices, m_container.paymentBreakdownProvider(w.week), rebuildFn);
    // Deliveries are asked for by the start of today's window.
    follow(this, m_dueToday, m_container.deliveriesDueOnProvider(w.today.start), rebuildFn);
}

QList<data::DayBucket> DesktopDashboardScreen::weekBuckets() const
{
    // The week's days are the last seven of the 56 the coach reads: one query less to
    // run after every sale.
    const QList<data::DayBucket> days = valueOr(m_coaching->days56());
    // Seven buckets or fewer are returned whole. With 56 buckets, mid(49) returns indexes 49 to
    // 55.
    return days.size() <= 7 ? days : days.mid(days.size() - 7);
}

bool DesktopDashboardScreen::isLoading() const
{
    // Before the first watch, or after a release, there is nothing to wait for.
    if (!m_coaching)
        return false;
    // An absent source does not count as loading.
    const auto loading = [](const auto &source) { return source && source->value().isLoading(); };
    // A queued rebuild also counts as loading, so the current pass leaves the drawing to the
    // queued one, which will see later values.
    return loading(m_today) || loading(m_yesterday) || loading(m_paymentSlices) ||
           loading(m_dueToday) || loading(m_outstanding) || loading(m_settings) || loading(m_storedGoal) ||
           loading(m_coaching->week()) || loading(m_coaching->previousWeek()) || loading(m_coaching->topProducts()) ||
           loading(m_coaching->activeProducts()) || loading(m_coaching->days56()) || loading(m_coaching->soldIds()) ||
           m_rebuildPending;
}

void DesktopDashboardScreen::scheduleRebuild()
{
    // A sale changes a dozen values one after the other: one rebuild for them all.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Queued, so the rebuild runs when control returns to the event loop, after the other signals
    // of the same pass.
    QMetaObject::invokeMethod(this, &DesktopDashboardScreen::rebuild, Qt::QueuedConnection);
}

void DesktopDashboardScreen::rebuild()
{
    // Cleared first, so any change signalled during this rebuild queues another one.
    m_rebuildPending = false;
    const bool admin = m_container.authControllerProvider().state().isAdmin();
    m_pages->setCurrentIndex(admin ? 1 : 0);
    // Until the first drawing m_shown is false, so the constructor's call fills the figures even
    // though the widget is not yet visible.
    if (!admin || (m_shown && !isVisible()))
        return; // hidden: nothing is watched until it shows again
    const QDateTime now = m_container.clockProvider()();
    // watch comes before the loading check because a new day swaps in sources that have not loaded
    // yet.
    watch(now.date());
    // The first drawing goes ahead with whatever has arrived. Later rebuilds wait until every
    // value has loaded, so the figures already shown stay in place instead of dropping to
    // defaults.
    if (m_shown && isLoading())
        return; // the values come back after a while hidden, or for a new day
    m_shown = true;
    showHeader(now);
    showKeyFigures();
    showGoal(now.date());
    showCoach(now);
    m_chart->setBuckets(weekBuckets());
    // The chart's failure follows the 56-day source that its buckets are cut from.
    if (const std::optional<QString> failed = failureOf(m_coaching->days56()))
        m_chartCard->showFailure(*failed);
    else
        m_chartCard->showContent();
    showTopProducts();
    showStockAlerts();
    showPayments();
    showShortcuts();
}

void DesktopDashboardScreen::showHeader(const QDateTime &now)
{
    const app::AuthState auth = m_container.authControllerProvider().state();
    // Only the first word of the user's name is used in the greeting; without a user the name is
    // empty.
    m_greeting->setText(l10n::AppLocalizations::of().dashboardGreeting(firstWord(auth.user ? auth.user->name : QString())));
    const std::optional<data::Setting> settings = valueOr(m_settings);
    // A missing setting or a blank shop name falls back to the brand name.
    const QString shop = settings && !settings->shopName.trimmed().isEmpty() ? settings->shopName
                                                                             : l10n::AppLocalizations::of().brandName();
    m_subtitle->setText(shop + u" · "_s + longDate(now.date()));
}

void DesktopDashboardScreen::showKeyFigures()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // These read as default summaries when they cannot be read. Each card below checks only the
    // sources it actually uses.
    const data::PeriodSummary today = valueOr(m_today);
    const data::PeriodSummary yesterday = valueOr(m_yesterday);
    const data::PeriodSummary week = valueOr(m_coaching->week());

    // The collected card needs yesterday too, for its delta.
    if (const auto failed = failureOf(m_today, m_yesterday)) {
        m_collected->setFailure(*failed);
    } else {
        m_collected->setValue(core::Ariary::format(today.collected));
        m_collected->setDelta(deltaPct(today.collected, yesterday.collected), texts.dashboardVsYesterday());
    }
    if (const auto failed = failureOf(m_today)) {
        m_profit->setFailure(*failed);
    } else {
        m_profit->setValue(core::Ariary::format(today.grossProfit));
        // The margin note appears only when today's revenue is at least 1. Otherwise the card is
        // passed an empty delta.
        if (const std::optional<qint64> margin = averageMargin(today.grossProfit, today.revenue))
            m_profit->setNote(texts.dashboardMarginNote(*margin), ui::colors::successText);
        else
            m_profit->setDelta(std::nullopt, {});
    }
    // The ticket is computed before the check but shown only when both today and the week read. It
    // is compared with the week's average ticket.
    const qint64 ticket = averageTicket(today.revenue, today.salesCount);
    if (const auto failed = failureOf(m_today, m_coaching->week())) {
        m_ticket->setFailure(*failed);
    } else {
        m_ticket->setValue(core::Ariary::format(ticket));
        m_ticket->setDelta(deltaPct(ticket, averageTicket(week.revenue, week.salesCount)), texts.dashboardVsWeek());
    }
    // The sales count is compared with yesterday's count.
    if (const auto failed = failureOf(m_today, m_yesterday)) {
        m_sales->setFailure(*failed);
    } else {
        m_sales->setValue(QString::number(today.salesCount));
        m_sales->setDelta(deltaPct(today.salesCount, yesterday.salesCount), texts.dashboardVsYesterday());
    }
}

void DesktopDashboardScreen::showGoal(QDate today)
{
    // The goal needs today's takings and the 56 days, because the automatic goal uses the week cut
    // from them.
    if (const auto failed = failureOf(m_today, m_coaching->days56())) {
        m_goalCard->showFailure(*failed);
        return;
    }
    m_goalCard->showContent();
    // A goal that cannot be read counts as not stored: the automatic goal applies.
    const std::optional<qint64> stored = valueOr<std::optional<qint64>>(m_storedGoal, std::nullopt);
    const qint64 collected = valueOr(m_today).collected;
    m_goal->setGoal(collected, dailyGoal(stored, weekBuckets(), today, collected));
}

void DesktopDashboardScreen::showCoach(const QDateTime &now)
{
    // Any failed coaching value replaces the tips with its reason.
    if (const std::optional<QString> failed = m_coaching->failure()) {
        m_coach->setFailure(*failed);
        return;
    }
    QStringList texts;
    // Uses the same rules and texts as the coaching page, so both screens give the same tips for
    // the same values.
    for (const core::CoachingTip &tip : core::buildCoachingTips(coachingInput(m_coaching->facts(), now)))
        texts.append(coachingTipText(tip));
    m_coach->setTips(texts);
}

void DesktopDashboardScreen::showTopProducts()
{
    if (const auto failed = failureOf(m_coaching->topProducts())) {
        m_topCard->showFailure(*failed);
        return;
    }
    m_topCard->showContent();
    const QList<data::TopProduct> top = valueOr(m_coaching->topProducts());
    // The scale starts at 1, so an empty list or zero revenues never divide by zero. The largest
    // revenue over the whole list, not only the listed rows, sets the scale.
    qint64 reference = 1;
    for (const data::TopProduct &product : top)
        reference = std::max(reference, product.revenue);
    QList<BarRow> rows;
    for (const data::TopProduct &product : top.mid(0, kTopRows)) {
        // Bars are scaled to the largest revenue and never drawn below 0.02. Revenues of 50 000,
        // 10 000 and 500 give 1.0, 0.2 and 0.02 (0.01 is raised to 0.02).
        const double fraction = std::clamp(double(product.revenue) / double(reference), 0.02, 1.0);
        // A product with no matching emoji gets the package emoji.
        rows.append({core::emojiForProduct(product.name).value_or(u"📦"_s), product.name, fraction,
                     ui::colors::brandViolet, core::Ariary::format(product.revenue), {}});
    }
    m_top->setRows(rows, l10n::AppLocalizations::of().dashboardNoData(), ui::colors::mutedGrey);
}

void DesktopDashboardScreen::showStockAlerts()
{
    if (const auto failed = failureOf(m_coaching->activeProducts())) {
        m_alertsCard->showFailure(*failed);
        return;
    }
    m_alertsCard->showContent();
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Alerts come smallest stock first, and only the first kAlertRows of them are listed.
    const QList<data::Product> alerts = dashboard::stockAlerts(valueOr(m_coaching->activeProducts()));
    QList<BarRow> rows;
    for (const data::Product &product : alerts.mid(0, kAlertRows)) {
        const qint64 stock = data::ProductQuantity(product).stockMilli();
        // Stock at or below zero is shown in red, and positive low stock in orange.
        rows.append({core::emojiForProduct(product.name).value_or(u"📦"_s), product.name, std::nullopt, {},
                     texts.dashboardStockRemaining(core::formatQty(stock)),
                     stock <= 0 ? ui::colors::dangerRed : ui::colors::warningOrange});
    }
    m_alerts->setRows(rows, texts.dashboardNoAlert(), ui::colors::successText);
    // The restock link shows only when at least one alert row exists.
    m_restock->setVisible(!rows.isEmpty());
}

void DesktopDashboardScreen::showPayments()
{
    if (const auto failed = failureOf(m_paymentSlices)) {
        m_paymentsCard->showFailure(*failed);
        return;
    }
    m_paymentsCard->showContent();
    QList<data::PaymentSlice> slices = valueOr(m_paymentSlices);
    qint64 total = 0;
    for (const data::PaymentSlice &slice : slices)
        total += slice.amount;
    QList<BarRow> rows;
    // With a total of 0 no shares are computed, and the empty text shows instead.
    if (total != 0) {
        // The largest amount comes first; equal amounts keep the order they came in.
        std::stable_sort(slices.begin(), slices.end(),
                         [](const data::PaymentSlice &a, const data::PaymentSlice &b) { return a.amount > b.amount; });
        for (const data::PaymentSlice &slice : slices) {
            const PaymentLook look = paymentLook(slice.method);
            // Each share is rounded on its own, so the labels need not add up to 100: three equal
            // amounts show 33% each. The bars still use the exact fraction.
            const qint64 percent = qint64(std::round(double(slice.amount) * 100.0 / double(total)));
            rows.append({std::nullopt, look.label, double(slice.amount) / double(total), look.color,
                         QString::number(percent) + u'%', {}});
        }
    }
    m_payments->setRows(rows, l10n::AppLocalizations::of().dashboardNoData(), ui::colors::mutedGrey);
}

void DesktopDashboardScreen::showShortcuts()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // A delivery list that cannot be read gives valueOr's empty default, which hides the shortcut.
    const qsizetype due = valueOr(m_dueToday).size();
    m_deliveries->setVisible(due > 0);
    if (due > 0)
        m_deliveries->setText(texts.deliveriesToday(due));
    const qint64 owed = valueOr(m_outstanding);
    m_toCollect->setVisible(owed > 0);
    // The owed total is shown only when it is positive.
    if (owed > 0)
        m_toCollect->setText(texts.homeToCollect(core::Ariary::format(owed)));
}

void DesktopDashboardScreen::setBusy(bool busy)
{
    m_busy = busy;
    // Only the open-till button is disabled while the cash action runs.
    m_openTill->setEnabled(!busy);
}

void DesktopDashboardScreen::openTill()
{
    // A click while the action is still running is ignored.
    if (m_busy)
        return;
    // Read once, not watched: a session not known yet counts as none, and the opening
    // sheet then finds it open and goes on.
    const std::optional<data::CashSession> open =
        valueOr<std::optional<data::CashSession>>(m_container.openSessionProvider(), std::nullopt);
    // If a session is already open, or there is no hook to open one, the result is ready at once
    // and is true only when a session is open. Otherwise the hook asks for the opening float.
    const QFuture<bool> ready = open || !m_hooks.openCashSession ? core::readyFuture(open.has_value())
                                                                  : m_hooks.openCashSession(this);
    // runAction sets busy while the future runs. It goes to the cashier only when a session is
    // open afterwards.
    ui::runAction(this, ready, [this](bool opened) {
        if (opened)
            m_router.go(u"/cashier"_s);
    }, ui::ActionHooks{[this](bool busy) { setBusy(busy); }, {}});
}

} // namespace korvi::dashboard
