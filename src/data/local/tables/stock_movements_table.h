#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class StockMovementsTable;

// One change of the stock of one product: an entry, a sale, an exit or an adjustment.
// Table `stock_movements`.
struct StockMovement
{
    using Table = StockMovementsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString productId;
    QString type;
    qint64 qty = 0;
    std::optional<qint64> qtyMilli;
    std::optional<qint64> unitCost;
    std::optional<QString> supplier;
    std::optional<QString> reason;
    QDateTime occurredAt;
    QString createdBy;
};

// Values of an insert or of a partial update of `stock_movements`: absent values are not written.
struct StockMovementsCompanion
{
    using Table = StockMovementsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> productId;
    Value<QString> type;
    Value<qint64> qty;
    Value<qint64> qtyMilli;
    Value<qint64> unitCost;
    Value<QString> supplier;
    Value<QString> reason;
    Value<QDateTime> occurredAt;
    Value<QString> createdBy;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static StockMovementsCompanion insert(QString productId, QString type, qint64 qty, QString createdBy);
};

class StockMovementsTable : public Table<StockMovementsTable, StockMovement, StockMovementsCompanion>
{
public:
    static const TableInfo &info();

    // The journal's order, for ORDER BY: the latest first, and of movements of the same
    // instant the last inserted first.
    static QString journalOrder();
};

} // namespace korvi::data
