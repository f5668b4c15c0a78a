/*
 * Shows the stock overview by recomputing everything in rebuild() and handing a fresh
 * StockViewModel to the StockView. rebuild() runs on construction, on show, on a tab change and on
 * each search edit. It also runs on every change to the products, the categories or the sign-in
 * state. It filters the products by tab and search, gives the same list to the export button and
 * the cards, and sets the view's callbacks. The administrator callbacks are set only while the
 * state is admin, and openProductActions() checks this again.
 */
#include "features/stock/list/stock_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/when_finished.h"
#include "features/common/data_export_button.h"
#include "features/common/header/header_actions.h"
#include "features/common/header/user_initials.h"
#include "features/stock/shop_name_source.h"
#include "features/stock/list/stock_actions_sheet.h"
#include "features/stock/stock_search_field.h"
#include "features/stock/list/stock_view.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace korvi::stock {

StockScreen::StockScreen(app::AppContainer &container, app::Router &router, std::optional<QString> filter,
                         QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_tab(stockFilterFromRoute(filter))
    , m_products(container.activeProductsProvider())
    , m_categories(container.categoriesProvider())
    , m_settings(container.settingsProvider())
    , m_search(stockSearchField(QStringLiteral("stock-search"), l10n::AppLocalizations::of().stockSearchHint()))
    , m_actions(common::buildHeaderActions(this, container, router))
    , m_export(new common::DataExportButton(l10n::AppLocalizations::of().stockTitle(), false, false))
    , m_view(new StockView(m_search, m_actions, m_export))
{
    setObjectName(QStringLiteral("StockScreen"));
    setAutoFillBackground(true);
    m_export->setObjectName(QStringLiteral("stock-export"));
    // The export takes the shop name from the settings source; settings changes do not trigger a
    // rebuild.
    m_export->setShopNameSource(shopNameSource(m_settings));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_view);

    connect(m_products.get(), &core::LiveSourceBase::changed, this, &StockScreen::rebuild);
    connect(m_categories.get(), &core::LiveSourceBase::changed, this, &StockScreen::rebuild);
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &StockScreen::rebuild);
    rebuild();
}

StockScreen::~StockScreen() = default;

void StockScreen::setRouteFilter(const std::optional<QString> &filter)
{
    // stockFilterAfterRoute chooses between the current tab and the route's filter. setTab()
    // rebuilds even when the tab stays the same.
    setTab(stockFilterAfterRoute(m_tab, filter));
}

void StockScreen::setTab(StockFilter tab)
{
    m_tab = tab;
    rebuild();
}

void StockScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Whether a page lies below is known once the router has placed this one.
    rebuild();
}

void StockScreen::push(const QString &location)
{
    m_router.push(location);
}

void StockScreen::rebuild()
{
    const app::AuthState auth = m_container.authControllerProvider().state();
    const bool admin = auth.isAdmin();
    // Still loading or failed: the screen shows an empty stock rather than an error.
    const QList<data::Product> products = m_products->value().hasValue() ? m_products->value().value()
                                                                         : QList<data::Product>();
    const QHash<QString, QString> icons = m_categories->value().hasValue()
                                              ? categoryIcons(m_categories->value().value())
                                              : QHash<QString, QString>();

    // m_displayed is kept so that openProductActions() can map a card row back to its product. The
    // cards and the export get the same list in the same order.
    m_displayed = displayedStockProducts(products, m_tab, m_searchText);
    m_export->setProducts(m_displayed);

    StockViewModel model;
    model.tab = m_tab;
    model.rows = stockRows(m_displayed, icons);
    // The summary counts all products, not only the filtered ones, so the total and health line
    // ignore the tab and the search.
    model.summary = stockSummary(products);
    model.initials = common::userInitials(auth.user ? auth.user->name : QString(), QStringLiteral("?"));
    model.onSearchChanged = [this](const QString &text) {
        m_searchText = text;
        rebuild();
    };
    model.onTabChosen = [this](StockFilter tab) { setTab(tab); };
    model.onStockByAttribute = [this] { push(QStringLiteral("/stock/attributes")); };
    // Back is offered only when the router holds more than one page, which is why showEvent()
    // rebuilds.
    if (m_router.depth() > 1)
        model.onBack = [this] { m_router.pop(); };
    if (admin) {
        model.onEntry = [this] { push(QStringLiteral("/stock/entry")); };
        model.onExit = [this] { push(QStringLiteral("/stock/exit")); };
        model.onMovements = [this] { push(QStringLiteral("/stock/movements")); };
        model.onRowTapped = [this](int row) { openProductActions(row); };
    }
    m_view->show(std::move(model));
}

void StockScreen::openProductActions(int row)
{
    // Auth is checked again because the state may have changed since the callbacks were set. The
    // bounds check rejects rows outside the current card list.
    if (!m_container.authControllerProvider().state().isAdmin() || row < 0 || row >= m_displayed.size())
        return;
    const QString productId = m_displayed.at(row).id;
    // productId is captured by value because m_displayed may be rebuilt while the sheet is open. A
    // dismissed sheet gives an empty optional, so nothing is pushed.
    core::whenFinished(chooseStockAction(this), this, [this, productId](QFuture<std::optional<QString>> chosen) {
        if (const std::optional<QString> action = chosen.result())
            push(productStockRoute(*action, productId));
    });
}

} // namespace korvi::stock
