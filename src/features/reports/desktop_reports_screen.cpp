/*
 * Shows the shop's reports to administrators only: a stacked layout holds a notice page and the
 * report page, and followAuth switches between them as the sign-in state changes. The period shown
 * comes from the tab, an anchor moment and an optional custom range. watchRange asks the container
 * for live sources covering that period and the one before, and every source's changed signal runs
 * refresh, which rewrites the tiles, chart and cards from whatever values have arrived.
 * Categories, settings and stock value do not depend on the period and are taken once per admin
 * session; the tax year summary is watched only while a tax rate is set.
 */
#include "features/reports/desktop_reports_screen.h"

#include "core/export/report_pdf.h"
#include "core/format/ariary.h"
#include "core/reports/period_labels.h"
#include "core/reports/report_ranges.h"
#include "features/common/document_output_entry.h"
#include "features/reports/date_range_picker_dialog.h"
#include "features/reports/live_first_value.h"
#include "features/reports/report_bar_chart.h"
#include "features/reports/report_card.h"
#include "features/reports/report_categories.h"
#include "features/reports/report_export.h"
#include "features/reports/report_figure_tile.h"
#include "features/reports/report_payments.h"
#include "features/reports/report_period_navigator.h"
#include "features/reports/report_page_body.h"
#include "features/reports/report_period_tabs.h"
#include "features/reports/report_rules.h"
#include "features/reports/report_sessions.h"
#include "features/reports/report_stock_value.h"
#include "features/reports/report_tax_section.h"
#include "features/reports/report_top_products.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/date_picker_dialog.h"
#include "ui/flow_layout.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"
#include "ui/snack_bar.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace korvi::reports {

using namespace Qt::StringLiterals;

namespace {

// Reads a live source's value, falling back to `absent` when the source is null or holds no value
// yet, so refresh can draw before any answer arrives.
template<class T>
T valueOr(const std::shared_ptr<core::LiveSource<T>> &source, T absent = T())
{
    if (source && source->value().hasValue())
        return source->value().value();
    return absent;
}

// A source counts as answered once it has stopped loading, whether it ended with a value or not; a
// null source never counts.
template<class T>
bool answered(const std::shared_ptr<core::LiveSource<T>> &source)
{
    return source && !source->value().isLoading();
}

// Good changes are drawn in the success colour and bad ones in red; Tone::none, and any value
// outside the switch, falls to faint grey.
QColor toneColor(TileLine::Tone tone)
{
    switch (tone) {
    case TileLine::Tone::good:
        return ui::colors::successText;
    case TileLine::Tone::bad:
        return ui::colors::dangerRed;
    case TileLine::Tone::none:
        break;
    }
    return ui::colors::faintGrey;
}

void showLine(ReportFigureTile *tile, const TileLine &line)
{
    tile->setLine(line.text, toneColor(line.tone));
}

// Builds a secondary-style header button with an 18-pixel icon in the ink colour and a hand
// cursor.
QPushButton *headerButton(const QString &text, const char *icon, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setProperty(ui::buttonKind::property, ui::buttonKind::secondary);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 18, ui::colors::ink));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    return button;
}

} // namespace

// m_anchor is read from the clock once, here. It stays the reference moment of the period tabs
// until step or pickDate moves it, while now() reads the clock again on each call.
DesktopReportsScreen::DesktopReportsScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_anchor(container.clockProvider()())
{
    setObjectName(u"DesktopReportsScreen"_s);
    // Page 0 is the admin-only notice and page 1 the report content; followAuth relies on this
    // order.
    m_pages = new QStackedLayout(this);
    m_adminOnly = ui::styledLabel(l10n::AppLocalizations::of().adminOnly(),
                                  ui::AppText::po(600, 15, ui::colors::mutedGrey), u"reports-admin-only"_s);
    m_adminOnly->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_adminOnly);
    m_pages->addWidget(buildContent());
    // Each change of sign-in state runs followAuth, which picks the page and starts or stops the
    // reads.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopReportsScreen::followAuth);
    // Called once here so the screen matches the state it is built in.
    followAuth();
}

DesktopReportsScreen::~DesktopReportsScreen() = default;

