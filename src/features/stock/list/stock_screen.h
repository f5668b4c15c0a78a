#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/settings_table.h"
#include "features/stock/stock_listing.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLineEdit;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::common {
class DataExportButton;
class HeaderActions;
} // namespace korvi::common

namespace korvi::stock {

class StockView;

// "/stock" for a user who is not an administrator: the stock of every active product
// as cards sorted by status, with the total, a health line, a search and the tabs
// "Tout", "Stock faible" and "Rupture" (the route's filter "low" or "out" picks the
// first tab). An administrator seeing it also gets the entry, exit and movements
// buttons and the actions of each product.
class StockScreen : public QWidget
{
    Q_OBJECT

public:
    StockScreen(app::AppContainer &container, app::Router &router, std::optional<QString> filter,
                QWidget *parent = nullptr);
    ~StockScreen() override;

    // The route shows this screen again with `filter`: a present one sets the tab, an
    // absent one keeps it.
    void setRouteFilter(const std::optional<QString> &filter);

    StockFilter tab() const { return m_tab; }
    void setTab(StockFilter tab);
    // The products the cards show, in their order (what the export lists).
    const QList<data::Product> &displayed() const { return m_displayed; }
    // Opens the actions of the product on card `row` (administrators only).
    void openProductActions(int row);

    StockView *view() const { return m_view; }
    QLineEdit *searchField() const { return m_search; }
    common::DataExportButton *exportButton() const { return m_export; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void push(const QString &location);

    app::AppContainer &m_container;
    app::Router &m_router;
    StockFilter m_tab;
    QString m_searchText;
    QList<data::Product> m_displayed;

    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    QLineEdit *m_search;
    common::HeaderActions *m_actions;
    common::DataExportButton *m_export;
    StockView *m_view;
};

} // namespace korvi::stock
