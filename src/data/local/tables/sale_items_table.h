#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class SaleItemsTable;

// One line of a recorded sale, with the name and prices copied from the cart.
// Table `sale_items`.
struct SaleItem
{
    using Table = SaleItemsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString saleId;
    QString productId;
    QString productName;
    qint64 unitPrice = 0;
    qint64 purchasePrice = 0;
    qint64 qty = 0;
    std::optional<qint64> qtyMilli;
    qint64 lineTotal = 0;
    std::optional<qint64> lineDiscount;
};

// Values of an insert or of a partial update of `sale_items`: absent values are not written.
struct SaleItemsCompanion
{
    using Table = SaleItemsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> saleId;
    Value<QString> productId;
    Value<QString> productName;
    Value<qint64> unitPrice;
    Value<qint64> purchasePrice;
    Value<qint64> qty;
    Value<qint64> qtyMilli;
    Value<qint64> lineTotal;
    Value<qint64> lineDiscount;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static SaleItemsCompanion insert(QString saleId, QString productId, QString productName, qint64 unitPrice, qint64 qty, qint64 lineTotal);
};

class SaleItemsTable : public Table<SaleItemsTable, SaleItem, SaleItemsCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
