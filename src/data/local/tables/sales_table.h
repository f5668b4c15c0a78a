#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class SalesTable;

// One recorded sale: totals, payment, customer, cash session, kind and credit follow-up.
// Table `sales`.
struct Sale
{
    using Table = SalesTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    qint64 receiptNumber = 0;
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 total = 0;
    QString paymentMethod;
    std::optional<QString> paymentReference;
    std::optional<QString> paymentSplit;
    std::optional<QString> customerName;
    QString cashierId;
    QString status;
    QDateTime soldAt;
    std::optional<QString> sessionId;
    std::optional<QString> customerId;
    std::optional<qint64> cashReceived;
    std::optional<qint64> loyaltyPercentBp;
    QString kind;
    std::optional<QDateTime> dueDate;
    std::optional<QDateTime> nextPaymentReminderAt;
    std::optional<QString> invoiceRemarks;
    std::optional<QString> additionalFees;
    std::optional<QString> cancellationReason;
};

// Values of an insert or of a partial update of `sales`: absent values are not written.
struct SalesCompanion
{
    using Table = SalesTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<qint64> receiptNumber;
    Value<qint64> subtotal;
    Value<qint64> discount;
    Value<qint64> total;
    Value<QString> paymentMethod;
    Value<QString> paymentReference;
    Value<QString> paymentSplit;
    Value<QString> customerName;
    Value<QString> cashierId;
    Value<QString> status;
    Value<QDateTime> soldAt;
    Value<QString> sessionId;
    Value<QString> customerId;
    Value<qint64> cashReceived;
    Value<qint64> loyaltyPercentBp;
    Value<QString> kind;
    Value<QDateTime> dueDate;
    Value<QDateTime> nextPaymentReminderAt;
    Value<QString> invoiceRemarks;
    Value<QString> additionalFees;
    Value<QString> cancellationReason;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static SalesCompanion insert(qint64 receiptNumber, QString paymentMethod, QString cashierId);
};

class SalesTable : public Table<SalesTable, Sale, SalesCompanion>
{
public:
    static const TableInfo &info();

    // The number of the next sale: one more than the highest receipt number among the
    // sales that are not deleted (cancelled ones count), 1 when there is none. Read it in
    // the transaction that inserts the sale.
    static qint64 nextReceiptNumber(SqlConnection &connection);
};

} // namespace korvi::data
