/*
 * Turns each product into a catalogue entry once, with its display name, lower-cased search text,
 * stock, status, margin, stock value and unit, so the filters, sorts and figures read prepared
 * values only. passesCatalogueFilters combines three tests: the category, the query made by
 * catalogueQuery, and the stock filter. computeCatalogueFigures and computeProductTableTotals each
 * sum up a whole entry list.
 */
#include "features/products/catalogue/catalogue_entry.h"

#include "core/sale/line_total.h"
#include "core/stock/product_attributes.h"
#include "data/local/tables/product_quantity.h"

#include <cstdlib>

namespace korvi::products {

CatalogueEntry makeCatalogueEntry(const data::Product &product)
{
    // One ProductQuantity gives both the stock and its status, so the two always describe the same
    // quantity.
    const data::ProductQuantity quantity(product);
    CatalogueEntry entry;
    entry.product = product;
    entry.displayName = data::productDisplayName(product);
    entry.searchText = data::productSearchableName(product).toLower();
    entry.stockMilli = quantity.stockMilli();
    entry.status = quantity.stockStatus();
    entry.marginPercent = marginPercentFor(product.purchasePrice, product.salePrice);
    entry.stockValue = core::lineTotalFor(entry.stockMilli, product.purchasePrice);
    entry.unit = core::productUnit(core::decodeProductAttributes(product.attributes));
    return entry;
}

QList<CatalogueEntry> catalogueEntries(const QList<data::Product> &products)
{
    QList<CatalogueEntry> entries;
    entries.reserve(products.size());
    for (const data::Product &product : products)
        entries.append(makeCatalogueEntry(product));
    return entries;
}

qint64 marginPercentFor(qint64 purchasePrice, qint64 salePrice)
{
    // A sale price of zero or below yields 0 instead of dividing by zero.
    if (salePrice < 1)
        return 0;
    // Example: purchase 800, sale 1000 gives 200 × 100 / 1000 = 20; purchase 1000, sale 700 gives
    // -30000 / 700 = -42.86, truncated to -42.
    return (salePrice - purchasePrice) * 100 / salePrice; // C++ division truncates toward zero
}

QString catalogueQuery(const QString &search)
{
    return search.trimmed().toLower();
}

bool passesCatalogueFilters(const CatalogueEntry &entry, const std::optional<QString> &categoryId,
                            const QString &query, CatalogueStockFilter filter)
{
    // Comparing the optional ids means that, once a category is chosen, a product without a
    // category never passes.
    if (categoryId && entry.product.categoryId != categoryId)
        return false;
    if (!query.isEmpty() && !entry.searchText.contains(query))
        return false;
    return passesStockFilter(filter, entry.status);
}

CatalogueFigures computeCatalogueFigures(const QList<CatalogueEntry> &entries)
{
    CatalogueFigures figures;
    figures.total = int(entries.size());
    for (const CatalogueEntry &entry : entries) {
        if (core::isStockAlert(entry.status))
            ++figures.alerts;
        // Negative stock is left out of inStock but is still added to unitsMilli below.
        if (entry.stockMilli > 0)
            ++figures.inStock;
        figures.unitsMilli += entry.stockMilli;
    }
    return figures;
}

ProductTableTotals computeProductTableTotals(const QList<CatalogueEntry> &entries)
{
    ProductTableTotals totals;
    totals.count = int(entries.size());
    QList<core::StockValueLine> lines;
    lines.reserve(entries.size());
    qint64 marginSum = 0;
    for (const CatalogueEntry &entry : entries) {
        lines.append({entry.stockMilli, entry.product.purchasePrice, entry.product.salePrice});
        marginSum += entry.marginPercent;
    }
    // The value comes from the shared stock value rule over the lines, not from summing each
    // entry's stockValue.
    totals.stockValue = core::computeStockValue(lines).costValue;
    if (totals.count > 0) {
        const qint64 n = totals.count;
        // Rounds |sum| / n half up, then puts the sign back. Example: sum 7 over 2 gives (14 + 2)
        // / 4 = 4 (3.5 → 4), and sum -7 gives -4. Sum 5 over 3 gives 13 / 6 = 2 (1.67 → 2).
        const qint64 rounded = (2 * std::llabs(marginSum) + n) / (2 * n);
        totals.averageMargin = marginSum < 0 ? -rounded : rounded;
    }
    return totals;
}

} // namespace korvi::products
