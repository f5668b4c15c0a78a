#pragma once

#include "core/stock/stock_status.h"
#include "data/local/tables/products_table.h"
#include "features/products/catalogue/catalogue_stock_filter.h"

#include <QList>
#include <QString>
#include <optional>

namespace korvi::products {

// One active product as the catalogue screens read it, with what they read of it
// many times worked out once per change of the product list: the searches, sorts and
// filters then touch prepared values only.
struct CatalogueEntry
{
    data::Product product;
    QString displayName;   // productDisplayName
    QString searchText;    // productSearchableName, lower-cased
    qint64 stockMilli = 0; // stock_qty_milli, else stock_qty × 1000
    core::StockStatus status = core::StockStatus::ok;
    qint64 marginPercent = 0;
    qint64 stockValue = 0; // the stock at the purchase price
    std::optional<QString> unit;
};

CatalogueEntry makeCatalogueEntry(const data::Product &product);
QList<CatalogueEntry> catalogueEntries(const QList<data::Product> &products);

// The margin in percent of a sale price over a purchase price, truncated toward zero
// (negative when selling at a loss); 0 without a sale price.
qint64 marginPercentFor(qint64 purchasePrice, qint64 salePrice);

// The search text as it is compared: trimmed and lower-cased (accents kept).
QString catalogueQuery(const QString &search);

// Whether an entry is shown: of `categoryId` when one is given, containing `query`
// (already made by catalogueQuery; empty passes everything) in its name or attribute
// values, and passing the stock filter.
bool passesCatalogueFilters(const CatalogueEntry &entry, const std::optional<QString> &categoryId,
                            const QString &query, CatalogueStockFilter filter);

// The figures of the products list, over every active product whatever the filters.
struct CatalogueFigures
{
    int total = 0;
    int alerts = 0;          // rupture or faible
    qint64 unitsMilli = 0;   // every stock added, negative ones included
    int inStock = 0;         // stock above 0

    friend bool operator==(const CatalogueFigures &, const CatalogueFigures &) = default;
};

CatalogueFigures computeCatalogueFigures(const QList<CatalogueEntry> &entries);

// The footer of the product table, over every active product whatever the filters.
struct ProductTableTotals
{
    int count = 0;
    // The worth of the stock at purchase price by the shop's stock value rule: only
    // products with stock on hand count, as everywhere else the stock value is shown.
    qint64 stockValue = 0;
    // The products' margins averaged, to the nearest whole percent (halves away from
    // zero); products without a sale price count as 0; 0 without any product.
    qint64 averageMargin = 0;

    friend bool operator==(const ProductTableTotals &, const ProductTableTotals &) = default;
};

ProductTableTotals computeProductTableTotals(const QList<CatalogueEntry> &entries);

} // namespace korvi::products
