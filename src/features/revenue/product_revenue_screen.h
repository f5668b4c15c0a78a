#pragma once

#include "core/live/live_source.h"
#include "core/reports/date_time_range.h"
#include "data/repositories/reports/product_revenue.h"
#include "features/revenue/product_revenue_rules.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::revenue {

class AdminGate;
class ProductRevenueModel;

// "/reports/products": the products sold in one month with their revenue, quantity,
// estimated margin and share of the month, a warning on weak margins, a search, three
// sorts, each product's twelve months, and the list shown exported as PDF or CSV.
// It only reads. The figures are the shop's margins: anyone but an administrator
// reads "Réservé à l'administrateur".
class ProductRevenueScreen : public QWidget
{
    Q_OBJECT

public:
    ProductRevenueScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~ProductRevenueScreen() override;

    // The first day of the month shown.
    QDateTime month() const { return m_month; }
    ProductRevenueSort sort() const { return m_sort; }
    bool isBusy() const { return m_busy; }
    ProductRevenueModel *model() const { return m_model; }

    // One month back (-1) or forward (+1); never past the current month.
    void shiftMonth(int delta);
    void setSort(ProductRevenueSort sort);
    // Exports the list shown; does nothing while an export runs.
    void exportList(bool asPdf);
    // Opens the twelve months of the product at `row` of the list shown.
    void openMonths(int row);

private:
    QWidget *buildContent();
    void watchMonth();
    void rebuild();
    void setBusy(bool busy);
    bool isCurrentMonth() const;
    void back();

    app::AppContainer &m_container;
    app::Router &m_router;
    QDateTime m_month;
    ProductRevenueSort m_sort = ProductRevenueSort::revenue;
    QString m_query;
    bool m_busy = false;
    std::shared_ptr<core::LiveSource<QList<data::ProductRevenue>>> m_rows;

    AdminGate *m_gate = nullptr;
    QAbstractButton *m_previous = nullptr;
    QAbstractButton *m_next = nullptr;
    QLabel *m_monthLabel = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_count = nullptr;
    QLineEdit *m_search = nullptr;
    QList<QAbstractButton *> m_sortChips;
    QAbstractButton *m_exportPdf = nullptr;
    QAbstractButton *m_exportCsv = nullptr;
    QStackedLayout *m_listPages = nullptr;
    QListView *m_list = nullptr;
    ProductRevenueModel *m_model = nullptr;
};

} // namespace korvi::revenue
