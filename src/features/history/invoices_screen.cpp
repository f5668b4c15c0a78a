/*
 * Shows sales as invoice cards and keeps the list live. The constructor builds the top bar and a
 * stack holding an empty label and the list. It then subscribes to the container's invoice sales
 * source and fills the list once. Every change of the source calls rebuild, which replaces the
 * model's sales. Clicking a card pushes that sale's detail route, and the back arrow leaves
 * through the shared router helper.
 */
#include "features/history/invoices_screen.h"

#include "features/history/history_sales_model.h"
#include "features/history/history_widgets.h"
#include "features/history/invoice_card_delegate.h"
#include "features/history/live_values.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/icon_tile_button.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::history {

InvoicesScreen::InvoicesScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_router(router)
{
    setObjectName(QStringLiteral("InvoicesScreen"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_top = new ui::AppTopBar(texts.invoicesTitle());
    m_top->setOnBack([this] { leave(); });
    m_top->backButton()->setObjectName(QStringLiteral("invoices-back"));

    m_model = new HistorySalesModel(this);
    m_list = new QListView;
    internal::setUpSalesList(m_list, QStringLiteral("invoices-list"));
    m_list->setModel(m_model);
    // The delegate is owned by the list.
    m_list->setItemDelegate(new InvoiceCardDelegate(m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        openSale(index.data(HistorySalesModel::SaleIdRole).toString());
    });
    m_empty = ui::styledLabel(texts.invoicesEmpty(), ui::AppText::po(600, 14, ui::colors::mutedGrey),
                              QStringLiteral("invoices-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    auto *area = new QWidget;
    m_pages = new QStackedLayout(area);
    // Page 0 is the empty label and page 1 the list; rebuild switches between them by these
    // indexes.
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_list);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 8);
    column->setSpacing(14);
    column->addWidget(m_top);
    column->addWidget(area, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ui::DesktopPage(content));

    // Every day's sales for every user: a cashier reissues yesterday's invoice from here.
    m_sales = container.invoiceSalesProvider();
    // Connecting before the first rebuild means no change of the source is missed between reading
    // it and listening to it.
    connect(m_sales.get(), &core::LiveSourceBase::changed, this, &InvoicesScreen::rebuild);
    rebuild();
}

InvoicesScreen::~InvoicesScreen() = default;

void InvoicesScreen::rebuild()
{
    const QList<data::Sale> sales = internal::valueOr(m_sales);
    // The scroll value is read before setSales and written back after it, so a live update does
    // not jump the list to the top.
    const int scrolled = m_list->verticalScrollBar()->value();
    m_model->setSales(sales);
    m_list->verticalScrollBar()->setValue(scrolled);
    m_pages->setCurrentIndex(sales.isEmpty() ? 0 : 1);
}

void InvoicesScreen::openSale(const QString &saleId)
{
    // An empty id pushes nothing, so a click never opens the bare detail route.
    if (!saleId.isEmpty())
        m_router.push(QStringLiteral("/history/sale/") + saleId);
}

void InvoicesScreen::leave()
{
    // With no page under this one, leaving goes to /more.
    internal::leave(m_router, QStringLiteral("/more"));
}

} // namespace korvi::history
