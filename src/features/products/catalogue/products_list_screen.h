#pragma once

#include "runtime/container/async_entry.h"
#include "core/live/live_source.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/settings_table.h"
#include "features/products/catalogue/catalogue_entry.h"
#include "features/products/catalogue/catalogue_stock_filter.h"
#include "features/products/catalogue/product_card_item.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::core::document {
class DocumentOutput;
}

namespace korvi::common {
class HeaderActions;
}

namespace korvi::products {

class ProductsView;

// The catalogue of the users who are not administrators ("/products"; administrators
// get the product table there): the active products as cards with their stock badge,
// searched, filtered by category and by stock level, the catalogue's figures and the
// export of the displayed products. While the signed-in user is an administrator it
// also offers the editing actions (open and add products, add and manage categories,
// the quick actions), which disappear for anyone else.
//
// It first makes sure the shop has its default categories, then follows the live
// products, categories, settings and signed-in user; a failure to load shows the
// error state with its retry.
class ProductsListScreen : public QWidget
{
    Q_OBJECT

public:
    // `output` is where the export goes; the desktop's sharing when null.
    ProductsListScreen(app::AppContainer &container, app::Router &router,
                       std::shared_ptr<core::document::DocumentOutput> output = {}, QWidget *parent = nullptr);
    ~ProductsListScreen() override;

    // The view, or null while loading or after a failure.
    ProductsView *view() const;
    bool isLoading() const;
    bool hasFailed() const;

    const QString &searchText() const { return m_search; }
    const std::optional<QString> &selectedCategoryId() const { return m_categoryId; }
    CatalogueStockFilter stockFilter() const { return m_filter; }
    // The products shown, in their order.
    const QList<data::Product> &displayedProducts() const { return m_displayed; }

    // The actions of the controls.
    void setSearchText(const QString &text);
    void selectCategory(const std::optional<QString> &id);
    void setStockFilter(CatalogueStockFilter filter);
    void openFilterSheet();
    void openProduct(int index);
    void manageCategory(const QString &id);

private:
    void catalogueChanged();
    void refresh();
    void rebuildEntries();
    void showPage(QWidget *page);
    void buildView(bool administrator);
    void retryProducts();

    app::AppContainer &m_container;
    QPointer<app::Router> m_router;
    std::shared_ptr<core::document::DocumentOutput> m_output;
    std::shared_ptr<app::AsyncEntry<std::monostate>> m_seed;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    common::HeaderActions *m_headerActions;

    QString m_search;
    std::optional<QString> m_categoryId;
    CatalogueStockFilter m_filter = CatalogueStockFilter::all;

    QList<CatalogueEntry> m_entries;
    QList<ProductCardItem> m_cards;
    QList<data::Product> m_displayed;
    QList<ProductCardItem> m_displayedCards;

    QStackedLayout *m_pages;
    QWidget *m_loadingPage;
    QWidget *m_seedErrorPage;
    QWidget *m_productsErrorPage;
    ProductsView *m_view = nullptr;
    std::optional<bool> m_viewIsAdmin;
};

} // namespace korvi::products
