/*
 * Shows the administrator's sales one day at a time. A header steps between days, three figure
 * cards compare the day with the day before, and a table lists the day's sales with a footer.
 * watchDay fetches four live sources anew whenever the day changes: the day's sales, the previous
 * day's sales, and the summaries of both days. Any change from them, and any change of auth state,
 * runs rebuild to refresh the figures. A stacked layout shows anyone who is not an administrator
 * only the admin-only notice. Clicking a sale, or pressing Enter on one, pushes its detail route.
 */
#include "features/history/desktop_history_screen.h"

#include "core/format/ariary.h"
#include "core/reports/report_ranges.h"
#include "features/history/history_kpi_card.h"
#include "features/history/history_sales_model.h"
#include "features/history/history_table_delegate.h"
#include "features/history/history_table_header.h"
#include "features/history/history_widgets.h"
#include "features/history/live_values.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/icon_tile_button.h"
#include "ui/row_keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::history {

namespace {

// No comparison shows in grey. Zero or growth shows in the success colour, and a drop shows in
// red; for example, -5 is red and 0 is the success colour.
QColor comparisonColor(std::optional<qint64> change)
{
    if (!change)
        return ui::colors::mutedGrey;
    return *change >= 0 ? ui::colors::successText : ui::colors::dangerRed;
}

} // namespace

// m_day starts at the clock's current date. Both pages are built before watchDay, because the
// rebuild it triggers writes to those widgets.
DesktopHistoryScreen::DesktopHistoryScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_day(today())
{
    setObjectName(QStringLiteral("DesktopHistoryScreen"));
    m_pages = new QStackedLayout(this);
    m_adminOnly = ui::styledLabel(l10n::AppLocalizations::of().adminOnly(),
                                  ui::AppText::po(600, 15, ui::colors::mutedGrey), QStringLiteral("history-admin-only"));
    m_adminOnly->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_adminOnly);
    m_pages->addWidget(buildContent());
    // Logging in or out reruns rebuild, which switches between the notice and the content.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopHistoryScreen::rebuild);
    watchDay();
}

DesktopHistoryScreen::~DesktopHistoryScreen() = default;

QWidget *DesktopHistoryScreen::buildContent()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_collected = new HistoryKpiCard(texts.historyCollected());
    m_collected->setObjectName(QStringLiteral("history-kpi-collected"));
    m_count = new HistoryKpiCard(texts.historySalesCount());
    m_count->setObjectName(QStringLiteral("history-kpi-count"));
    m_average = new HistoryKpiCard(texts.historyAverageTicket());
    m_average->setObjectName(QStringLiteral("history-kpi-average"));
    auto *figures = new QHBoxLayout;
    figures->setSpacing(14);
    // The three cards share the width equally.
    for (HistoryKpiCard *card : {m_collected, m_count, m_average})
        figures->addWidget(card, 1);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 22, 28, 22);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    column->addLayout(figures);
    column->addWidget(buildTable(), 1);
    return content;
}

QWidget *DesktopHistoryScreen::buildHeader()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_previous = new ui::IconTileButton(QByteArray(ui::icons::chevronLeft), 40, 20);
    m_previous->setObjectName(QStringLiteral("history-previous-day"));
    m_previous->setAccessibleName(texts.historyPreviousDay());
    m_next = new ui::IconTileButton(QByteArray(ui::icons::chevronRight), 40, 20);
    m_next->setObjectName(QStringLiteral("history-next-day"));
    m_next->setAccessibleName(texts.historyNextDay());
    m_date = ui::styledLabel(QString(), ui::AppText::po(700, 15), QStringLiteral("history-date"));
    m_date->setAlignment(Qt::AlignCenter);
    m_date->setMinimumWidth(230);
    m_today = internal::kindButton(texts.historyToday(), ui::buttonKind::secondary, QStringLiteral("history-today"), 40);
    // Previous and next step one day at a time; stepDay refuses any day after today.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { stepDay(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { stepDay(1); });
    connect(m_today, &QPushButton::clicked, this, &DesktopHistoryScreen::goToToday);

    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(ui::styledLabel(texts.historyTitle(), ui::AppText::po(800, 24), QStringLiteral("history-title")));
    row->addStretch(1);
    row->addWidget(m_previous);
    row->addWidget(m_date);
    row->addWidget(m_next);
    row->addSpacing(6);
    row->addWidget(m_today);
    return header;
}

