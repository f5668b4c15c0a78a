/*
 * Maps the products table to its columns and derives the two texts under which a product is shown
 * and searched. Both texts read the attributes column through the core attribute helpers, so
 * display and search share one stored attribute text.
 */
#include "data/local/tables/products_table.h"

#include "core/numeric/value_bounds.h"
#include "core/stock/product_attributes.h"
#include "data/local/rows/synced_columns.h"

#include <QStringList>

namespace korvi::data {

ProductsCompanion ProductsCompanion::insert(QString name)
{
    ProductsCompanion companion;
    companion.name = std::move(name);
    return companion;
}

const TableInfo &ProductsTable::info()
{
    // Built once, on the first call. The integer defaults of 0, 0, 0 and 5 and the active default
    // of true match Product's initial values; stock_qty is bounded in whole units, and
    // stock_qty_milli, which has no default and stays NULL unless written, is bounded in
    // thousandths.
    static const TableInfo table = withCompanionRowid<ProductsCompanion>(makeTableInfo(
        QStringLiteral("products"), QStringLiteral("Product"), QStringLiteral("ProductsCompanion"),
        withSyncedRowColumns<Product, ProductsCompanion>({
            column<&Product::name, &ProductsCompanion::name>(QStringLiteral("name")),
            column<&Product::categoryId, &ProductsCompanion::categoryId>(QStringLiteral("category_id")),
            column<&Product::purchasePrice, &ProductsCompanion::purchasePrice>(QStringLiteral("purchase_price")).defaultInteger(0).bounded(core::maxAmount),
            column<&Product::salePrice, &ProductsCompanion::salePrice>(QStringLiteral("sale_price")).defaultInteger(0).bounded(core::maxAmount),
            column<&Product::stockQty, &ProductsCompanion::stockQty>(QStringLiteral("stock_qty")).defaultInteger(0).bounded(core::maxQuantityUnits),
            column<&Product::stockQtyMilli, &ProductsCompanion::stockQtyMilli>(QStringLiteral("stock_qty_milli")).bounded(core::maxQuantityMilli),
            column<&Product::lowStockThreshold, &ProductsCompanion::lowStockThreshold>(QStringLiteral("low_stock_threshold")).defaultInteger(5).bounded(core::maxQuantityUnits),
            column<&Product::barcode, &ProductsCompanion::barcode>(QStringLiteral("barcode")),
            column<&Product::photoPath, &ProductsCompanion::photoPath>(QStringLiteral("photo_path")),
            column<&Product::active, &ProductsCompanion::active>(QStringLiteral("active")).defaultBool(true),
            column<&Product::attributes, &ProductsCompanion::attributes>(QStringLiteral("attributes")),
        }),
        QStringLiteral("id")));
    return table;
}

QString productDisplayName(const Product &product)
{
    QStringList values;
    // Values that are empty after trimming are dropped, so the name "Tee" with the values " Red ",
    // "" and "M" gives "Tee — Red · M".
    for (const core::ProductAttribute &attribute : core::decodeProductAttributes(product.attributes)) {
        const QString value = attribute.value.trimmed();
        if (!value.isEmpty())
            values.append(value);
    }
    if (values.isEmpty())
        return product.name;
    return product.name + QStringLiteral(" \u2014 ") + values.join(QStringLiteral(" \u00B7 "));
}

QString productSearchableName(const Product &product)
{
    // Wrapping the text in QString makes trimmed apply to the whole of it; when the values text is
    // empty, the trailing space is removed and the result is the trimmed name.
    return QString(product.name + QLatin1Char(' ') + core::attributeValuesText(product.attributes)).trimmed();
}

} // namespace korvi::data