QWidget *DesktopReportsScreen::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget *header = buildHeader();
    header->setContentsMargins(28, 22, 28, 0);
    column->addWidget(header);

    // Under the fixed top bar, the rest scrolls where the window is too short for it.
    auto *body = new ReportPageBody;
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(28, 14, 28, 22);
    sections->setSpacing(14);
    m_navigator = new ReportPeriodNavigator;
    m_navigator->setFixedWidth(380);
    // The navigator keeps its fixed 380-pixel width at the left instead of stretching across the
    // page.
    sections->addWidget(m_navigator, 0, Qt::AlignLeft);
    sections->addWidget(buildTiles());
    // The sections take any height left over, so the cards fill a tall window.
    sections->addWidget(buildSections(), 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"reports-body"_s);
    scroll->setWidget(body);
    // A resizable widget follows the viewport's width; with the horizontal bar off, content wraps
    // or shrinks instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    ui::useSlimScrollBar(scroll);
    column->addWidget(scroll, 1);

    // The arrows move the anchor by one period either way; step ignores them on the custom tab.
    connect(m_navigator, &ReportPeriodNavigator::previousRequested, this, [this] { step(-1); });
    connect(m_navigator, &ReportPeriodNavigator::nextRequested, this, [this] { step(1); });
    // A click on the period label opens the range picker on the custom tab and the single-day
    // picker on the others.
    connect(m_navigator, &ReportPeriodNavigator::labelRequested, this, [this] {
        if (m_tab == core::ReportsTab::custom)
            pickRange();
        else
            pickDate();
    });
    return content;
}

QWidget *DesktopReportsScreen::buildHeader()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_tabs = new ReportPeriodTabs;
    m_productRevenue = headerButton(texts.reportsProductRevenue(), ui::icons::barChart, u"reports-product-revenue"_s);
    m_pdf = headerButton(texts.reportsPdf(), ui::icons::pdfDocument, u"reports-pdf"_s);
    m_print = headerButton(texts.reportsPrint(), ui::icons::printer, u"reports-print"_s);
    // Each export button gets its own opacity effect here; setBusy later casts graphicsEffect() to
    // QGraphicsOpacityEffect, so the effect has to be installed before setBusy runs.
    for (QPushButton *button : {m_pdf, m_print}) {
        auto *fade = new QGraphicsOpacityEffect(button);
        fade->setOpacity(1.0);
        button->setGraphicsEffect(fade);
    }
    // The custom tab does not switch at once: pickRange sets it only when a range is chosen and
    // otherwise puts the tab bar back to the current tab.
    connect(m_tabs, &ReportPeriodTabs::tabClicked, this, [this](core::ReportsTab tab) {
        if (tab == core::ReportsTab::custom)
            pickRange();
        else
            chooseTab(tab);
    });
    connect(m_productRevenue, &QPushButton::clicked, this, [this] { m_router.push(u"/reports/products"_s); });
    connect(m_pdf, &QPushButton::clicked, this, [this] { exportReport(false); });
    connect(m_print, &QPushButton::clicked, this, [this] { exportReport(true); });

    auto *header = new QWidget;
    // The flow layout wraps the title, tabs and buttons onto further lines when the window is
    // narrow.
    auto *flow = new ui::FlowLayout(header, 14, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(ui::styledLabel(texts.reportsTitle(), ui::AppText::po(800, 24), u"reports-title"_s));
    flow->addWidget(m_tabs);
    flow->addWidget(m_productRevenue);
    flow->addWidget(m_pdf);
    flow->addWidget(m_print);
    return header;
}

QWidget *DesktopReportsScreen::buildTiles()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_profit = new ReportFigureTile(texts.reportsProfit(), u"reports-tile-profit"_s, ReportFigureTile::Form::profit);
    m_collected = new ReportFigureTile(texts.reportsCollected(), u"reports-tile-collected"_s);
    m_sold = new ReportFigureTile(texts.reportsSold(), u"reports-tile-sold"_s);
    m_margin = new ReportFigureTile(texts.reportsGrossMargin(), u"reports-tile-margin"_s);
    m_expenses = new ReportFigureTile(texts.reportsExpenses(), u"reports-tile-expenses"_s);
    m_receivable = new ReportFigureTile(texts.reportsReceivable(), u"reports-tile-receivable"_s);
    m_sales = new ReportFigureTile(texts.reportsSalesCount(), u"reports-tile-sales"_s);
    auto *tiles = new QWidget;
    auto *column = new QVBoxLayout(tiles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The profit tile takes a row of its own; the six other tiles share the next row with equal
    // stretch.
    column->addWidget(m_profit);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (ReportFigureTile *tile : {m_collected, m_sold, m_margin, m_expenses, m_receivable, m_sales})
        row->addWidget(tile, 1);
    column->addLayout(row);
    return tiles;
}

