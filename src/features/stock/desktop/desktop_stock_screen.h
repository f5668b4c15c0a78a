/*
 * Declares the administrator stock screen widget. It holds the live sources it listens to as
 * shared pointers fetched from the container, plus two day-bound sources that watchWindows
 * replaces when the date changes. Its child widgets are raw pointers into its own widget tree, set
 * once by the build functions during construction. Public accessors expose those children, the
 * current filter and the displayed products; setFilter and setRouteFilter change the filter and
 * rebuild.
 */
#pragma once

#include "core/live/live_source.h"
#include "core/reports/date_time_range.h"
#include "core/stock/stock_status.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/users_table.h"
#include "features/stock/stock_listing.h"

#include <QList>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
template<class T>
class AsyncEntry;
} // namespace korvi::app
namespace korvi::common {
class DataExportButton;
}
namespace korvi::ui {
class ChoiceChip;
}

namespace korvi::stock {

class DesktopJournalModel;
class DesktopStockProductModel;
class StockAttributeButton;
class StockKeyFigureCard;

// "/stock" for an administrator: the stock actions, three key figures (the stock at
// cost, the products at or under their threshold, the products with stock not sold
// for 30 days), the filtered and searched product list with the actions of each
// product, and the journal of the last 100 movements. Ctrl+E opens a stock entry.
class DesktopStockScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopStockScreen(app::AppContainer &container, app::Router &router, std::optional<QString> filter,
                       QWidget *parent = nullptr);
    ~DesktopStockScreen() override;

    // The route shows this screen again with `filter`: a present one sets the filter,
    // an absent one keeps it.
    void setRouteFilter(const std::optional<QString> &filter);

    // StockFilter values line up with the three chips by index, so filter() also names the checked
    // chip.
    StockFilter filter() const { return m_filter; }
    void setFilter(StockFilter filter);
    // The products shown after filter and search, as last computed by rebuild.
    const QList<data::Product> &displayed() const { return m_displayed; }
    // Opens the actions menu of a product line (administrators only).
    QMenu *openProductActions(const QString &productId, const QPoint &at = {});

    // These accessors return children built in the constructor; the screen's widget tree owns
    // them, so callers must not delete them.
    QLineEdit *searchField() const { return m_search; }
    const QList<ui::ChoiceChip *> &segments() const { return m_segments; }
    StockKeyFigureCard *valueCard() const { return m_value; }
    StockKeyFigureCard *underThresholdCard() const { return m_under; }
    StockKeyFigureCard *sleepingCard() const { return m_sleeping; }
    QListView *productList() const { return m_productList; }
    DesktopStockProductModel *productModel() const { return m_productModel; }
    QLabel *productsEmptyLabel() const { return m_productsEmpty; }
    QListView *journalList() const { return m_journalList; }
    DesktopJournalModel *journalModel() const { return m_journalModel; }
    QLabel *journalEmptyLabel() const { return m_journalEmpty; }
    QLabel *journalFooter() const { return m_footer; }
    common::DataExportButton *exportButton() const { return m_export; }
    QPushButton *entryButton() const { return m_entry; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each build function runs once from the constructor, in the order header, filter row, product
    // box, journal box.
    QWidget *buildHeader();
    QWidget *buildFilterRow();
    QWidget *buildProductBox();
    QWidget *buildJournalBox();
    // Replaces the receipt and sold-product sources only when the day differs from m_windowDay.
    void watchWindows(const QDate &today);
    void rebuild();
    void showFigures(const QList<data::Product> &active);
    void showJournal(const QList<data::Product> &active, const QHash<QString, QString> &icons, const QDate &today);
    void push(const QString &location);
    void openEntry();

    app::AppContainer &m_container;
    app::Router &m_router;
    // Set from the route at construction, then by the chips or setRouteFilter.
    StockFilter m_filter;
    // Mirrors the search field's text; rebuild filters with it.
    QString m_searchText;
    QList<data::Product> m_displayed;

    // Fetched from the container at construction and kept for the screen's lifetime; each change
    // reruns rebuild.
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_allProducts;
    std::shared_ptr<core::LiveSource<QList<data::StockMovement>>> m_movements;
    std::shared_ptr<core::LiveSource<QList<data::User>>> m_users;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;
    std::shared_ptr<core::LiveSource<core::StockValue>> m_stockValue;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    // Null until the first rebuild calls watchWindows, then replaced on each new day.
    std::shared_ptr<app::AsyncEntry<QHash<QString, qint64>>> m_receipts;
    std::shared_ptr<core::LiveSource<QSet<QString>>> m_sold;
    // The day that m_receipts and m_sold were built for.
    QDate m_windowDay;

    // rebuild shows these only to administrators.
    QList<QWidget *> m_adminControls;
    // The widget pointers are null until the build functions run in the constructor, and are never
    // reassigned after that.
    QPushButton *m_entry = nullptr;
    common::DataExportButton *m_export = nullptr;
    StockKeyFigureCard *m_value = nullptr;
    StockKeyFigureCard *m_under = nullptr;
    StockKeyFigureCard *m_sleeping = nullptr;
    QLineEdit *m_search = nullptr;
    QList<ui::ChoiceChip *> m_segments;
    QListView *m_productList = nullptr;
    DesktopStockProductModel *m_productModel = nullptr;
    QLabel *m_productsEmpty = nullptr;
    QStackedLayout *m_productPages = nullptr;
    QListView *m_journalList = nullptr;
    DesktopJournalModel *m_journalModel = nullptr;
    QLabel *m_journalEmpty = nullptr;
    QStackedLayout *m_journalPages = nullptr;
    QLabel *m_footer = nullptr;
};

} // namespace korvi::stock
