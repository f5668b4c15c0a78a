#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/sales_table.h"
#include "data/repositories/reports/period_summary.h"
#include "features/history/history_figures.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::ui {
class IconTileButton;
}

namespace korvi::history {

class HistoryKpiCard;
class HistorySalesModel;

// "/history" for an administrator: the sales of any past day, cancelled ones included,
// with the money collected, the number of sales and the average ticket compared with
// the day before, the table of the day's sales (a click, or Enter on the row the keyboard
// is on, opens a sale's detail) and its footer. Anyone else reads "Réservé à l'administrateur".
class DesktopHistoryScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopHistoryScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~DesktopHistoryScreen() override;

    QDate day() const { return m_day; }
    // One day back (no lower limit) or forward (never past today).
    void stepDay(int days);
    void goToToday();
    // The sale's detail, pushed over the history.
    void openSale(const QString &saleId);

    const HistoryDayFigures &figures() const { return m_figures; }
    ui::IconTileButton *previousButton() const { return m_previous; }
    ui::IconTileButton *nextButton() const { return m_next; }
    QPushButton *todayButton() const { return m_today; }
    QLabel *dateLabel() const { return m_date; }
    HistoryKpiCard *collectedCard() const { return m_collected; }
    HistoryKpiCard *countCard() const { return m_count; }
    HistoryKpiCard *averageCard() const { return m_average; }
    QListView *saleList() const { return m_list; }
    HistorySalesModel *saleModel() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }
    QLabel *footerCount() const { return m_footerCount; }
    QLabel *footerCollected() const { return m_footerCollected; }
    QLabel *adminOnlyLabel() const { return m_adminOnly; }

private:
    QWidget *buildContent();
    QWidget *buildHeader();
    QWidget *buildTable();
    QDate today() const;
    void setDay(QDate day);
    void watchDay();
    void showSales(bool newDay);
    void rebuild();

    app::AppContainer &m_container;
    app::Router &m_router;
    QDate m_day;
    HistoryDayFigures m_figures;

    std::shared_ptr<core::LiveSource<QList<data::Sale>>> m_sales;
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> m_previousSales;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_summary;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_previousSummary;

    QStackedLayout *m_pages = nullptr;
    QLabel *m_adminOnly = nullptr;
    ui::IconTileButton *m_previous = nullptr;
    ui::IconTileButton *m_next = nullptr;
    QPushButton *m_today = nullptr;
    QLabel *m_date = nullptr;
    HistoryKpiCard *m_collected = nullptr;
    HistoryKpiCard *m_count = nullptr;
    HistoryKpiCard *m_average = nullptr;
    QStackedLayout *m_tablePages = nullptr;
    QListView *m_list = nullptr;
    HistorySalesModel *m_model = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_footerCount = nullptr;
    QLabel *m_footerCollected = nullptr;
};

} // namespace korvi::history