QWidget *DesktopReportsScreen::buildSections()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_chart = new ReportBarChart;
    m_chartCard = new ReportCard(texts.reportsDailyRevenue(), m_chart, u"reports-card-daily"_s);
    m_categories = new ReportCategories;
    auto *categoriesCard = new ReportCard(texts.reportsByCategory(), m_categories, u"reports-card-categories"_s);
    auto *left = new QVBoxLayout;
    left->setSpacing(14);
    left->addWidget(m_chartCard, 1);
    left->addWidget(categoriesCard);

    m_topProducts = new ReportTopProducts;
    m_stockValue = new ReportStockValue;
    m_payments = new ReportPayments;
    m_sessions = new ReportSessions;
    m_tax = new ReportTaxSection;
    auto *stockCard = new ReportCard(texts.reportsStockValue(), m_stockValue, u"reports-card-stock"_s);
    stockCard->setSubtitle(texts.reportsStockToday());
    auto *rightColumn = new QWidget;
    auto *right = new QVBoxLayout(rightColumn);
    right->setContentsMargins(0, 0, 6, 0);
    right->setSpacing(14);
    right->addWidget(new ReportCard(texts.reportsTopProducts(), m_topProducts, u"reports-card-top"_s));
    right->addWidget(stockCard);
    right->addWidget(new ReportCard(texts.reportsPayments(), m_payments, u"reports-card-payments"_s));
    right->addWidget(new ReportCard(texts.reportsSessions(), m_sessions, u"reports-card-sessions"_s));
    right->addWidget(m_tax);
    right->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"reports-side-column"_s);
    scroll->setWidget(rightColumn);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::useSlimScrollBar(scroll);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    scroll->setFixedWidth(346);
    // The tax section's request to set a rate opens the settings route.
    connect(m_tax, &ReportTaxSection::setRateRequested, this, [this] { m_router.push(u"/settings"_s); });

    auto *sections = new QWidget;
    auto *row = new QHBoxLayout(sections);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The left column takes the remaining width; the right column stays fixed at 346 pixels and
    // scrolls on its own.
    row->addLayout(left, 3);
    row->addWidget(scroll);
    return sections;
}

QDateTime DesktopReportsScreen::now() const
{
    return m_container.clockProvider()();
}

core::DateTimeRange DesktopReportsScreen::range() const
{
    // The range is derived from the current tab, the anchor and, on the custom tab, m_custom.
    return core::rangeForTab(m_tab, m_anchor, m_custom);
}

core::DateTimeRange DesktopReportsScreen::comparedRange() const
{
    // The period just before the shown one; its summary feeds the percentage changes on the tiles.
    return previousRange(m_tab, range());
}

core::DateTimeRange DesktopReportsScreen::taxYearRange() const
{
    return core::taxYearRangeFor(m_tab, m_anchor, m_custom);
}

// True only while watching and once every period source, plus categories and settings, has
// answered. The year summary counts only when a tax rate is set, since watchTaxYear creates it
// only then.
bool DesktopReportsScreen::settled() const
{
    const bool rated = valueOr(m_settings).has_value() && valueOr(m_settings)->taxRateBp.has_value();
    return m_watching && answered(m_summary) && answered(m_previousSummary) && answered(m_daily) &&
           answered(m_top) && answered(m_categorySlices) && answered(m_paymentSlices) && answered(m_sessionRows) &&
           answered(m_categoryRows) && answered(m_settings) && (!rated || answered(m_yearSummary));
}

void DesktopReportsScreen::chooseTab(core::ReportsTab tab)
{
    m_tab = tab;
    // Dropping the custom range makes the new range follow the anchor again.
    m_custom.reset();
    watchRange();
}

void DesktopReportsScreen::step(int periods)
{
    if (m_tab == core::ReportsTab::custom)
        return;
    // The present has no next period.
    if (periods > 0 && range().end > now())
        return;
    // The shift is done by period type, so a step of -1 on a month tab moves to the month before.
    m_anchor = core::shiftAnchorTab(m_tab, m_anchor, periods);
    watchRange();
}

void DesktopReportsScreen::setCustomRange(QDate first, QDate last)
{
    // Ends given in either order are accepted.
    if (last < first)
        std::swap(first, last);
    m_tab = core::ReportsTab::custom;
    // The end is exclusive: first 4, last 10 becomes the 4th at midnight up to the 11th at
    // midnight, and pickRange subtracts the day again to show 4–10.
    m_custom = core::DateTimeRange{first.startOfDay(), last.addDays(1).startOfDay()};
    watchRange();
}

