#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/settings_table.h"
#include "features/products/catalogue/catalogue_entry.h"
#include "features/products/catalogue/catalogue_stock_filter.h"
#include "features/products/catalogue/product_card_item.h"
#include "features/products/desktop/product_table_rows.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QTableView;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::core::document {
class DocumentOutput;
}

namespace korvi::common {
class DataExportButton;
}

namespace korvi::ui {
class IconTileButton;
}

namespace korvi::products {

class CategoryChip;
class ProductDetailPanel;
class ProductTableModel;

// The administrator's catalogue on the desktop ("/products"): one sortable table of
// the active products with prices, margin, stock, stock value and status, searched and
// filtered by category chip and stock level, with the catalogue's totals underneath,
// a menu per row and a panel of details beside it. Products are created and edited in
// the product form and stocked on the entry screen, both pushed over this screen;
// categories go through the catalogue actions; the one write made here is deleting a
// product.
//
// The role is read at every change: a user who is not an administrator keeps the
// search, filters, sorting, export and the detail panel (a click on a row), and loses
// the creating, editing, deleting and scanning controls, the row menu and Ctrl+N. An
// administrator's click on a row opens its form; the row menu's "Voir le détail" opens
// the detail panel, whose buttons lead to the stock entry and the form.
class DesktopProductsScreen : public QWidget
{
    Q_OBJECT

public:
    // `output` is where the export goes; the desktop's sharing when null.
    DesktopProductsScreen(app::AppContainer &container, app::Router &router,
                          std::shared_ptr<core::document::DocumentOutput> output = {}, QWidget *parent = nullptr);
    ~DesktopProductsScreen() override;

    QTableView *table() const { return m_table; }
    ProductTableModel *model() const { return m_model; }
    // The panel while it is shown, else null.
    ProductDetailPanel *detailPanel() const;
    const std::optional<QString> &selectedProductId() const { return m_selectedId; }
    const std::optional<QString> &selectedCategoryId() const { return m_categoryId; }
    CatalogueStockFilter stockFilter() const { return m_filter; }
    ProductTableSort sort() const { return m_sort; }
    // The products shown, in their order.
    const QList<data::Product> &displayedProducts() const { return m_displayed; }
    const ProductTableTotals &totals() const { return m_totals; }

    // The actions of the controls.
    void setSearchText(const QString &text);
    void selectCategory(const std::optional<QString> &id);
    void setStockFilter(CatalogueStockFilter filter);
    void sortBy(ProductTableColumn column);
    void clickRow(int row);
    void selectProduct(const std::optional<QString> &productId);
    // Opens the row menu of `row` at `globalPos` (administrators only); the menu, or null.
    QMenu *openRowMenu(int row, const QPoint &globalPos);
    // Opens the stock filter menu under its button; the menu.
    QMenu *openFilterMenu();
    void deleteProduct(const QString &productId);
    void addProduct();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildToolbar();
    QWidget *buildTableCard();
    void fitNameColumn();
    void productsChanged();
    void categoriesChanged();
    void refresh();
    void refreshRows();
    void refreshChips();
    void refreshPanel();
    void push(const QString &location);
    bool isAdmin() const;
    std::optional<QString> countingCategory() const;
    void renameCategory();

    app::AppContainer &m_container;
    QPointer<app::Router> m_router;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;

    QString m_search;
    std::optional<QString> m_categoryId;
    CatalogueStockFilter m_filter = CatalogueStockFilter::all;
    ProductTableSort m_sort;
    std::optional<QString> m_selectedId;

    std::shared_ptr<const QList<CatalogueEntry>> m_entries;
    QList<data::Category> m_categoryList;
    CategoryLookup m_lookup;
    ProductTableTotals m_totals;
    QList<data::Product> m_displayed;
    QStringList m_chipKeys;

    QLineEdit *m_searchField;
    QHBoxLayout *m_chipRow = nullptr;
    QList<CategoryChip *> m_chips;
    ui::IconTileButton *m_filterButton;
    ui::IconTileButton *m_newCategory;
    ui::IconTileButton *m_rename;
    ui::IconTileButton *m_scan;
    common::DataExportButton *m_export;
    QPushButton *m_add;
    QShortcut *m_newShortcut;
    QTableView *m_table;
    ProductTableModel *m_model;
    QStackedWidget *m_tableBody;
    QLabel *m_count;
    QLabel *m_value;
    QLabel *m_margin;
    ProductDetailPanel *m_panel;
};

} // namespace korvi::products
