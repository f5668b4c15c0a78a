#pragma once

#include "features/products/catalogue/catalogue_stock_filter.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <optional>

class QPushButton;

namespace korvi::products {

// The content of the stock filter sheet of the products list: "Tous", "Stock faible"
// and "Rupture", the current filter's row with a check mark. A tap emits chosen().
class StockFilterSheet : public QWidget
{
    Q_OBJECT

public:
    explicit StockFilterSheet(CatalogueStockFilter current, QWidget *parent = nullptr);

    // The rows in the order of the filters.
    const QList<QPushButton *> &rows() const { return m_rows; }

signals:
    void chosen(korvi::products::CatalogueStockFilter filter);

private:
    QList<QPushButton *> m_rows;
};

// Opens the sheet over the window of `context`; yields the filter tapped, or none when
// the sheet is closed otherwise.
QFuture<std::optional<CatalogueStockFilter>> pickCatalogueStockFilter(QWidget *context, CatalogueStockFilter current);

} // namespace korvi::products
