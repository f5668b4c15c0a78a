#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/sales_table.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QListView;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::ui {
class AppTopBar;
}

namespace korvi::history {

class HistorySalesModel;

// "/invoices": every recorded sale as an invoice, cancelled ones included, newest
// first, of every day and for every signed-in user; a card opens the sale's detail,
// from which its A4 invoice is shared.
class InvoicesScreen : public QWidget
{
    Q_OBJECT

public:
    InvoicesScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~InvoicesScreen() override;

    void openSale(const QString &saleId);

    ui::AppTopBar *topBar() const { return m_top; }
    QListView *invoiceList() const { return m_list; }
    HistorySalesModel *invoiceModel() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }

private:
    void rebuild();
    void leave();

    app::Router &m_router;
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> m_sales;

    ui::AppTopBar *m_top = nullptr;
    QStackedLayout *m_pages = nullptr;
    QListView *m_list = nullptr;
    HistorySalesModel *m_model = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace korvi::history