void DesktopReportsScreen::pickDate()
{
    const QDate today = now().date();
    // Days can be picked from January 1 five years back up to today.
    const QDate first(today.year() - 5, 1, 1);
    // An anchor outside that window opens the picker at the nearest allowed day.
    const QDate initial = std::clamp(m_anchor.date(), first, today);
    core::whenFinished(ui::DatePickerDialog::pick(this, initial, first, today), this,
                       [this](QFuture<std::optional<QDate>> picked) {
                           const std::optional<QDate> day = picked.result();
                           // A cancelled pick leaves the anchor and the range unchanged.
                           if (!day)
                               return;
                           // The picked day becomes the anchor at midnight; the tab stays the
                           // same, so the period containing that day is shown.
                           m_anchor = day->startOfDay();
                           watchRange();
                       });
}

void DesktopReportsScreen::pickRange()
{
    const QDate today = now().date();
    std::optional<DateRangePickerDialog::Days> initial;
    if (m_custom)
        initial = DateRangePickerDialog::Days{m_custom->start.date(), m_custom->end.date().addDays(-1)};
    core::whenFinished(DateRangePickerDialog::pick(this, initial, QDate(today.year() - 5, 1, 1), today), this,
                       [this](QFuture<std::optional<DateRangePickerDialog::Days>> picked) {
                           const std::optional<DateRangePickerDialog::Days> days = picked.result();
                           if (days)
                               setCustomRange(days->first, days->second);
                           else
                               m_tabs->setCurrent(m_tab);
                       });
}

void DesktopReportsScreen::followAuth()
{
    const bool admin = m_container.authControllerProvider().state().isAdmin();
    // Index 1 is the report content and index 0 the admin-only notice.
    m_pages->setCurrentIndex(admin ? 1 : 0);
    if (!admin) {
        // Nothing of the shop is read for anyone else.
        releaseRange();
        // Disconnecting before the reset keeps a source that is still alive elsewhere from calling
        // refresh on this screen.
        for (const auto &source : {std::static_pointer_cast<core::LiveSourceBase>(m_categoryRows),
                                   std::static_pointer_cast<core::LiveSourceBase>(m_settings),
                                   std::static_pointer_cast<core::LiveSourceBase>(m_stock)}) {
            if (source)
                disconnect(source.get(), nullptr, this, nullptr);
        }
        m_categoryRows.reset();
        m_settings.reset();
        m_stock.reset();
        return;
    }
    // An admin who is already watching keeps the current sources; a repeated state change does not
    // rebuild them.
    if (m_watching)
        return;
    m_categoryRows = m_container.categoriesProvider();
    // Settings are taken before watchRange, because watchTaxYear reads them to decide whether a
    // tax year summary is needed.
    m_settings = m_container.settingsProvider();
    m_stock = m_container.stockValueProvider();
    connect(m_categoryRows.get(), &core::LiveSourceBase::changed, this, &DesktopReportsScreen::refresh);
    connect(m_stock.get(), &core::LiveSourceBase::changed, this, &DesktopReportsScreen::refresh);
    // A rate entered in the settings shows at once, with the year's figures it needs.
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, [this] {
        watchTaxYear();
        refresh();
    });
    // Period sources follow the current tab and anchor, which were kept while signed out.
    watchRange();
}

void DesktopReportsScreen::releaseRange()
{
    // Every period source is disconnected before it is dropped, so no late answer reaches refresh.
    for (const auto &source : {std::static_pointer_cast<core::LiveSourceBase>(m_summary),
                               std::static_pointer_cast<core::LiveSourceBase>(m_previousSummary),
                               std::static_pointer_cast<core::LiveSourceBase>(m_yearSummary),
                               std::static_pointer_cast<core::LiveSourceBase>(m_daily),
                               std::static_pointer_cast<core::LiveSourceBase>(m_top),
                               std::static_pointer_cast<core::LiveSourceBase>(m_categorySlices),
                               std::static_pointer_cast<core::LiveSourceBase>(m_paymentSlices),
                               std::static_pointer_cast<core::LiveSourceBase>(m_sessionRows)}) {
        if (source)
            disconnect(source.get(), nullptr, this, nullptr);
    }
    m_summary.reset();
    m_previousSummary.reset();
    m_yearSummary.reset();
    m_daily.reset();
    m_top.reset();
    m_categorySlices.reset();
    m_paymentSlices.reset();
    m_sessionRows.reset();
    // Cleared so that settled, watchTaxYear and exportReport treat the screen as not reading.
    m_watching = false;
}