QWidget *DesktopHistoryScreen::buildTable()
{
    m_model = new HistorySalesModel(this);
    m_list = new QListView;
    internal::setUpSalesList(m_list, QStringLiteral("history-sales"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new HistoryTableDelegate(m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // The sale id comes from the model's SaleIdRole; openSale ignores an empty id.
        openSale(index.data(HistorySalesModel::SaleIdRole).toString());
    });
    // From the keyboard: Tab reaches the sales, Enter opens the current one as a click
    // does (its receipt and its cancellation are on its detail).
    new ui::RowKeys(
        m_list, [this](const QModelIndex &index) { openSale(index.data(HistorySalesModel::SaleIdRole).toString()); });
    m_empty = ui::styledLabel(l10n::AppLocalizations::of().historyNoSale(),
                              ui::AppText::po(600, 14, ui::colors::mutedGrey), QStringLiteral("history-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    auto *area = new QWidget;
    m_tablePages = new QStackedLayout(area);
    // Page 0 is the no-sale label and page 1 is the table; showSales picks the page.
    m_tablePages->addWidget(m_empty);
    m_tablePages->addWidget(m_list);

    m_footerCount = ui::styledLabel(QString(), ui::AppText::po(600, 12.5, ui::colors::bodyGrey),
                                    QStringLiteral("history-footer-count"));
    m_footerCollected = ui::styledLabel(QString(), ui::AppText::po(700, 13), QStringLiteral("history-footer-collected"));
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(18, 10, 18, 4);
    footer->addWidget(m_footerCount);
    footer->addStretch(1);
    footer->addWidget(m_footerCollected);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 10);
    column->setSpacing(0);
    column->addWidget(new HistoryTableHeader);
    column->addWidget(area, 1);
    // A one-pixel rule in the line colour separates the table from its footer.
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(ui::colors::line.name()));
    column->addWidget(rule);
    column->addLayout(footer);
    auto *card = new ui::AppCard(body, 0);
    card->setObjectName(QStringLiteral("history-table"));
    return card;
}

// The container's clock is asked on every call rather than cached, so a change of date is seen by
// the next check.
QDate DesktopHistoryScreen::today() const
{
    return m_container.clockProvider()().date();
}

// There is a bound forward but none backward. For example, from today, days = 1 gives tomorrow,
// which is later than today and so ignored, while days = -1 always moves.
void DesktopHistoryScreen::stepDay(int days)
{
    const QDate candidate = m_day.addDays(days);
    if (candidate > today())
        return;
    setDay(candidate);
}

void DesktopHistoryScreen::goToToday()
{
    setDay(today());
}

void DesktopHistoryScreen::setDay(QDate day)
{
    // Choosing the day already shown neither refetches nor resets the scroll.
    if (day == m_day)
        return;
    m_day = day;
    watchDay();
}

void DesktopHistoryScreen::openSale(const QString &saleId)
{
    // Only a sale with an id opens, as "/history/sale/" followed by that id.
    if (!saleId.isEmpty())
        m_router.push(QStringLiteral("/history/sale/") + saleId);
}

void DesktopHistoryScreen::watchDay()
{
    // The previous day's sources are disconnected first, so a late change from them cannot rebuild
    // the new day. Null sources are skipped.
    for (const auto &source : {std::static_pointer_cast<core::LiveSourceBase>(m_sales),
                               std::static_pointer_cast<core::LiveSourceBase>(m_previousSales),
                               std::static_pointer_cast<core::LiveSourceBase>(m_summary),
                               std::static_pointer_cast<core::LiveSourceBase>(m_previousSummary)}) {
        if (source)
            disconnect(source.get(), nullptr, this, nullptr);
    }
    // The day before is fetched so that every card can show its change against it.
    const QDate previous = m_day.addDays(-1);
    m_sales = m_container.salesForDayProvider(m_day.startOfDay());
    m_previousSales = m_container.salesForDayProvider(previous.startOfDay());
    m_summary = m_container.periodSummaryProvider(core::dayRange(m_day));
    m_previousSummary = m_container.periodSummaryProvider(core::dayRange(previous));
    for (const auto &source : {std::static_pointer_cast<core::LiveSourceBase>(m_previousSales),
                               std::static_pointer_cast<core::LiveSourceBase>(m_summary),
                               std::static_pointer_cast<core::LiveSourceBase>(m_previousSummary)})
        connect(source.get(), &core::LiveSourceBase::changed, this, &DesktopHistoryScreen::rebuild);
    // A change in the day's sales also refreshes the table, keeping its scroll; the other three
    // sources only refresh the figures.
    connect(m_sales.get(), &core::LiveSourceBase::changed, this, [this] {
        showSales(false);
        rebuild();
    });
    // A new day starts the table at the top.
    showSales(true);
    rebuild();
}

void DesktopHistoryScreen::showSales(bool newDay)
{
    // A sale recorded or cancelled while the table is scrolled keeps it where it is.
    const int scrolled = newDay ? 0 : m_list->verticalScrollBar()->value();
    const QList<data::Sale> sales = internal::valueOr(m_sales);
    m_model->setSales(sales);
    m_list->verticalScrollBar()->setValue(scrolled);
    // Sales reloaded for the same day are shown again at the saved scroll position.
    m_tablePages->setCurrentIndex(sales.isEmpty() ? 0 : 1);
}

void DesktopHistoryScreen::rebuild()
{
    // Any user who is not an administrator sees only page 0, whatever the sources hold.
    const bool admin = m_container.authControllerProvider().state().isAdmin();
    m_pages->setCurrentIndex(admin ? 1 : 0);

    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // On today or later, next and "today" are both disabled, since neither could move forward.
    const bool atToday = m_day >= today();
    m_next->setEnabled(!atToday);
    m_today->setEnabled(!atToday);
    m_date->setText(historyDayText(m_day));

    const QList<data::Sale> sales = internal::valueOr(m_sales);
    // The collected amount comes from the day's summary; the other figures come from the sales
    // list.
    m_figures = historyDayFigures(sales, internal::valueOr(m_summary).collected);
    const HistoryDayFigures before =
        historyDayFigures(internal::valueOr(m_previousSales), internal::valueOr(m_previousSummary).collected);

    // percentChange may give none, which comparisonColor shows in grey.
    const std::optional<qint64> collectedChange = percentChange(m_figures.collected, before.collected);
    m_collected->setValue(core::Ariary::format(m_figures.collected));
    m_collected->setLine(comparisonLine(collectedChange), comparisonColor(collectedChange));
    m_count->setValue(QString::number(m_figures.salesCount));
    // With no sale time known, the line shows a dash instead of the last sale's time.
    m_count->setLine(m_figures.lastSaleAt ? texts.historyLastSale(timeText(*m_figures.lastSaleAt)) : QStringLiteral("—"),
                     ui::colors::mutedGrey);
    const std::optional<qint64> averageChange = percentChange(m_figures.averageTicket, before.averageTicket);
    m_average->setValue(core::Ariary::format(m_figures.averageTicket));
    m_average->setLine(comparisonLine(averageChange), comparisonColor(averageChange));

    // The footer repeats the listed count and the collected amount below the table.
    m_footerCount->setText(texts.historySalesToday(m_figures.listed));
    m_footerCollected->setText(texts.historyCollectedFooter(core::Ariary::format(m_figures.collected)));
}

} // namespace korvi::history
