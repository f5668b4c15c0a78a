#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class SalePaymentsTable;

// One amount of money received for a sale, by one method.
// Table `sale_payments`.
struct SalePayment
{
    using Table = SalePaymentsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString saleId;
    qint64 amount = 0;
    QString method;
    std::optional<QString> reference;
    QString cashierId;
    std::optional<QString> sessionId;
    QDateTime paidAt;
};

// Values of an insert or of a partial update of `sale_payments`: absent values are not written.
struct SalePaymentsCompanion
{
    using Table = SalePaymentsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> saleId;
    Value<qint64> amount;
    Value<QString> method;
    Value<QString> reference;
    Value<QString> cashierId;
    Value<QString> sessionId;
    Value<QDateTime> paidAt;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static SalePaymentsCompanion insert(QString saleId, qint64 amount, QString method, QString cashierId);
};

class SalePaymentsTable : public Table<SalePaymentsTable, SalePayment, SalePaymentsCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