void DesktopReportsScreen::watchRange()
{
    // Only an admin's screen reads; the tab and anchor still change, and the next followAuth
    // watches them.
    if (!m_container.authControllerProvider().state().isAdmin())
        return;
    // The old range's values go first: their late answers can no longer reach the screen.
    releaseRange();
    const core::DateTimeRange shown = range();
    m_summary = m_container.periodSummaryProvider(shown);
    // The previous period gets its own summary source, separate from the shown one.
    m_previousSummary = m_container.periodSummaryProvider(comparedRange());
    m_daily = m_container.dailyTotalsProvider(shown);
    m_top = m_container.topProductsProvider(shown);
    m_categorySlices = m_container.categoryBreakdownProvider(shown);
    m_paymentSlices = m_container.paymentBreakdownProvider(shown);
    m_sessionRows = m_container.sessionsInRangeProvider(shown);
    for (const auto &source : {std::static_pointer_cast<core::LiveSourceBase>(m_summary),
                               std::static_pointer_cast<core::LiveSourceBase>(m_previousSummary),
                               std::static_pointer_cast<core::LiveSourceBase>(m_daily),
                               std::static_pointer_cast<core::LiveSourceBase>(m_top),
                               std::static_pointer_cast<core::LiveSourceBase>(m_categorySlices),
                               std::static_pointer_cast<core::LiveSourceBase>(m_paymentSlices),
                               std::static_pointer_cast<core::LiveSourceBase>(m_sessionRows)})
        connect(source.get(), &core::LiveSourceBase::changed, this, &DesktopReportsScreen::refresh);
    // Set before watchTaxYear, which returns early while not watching.
    m_watching = true;
    watchTaxYear();
    // Draws at once with whatever the new sources hold; later answers come in through their
    // changed signals.
    refresh();
}

void DesktopReportsScreen::watchTaxYear()
{
    if (!m_watching)
        return;
    const std::optional<data::Setting> settings = valueOr(m_settings);
    const bool rated = settings && settings->taxRateBp.has_value();
    // Without a tax rate no year is read, and any year summary held is dropped.
    if (!rated) {
        if (m_yearSummary)
            disconnect(m_yearSummary.get(), nullptr, this, nullptr);
        m_yearSummary.reset();
        return;
    }
    auto year = m_container.periodSummaryProvider(taxYearRange());
    // When the container hands back the source already held, it is kept as is, so its single
    // connection to refresh is not doubled.
    if (year == m_yearSummary)
        return;
    if (m_yearSummary)
        disconnect(m_yearSummary.get(), nullptr, this, nullptr);
    m_yearSummary = std::move(year);
    connect(m_yearSummary.get(), &core::LiveSourceBase::changed, this, &DesktopReportsScreen::refresh);
}

