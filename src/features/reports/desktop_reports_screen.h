#pragma once

#include "core/live/live_source.h"
#include "core/reports/date_time_range.h"
#include "core/reports/report_period.h"
#include "core/stock/stock_status.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/settings_table.h"
#include "data/repositories/reports/category_slice.h"
#include "data/repositories/reports/day_bucket.h"
#include "data/repositories/reports/payment_slice.h"
#include "data/repositories/reports/period_summary.h"
#include "data/repositories/reports/top_product.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::reports {

class ReportBarChart;
class ReportCard;
class ReportCategories;
class ReportFigureTile;
class ReportPayments;
class ReportPeriodNavigator;
class ReportPeriodTabs;
class ReportSessions;
class ReportStockValue;
class ReportTaxSection;
class ReportTopProducts;

// "/reports" and "/reports-page": the administrator's report of one period (a day, the
// rolling seven days, a month, a year or a free range of days), its figures beside
// those of the period just before it, the money received per day, the best products,
// categories and payment methods, the stock's value today, the cash sessions and a tax
// estimate; printed or shared as a PDF. Anyone else reads "Réservé à l'administrateur".
//
// Every figure is a live value of the period's range, read on the database worker.
// Moving to another period lets go of the old range's values before taking the new
// ones, so an answer for a range no longer shown never reaches the screen. A figure
// still loading, or whose query failed, counts as 0 (an empty list).
class DesktopReportsScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopReportsScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~DesktopReportsScreen() override;

    core::ReportsTab tab() const { return m_tab; }
    QDateTime anchor() const { return m_anchor; }
    const std::optional<core::DateTimeRange> &customRange() const { return m_custom; }
    // The period shown and the one it is compared with.
    core::DateTimeRange range() const;
    core::DateTimeRange comparedRange() const;
    // The calendar year of the tax estimate.
    core::DateTimeRange taxYearRange() const;
    // True once every figure of the period shown has its answer.
    bool settled() const;
    bool busy() const { return m_busy; }

    // What the segments, arrows and pickers do.
    void chooseTab(core::ReportsTab tab);
    void step(int periods);
    void setCustomRange(QDate first, QDate last);
    void pickDate();
    void pickRange();
    // "PDF" (print false) and "Imprimer" (print true).
    void exportReport(bool print);

    ReportPeriodTabs *periodTabs() const { return m_tabs; }
    ReportPeriodNavigator *navigator() const { return m_navigator; }
    ReportFigureTile *profitTile() const { return m_profit; }
    ReportFigureTile *collectedTile() const { return m_collected; }
    ReportFigureTile *soldTile() const { return m_sold; }
    ReportFigureTile *marginTile() const { return m_margin; }
    ReportFigureTile *expensesTile() const { return m_expenses; }
    ReportFigureTile *receivableTile() const { return m_receivable; }
    ReportFigureTile *salesTile() const { return m_sales; }
    ReportCard *chartCard() const { return m_chartCard; }
    ReportBarChart *chart() const { return m_chart; }
    ReportTopProducts *topProducts() const { return m_topProducts; }
    ReportCategories *categories() const { return m_categories; }
    ReportPayments *payments() const { return m_payments; }
    ReportStockValue *stockValue() const { return m_stockValue; }
    ReportSessions *sessions() const { return m_sessions; }
    ReportTaxSection *taxSection() const { return m_tax; }
    QPushButton *productRevenueButton() const { return m_productRevenue; }
    QPushButton *pdfButton() const { return m_pdf; }
    QPushButton *printButton() const { return m_print; }
    QLabel *adminOnlyLabel() const { return m_adminOnly; }

private:
    QWidget *buildContent();
    QWidget *buildHeader();
    QWidget *buildTiles();
    QWidget *buildSections();
    QDateTime now() const;
    void followAuth();
    void watchRange();
    void watchTaxYear();
    void releaseRange();
    void refresh();
    void setBusy(bool busy);

    app::AppContainer &m_container;
    app::Router &m_router;

    core::ReportsTab m_tab = core::ReportsTab::month;
    QDateTime m_anchor;
    std::optional<core::DateTimeRange> m_custom;
    bool m_busy = false;
    bool m_watching = false;

    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_summary;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_previousSummary;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_yearSummary;
    std::shared_ptr<core::LiveSource<QList<data::DayBucket>>> m_daily;
    std::shared_ptr<core::LiveSource<QList<data::TopProduct>>> m_top;
    std::shared_ptr<core::LiveSource<QList<data::CategorySlice>>> m_categorySlices;
    std::shared_ptr<core::LiveSource<QList<data::PaymentSlice>>> m_paymentSlices;
    std::shared_ptr<core::LiveSource<QList<data::CashSession>>> m_sessionRows;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categoryRows;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    std::shared_ptr<core::LiveSource<core::StockValue>> m_stock;

    QStackedLayout *m_pages = nullptr;
    QLabel *m_adminOnly = nullptr;
    ReportPeriodTabs *m_tabs = nullptr;
    QPushButton *m_productRevenue = nullptr;
    QPushButton *m_pdf = nullptr;
    QPushButton *m_print = nullptr;
    ReportPeriodNavigator *m_navigator = nullptr;
    ReportFigureTile *m_profit = nullptr;
    ReportFigureTile *m_collected = nullptr;
    ReportFigureTile *m_sold = nullptr;
    ReportFigureTile *m_margin = nullptr;
    ReportFigureTile *m_expenses = nullptr;
    ReportFigureTile *m_receivable = nullptr;
    ReportFigureTile *m_sales = nullptr;
    ReportCard *m_chartCard = nullptr;
    ReportBarChart *m_chart = nullptr;
    ReportTopProducts *m_topProducts = nullptr;
    ReportCategories *m_categories = nullptr;
    ReportPayments *m_payments = nullptr;
    ReportStockValue *m_stockValue = nullptr;
    ReportSessions *m_sessions = nullptr;
    ReportTaxSection *m_tax = nullptr;
};

} // namespace korvi::reports
