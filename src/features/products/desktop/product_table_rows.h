#pragma once

#include "features/products/catalogue/catalogue_entry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace korvi::products {

// The columns of the product table, in their order; all but `status` sort.
enum class ProductTableColumn { name, category, purchase, sale, margin, stock, value, status };

inline constexpr int productTableColumnCount = 8;

struct ProductTableSort
{
    ProductTableColumn column = ProductTableColumn::stock;
    bool ascending = true;

    friend bool operator==(const ProductTableSort &, const ProductTableSort &) = default;
};

// The sort after a tap on the header of `column`: the same column flips its
// direction, another one becomes the column, ascending. `status` changes nothing.
ProductTableSort toggledSort(ProductTableSort sort, ProductTableColumn column);

// What the table shows of `entries` (in name order): the positions of the entries of
// the selected category (when it is one of `categoryNames`, whose keys are the live
// categories' ids), whose searchable text holds the query and that pass the stock
// filter, ordered by the sort's key. Names compare lower-cased, category names as
// stored (an entry without a known category has the empty text), the rest as
// numbers; equal keys keep the name order.
QList<qsizetype> productTableRows(const QList<CatalogueEntry> &entries, const QHash<QString, QString> &categoryNames,
                                  const std::optional<QString> &selectedCategory, const QString &search,
                                  CatalogueStockFilter filter, ProductTableSort sort);

// Sorts `rows` (positions in `entries`) in place; see productTableRows.
void sortProductTableRows(QList<qsizetype> &rows, const QList<CatalogueEntry> &entries,
                          const QHash<QString, QString> &categoryNames, ProductTableSort sort);

} // namespace korvi::products
