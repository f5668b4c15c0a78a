#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class DeliveriesTable;

// One delivery planned for a customer.
// Table `deliveries`.
struct Delivery
{
    using Table = DeliveriesTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString customerId;
    std::optional<QString> saleId;
    QDateTime scheduledAt;
    QString status;
    std::optional<QString> details;
    std::optional<QString> trackingNote;
    std::optional<QDateTime> completedAt;
};

// Values of an insert or of a partial update of `deliveries`: absent values are not written.
struct DeliveriesCompanion
{
    using Table = DeliveriesTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> customerId;
    Value<QString> saleId;
    Value<QDateTime> scheduledAt;
    Value<QString> status;
    Value<QString> details;
    Value<QString> trackingNote;
    Value<QDateTime> completedAt;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static DeliveriesCompanion insert(QString customerId, QDateTime scheduledAt);
};

class DeliveriesTable : public Table<DeliveriesTable, Delivery, DeliveriesCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
