#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class ProductsTable;

// One article of the catalogue, with its prices, stock, threshold, barcode, photo and attributes.
// Table `products`.
struct Product
{
    using Table = ProductsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString name;
    std::optional<QString> categoryId;
    qint64 purchasePrice = 0;
    qint64 salePrice = 0;
    qint64 stockQty = 0;
    std::optional<qint64> stockQtyMilli;
    qint64 lowStockThreshold = 5;
    std::optional<QString> barcode;
    std::optional<QString> photoPath;
    bool active = true;
    std::optional<QString> attributes;
};

// Values of an insert or of a partial update of `products`: absent values are not written.
struct ProductsCompanion
{
    using Table = ProductsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> name;
    Value<QString> categoryId;
    Value<qint64> purchasePrice;
    Value<qint64> salePrice;
    Value<qint64> stockQty;
    Value<qint64> stockQtyMilli;
    Value<qint64> lowStockThreshold;
    Value<QString> barcode;
    Value<QString> photoPath;
    Value<bool> active;
    Value<QString> attributes;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static ProductsCompanion insert(QString name);
};

class ProductsTable : public Table<ProductsTable, Product, ProductsCompanion>
{
public:
    static const TableInfo &info();
};

// The name under which a product is shown and recorded in sale lines: its name, then
// " — " and its trimmed non-empty attribute values joined by " · " when it has any.
QString productDisplayName(const Product &product);

// The text that the product search matches: the name, a space and the attribute values
// as stored joined by single spaces, trimmed at both ends of the whole.
QString productSearchableName(const Product &product);

} // namespace korvi::data
