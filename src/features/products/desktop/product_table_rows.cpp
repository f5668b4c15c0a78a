/*
 * Works out which catalogue entries the product table shows and in what order. productTableRows
 * keeps the positions of entries that pass the shared catalogue filters. sortProductTableRows then
 * reorders those positions by a key computed once per row. Its sort is stable, so equal keys keep
 * the incoming order. toggledSort gives the next sort after a header tap. The resulting positions
 * index into entries and are what ProductTableModel::setRows expects.
 */
#include "features/products/desktop/product_table_rows.h"

#include "core/format/name_collator.h"

#include <algorithm>

namespace korvi::products {

// Example: {stock, ascending} tapped on stock becomes {stock, descending}; tapped on sale it
// becomes {sale, ascending}; tapped on status it stays {stock, ascending}.
ProductTableSort toggledSort(ProductTableSort sort, ProductTableColumn column)
{
    if (column == ProductTableColumn::status)
        return sort;
    if (column == sort.column)
        return {column, !sort.ascending};
    return {column, true};
}

namespace {

// Name and category are keyed through the collator instead, and status never sorts, so those
// columns fall to the zero default.
qint64 numericKey(const CatalogueEntry &entry, ProductTableColumn column)
{
    switch (column) {
    case ProductTableColumn::purchase:
        return entry.product.purchasePrice;
    case ProductTableColumn::sale:
        return entry.product.salePrice;
    case ProductTableColumn::margin:
        return entry.marginPercent;
    case ProductTableColumn::stock:
        return entry.stockMilli;
    case ProductTableColumn::value:
        return entry.stockValue;
    default:
        return 0;
    }
}

// Sorts by a key read once per row: a comparison of 5 000 rows reads a prepared key.
template<class Key>
void sortByKey(QList<qsizetype> &rows, const QList<Key> &keys, bool ascending)
{
    // Sorts indexes, not rows: keys[i] belongs to rows[i], so the two lists stay parallel until
    // the final rebuild.
    QList<qsizetype> order(rows.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    // Descending swaps the operands instead of reversing the result, so ties still keep the
    // incoming order. Example: rows [10,11,12] with keys [5,3,5] give [11,10,12] ascending and
    // [10,12,11] descending.
    std::stable_sort(order.begin(), order.end(), [&keys, ascending](qsizetype a, qsizetype b) {
        return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    QList<qsizetype> sorted;
    sorted.reserve(rows.size());
    for (qsizetype i : order)
        sorted.append(rows[i]);
    rows = std::move(sorted);
}

} // namespace

void sortProductTableRows(QList<qsizetype> &rows, const QList<CatalogueEntry> &entries,
                          const QHash<QString, QString> &categoryNames, ProductTableSort sort)
{
    // Status has no key, so the rows keep the order in which they were filtered.
    switch (sort.column) {
    case ProductTableColumn::status:
        return;
    case ProductTableColumn::name:
    case ProductTableColumn::category: {
        // Names in French order; equal names keep the list's order (by name, then id).
        const core::NameCollator collator;
        QList<QCollatorSortKey> keys;
        keys.reserve(rows.size());
        for (qsizetype row : rows) {
            const CatalogueEntry &entry = entries[row];
            // An entry without a known category gets the default empty text from value(), so it
            // sorts before named categories when ascending.
            const QString name = sort.column == ProductTableColumn::name
                ? entry.product.name
                : categoryNames.value(entry.product.categoryId.value_or(QString()));
            // Each collator key is built once per row, so the comparisons inside the sort compare
            // prepared keys instead of collating strings again.
            keys.append(collator.sortKey(name));
        }
        sortByKey(rows, keys, sort.ascending);
        return;
    }
    default: {
        QList<qint64> keys;
        keys.reserve(rows.size());
        for (qsizetype row : rows)
            keys.append(numericKey(entries[row], sort.column));
        sortByKey(rows, keys, sort.ascending);
        return;
    }
    }
}

QList<qsizetype> productTableRows(const QList<CatalogueEntry> &entries, const QHash<QString, QString> &categoryNames,
                                  const std::optional<QString> &selectedCategory, const QString &search,
                                  CatalogueStockFilter filter, ProductTableSort sort)
{
    // A selected category that no longer exists does not count: every category shows.
    const std::optional<QString> category =
        selectedCategory && categoryNames.contains(*selectedCategory) ? selectedCategory : std::nullopt;
    // The search text is normalized once here, not once per entry.
    const QString query = catalogueQuery(search);
    QList<qsizetype> rows;
    rows.reserve(entries.size());
    // Positions are appended in rising order, so before sorting the rows follow the order of
    // entries.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (passesCatalogueFilters(entries[i], category, query, filter))
            rows.append(i);
    }
    sortProductTableRows(rows, entries, categoryNames, sort);
    return rows;
}

} // namespace korvi::products
