#pragma once

#include "features/cashier/till/catalog_index.h"

#include <QWidget>
#include <memory>

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace korvi::ui {
class EmptyState;
class ErrorState;
class IconTileButton;
class LoadingState;
} // namespace korvi::ui

namespace korvi::cashier {

class ProductGrid;

// The left side of the till: the search field ("desktop-search") with, for an
// administrator, the scan button; the category chips while nothing is searched; and
// the grid of the visible products, or what stands in its place (loading, a failure,
// no product in view, or the invitation to fill an empty catalogue). It keeps the
// query and the selected category; the sale screen does what its signals ask. While a
// search shows products, the tile that Enter adds is marked, and Down and Up in the
// field choose another one.
class CatalogPane : public QWidget
{
    Q_OBJECT

public:
    explicit CatalogPane(QWidget *parent = nullptr);

    // The products as they stand: loading (no index), loaded, or failed.
    void setLoading();
    void setFailed();
    void setCatalog(std::shared_ptr<const CatalogIndex> catalog, const QList<data::Category> &categories);
    void setAdministrator(bool administrator);

    QString query() const { return m_query; }
    QString category() const { return m_category; }
    QLineEdit *searchField() const { return m_search; }
    ProductGrid *grid() const { return m_grid; }
    // Empties the field and the query and gives the field the focus, for the next
    // product or scan.
    void resetSearch();

signals:
    // A tile clicked, or the tile chosen with Down and Up in the search field and
    // taken with Enter.
    void productClicked(const data::Product &product);
    void searchSubmitted();
    void scanRequested();
    void fillCatalogueRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSearchRow();
    void rebuildChips(const QList<data::Category> &categories);
    void selectCategory(const QString &category);
    void refresh();

    std::shared_ptr<const CatalogIndex> m_catalog;
    bool m_failed = false;
    bool m_administrator = false;
    QString m_query;
    QString m_category;
    // True once Down or Up chose a tile for the query typed.
    bool m_chosenByKey = false;
    QLineEdit *m_search;
    ui::IconTileButton *m_scan;
    QWidget *m_chipsBar;
    QScrollArea *m_chipsRow = nullptr;
    QHBoxLayout *m_chips;
    QButtonGroup *m_chipGroup;
    QStringList m_chipKeys;
    QStackedWidget *m_body;
    ProductGrid *m_grid;
    ui::EmptyState *m_none;
    ui::EmptyState *m_invitation;
    ui::LoadingState *m_loading;
    ui::ErrorState *m_error;
};

} // namespace korvi::cashier