void DesktopReportsScreen::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QDateTime moment = now();
    const core::DateTimeRange shown = range();
    m_tabs->setCurrent(m_tab);
    // Passing the moment lets the label use the present, as in "Aujourd’hui"; exportReport passes
    // none.
    m_navigator->setLabel(core::reportsTabLabel(m_tab, m_anchor, m_custom, moment));
    m_navigator->setShowArrows(m_tab != core::ReportsTab::custom);
    // Uses the same test as step: a range ending after the present has no next period.
    m_navigator->setHasNext(shown.end <= moment);

    const data::PeriodSummary summary = valueOr(m_summary);
    // The previous summary is used only once it has answered with a value; otherwise every change
    // line gets no comparison.
    const data::PeriodSummary *before = answered(m_previousSummary) && m_previousSummary->value().hasValue()
                                            ? &m_previousSummary->value().value()
                                            : nullptr;
    // Takes a member pointer, so one helper reads revenue, operating expenses or the sales count
    // from the previous summary.
    const auto previous = [before](qint64 data::PeriodSummary::*figure) -> std::optional<qint64> {
        if (before == nullptr)
            return std::nullopt;
        return before->*figure;
    };

    m_profit->setValue(core::Ariary::format(summary.netEstimatedProfit()));
    m_profit->setLine(u"—"_s, ui::colors::successText);
    m_collected->setValue(core::Ariary::format(summary.collected));
    m_sold->setValue(core::Ariary::format(summary.revenue));
    showLine(m_sold, changeLine(percentChange(summary.revenue, previous(&data::PeriodSummary::revenue)), false));
    m_margin->setValue(core::Ariary::format(summary.grossProfit));
    // A margin percentage, when marginPercent yields one, replaces the change line under the
    // margin tile.
    if (const std::optional<qint64> rate = marginPercent(summary.revenue, summary.grossProfit))
        m_margin->setLine(texts.reportsMarginHint(*rate), ui::colors::successText);
    else
        showLine(m_margin, changeLine(std::nullopt, false));
    m_expenses->setValue(core::Ariary::format(summary.operatingExpenses));
    showLine(m_expenses, changeLine(percentChange(summary.operatingExpenses,
                                                  previous(&data::PeriodSummary::operatingExpenses)),
                                    true));
    m_receivable->setValue(core::Ariary::format(summary.receivable));
    m_sales->setValue(QString::number(summary.salesCount));
    showLine(m_sales, changeLine(percentChange(summary.salesCount, previous(&data::PeriodSummary::salesCount)), false));

    const QList<data::DayBucket> days = valueOr(m_daily);
    m_chart->setBuckets(days);
    m_chartCard->setSubtitle(bestDaySubtitle(days));

    m_topProducts->setProducts(valueOr(m_top));
    QHash<QString, data::Category> categories;
    // Categories are indexed by id so each slice's id resolves to a name and an icon.
    for (const data::Category &category : valueOr(m_categoryRows))
        categories.insert(category.id, category);
    m_categories->setSlices(
        valueOr(m_categorySlices),
        [&categories, &texts](const std::optional<QString> &id) {
            // Slices without a category get the "no category" text; an id with no matching
            // category shows a dash.
            if (!id)
                return texts.reportsNoCategory();
            const auto found = categories.constFind(*id);
            return found == categories.cend() ? u"—"_s : found->name;
        },
        [&categories](const std::optional<QString> &id) {
            // Missing or unknown categories, or categories without an icon, get an empty icon
            // name.
            if (!id)
                return QString();
            const auto found = categories.constFind(*id);
            return found == categories.cend() ? QString() : found->icon.value_or(QString());
        });
    m_payments->setSlices(valueOr(m_paymentSlices));
    m_stockValue->setValue(valueOr(m_stock));
    // Today's date is passed along with the session figures.
    m_sessions->setFigures(sessionFigures(valueOr(m_sessionRows)), moment.date());

    const std::optional<data::Setting> settings = valueOr(m_settings);
    const std::optional<qint64> rate = settings ? settings->taxRateBp : std::nullopt;
    // Two estimates come from the same rate: one for the shown period's revenue and one for the
    // tax year's. With no year summary, the year's revenue comes from a default PeriodSummary.
    m_tax->setAmounts(core::exporting::reportTaxEstimate(rate, summary.revenue),
                      core::exporting::reportTaxEstimate(rate, valueOr(m_yearSummary).revenue));
}

void DesktopReportsScreen::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *button : {m_pdf, m_print}) {
        button->setEnabled(!busy);
        // The cast works because buildHeader gave each of these buttons an opacity effect; busy
        // buttons are drawn at half opacity.
        static_cast<QGraphicsOpacityEffect *>(button->graphicsEffect())->setOpacity(busy ? 0.5 : 1.0);
    }
}

void DesktopReportsScreen::exportReport(bool print)
{
    // Repeated clicks during an export, and clicks from a screen that is not reading, do nothing.
    if (m_busy || !m_watching)
        return;
    const core::DateTimeRange shown = range();
    // The document always names its day by its date, never "Aujourd’hui".
    const QString periodLabel = core::reportsTabLabel(m_tab, m_anchor, m_custom, std::nullopt);
    // The export takes its own reads of the settings, the summary and the top products for the
    // shown range, apart from the sources the screen draws from.
    const ReportReads reads{m_container.settingsRepositoryProvider()->get(),
                            internal::currentValueOf(m_container.periodSummaryProvider(shown), this),
                            internal::currentValueOf(m_container.topProductsProvider(shown), this)};
    const QFuture<void> delivered =
        deliverReport(this, reads, periodLabel, now(), print, common::documentOutputFor(m_container, this));
    // Success needs no step; the busy hook greys the two buttons for the whole run, and a failure
    // shows the export-failed message.
    ui::runAction(this, delivered, [] {},
                  ui::ActionHooks{.busy = [this](bool busy) { setBusy(busy); },
                                  .failed = [this](const QString &) {
                                      ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().reportsExportFailed());
                                  }});
}

} // namespace korvi::reports
