/*
 * Describes the `sales` table to the row engine and numbers receipts. `info` builds, once per
 * process, the list that maps each field of Sale and SalesCompanion to its column, after the
 * synced-row columns, with defaults and bounds on amounts, plus the companion's rowid. `insert`
 * fills only the three values that have no default. `nextReceiptNumber` reads the next receipt
 * number from the rows that are not deleted.
 */
#include "data/local/tables/sales_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

// Amounts, status, kind and soldAt stay absent, so they are not written and the defaults declared
// in `info` stand for them: 0, "completed", "product" and now.
SalesCompanion SalesCompanion::insert(qint64 receiptNumber, QString paymentMethod, QString cashierId)
{
    SalesCompanion companion;
    companion.receiptNumber = receiptNumber;
    companion.paymentMethod = std::move(paymentMethod);
    companion.cashierId = std::move(cashierId);
    return companion;
}

const TableInfo &SalesTable::info()
{
    // Function-local static, built on the first call and returned by reference, so a caller may
    // keep its address as allSchemaEntities does. subtotal, discount and total default to 0 and
    // are bounded by core::maxAmount; cash_received shares the bound but has no default and stays
    // nullable.
    static const TableInfo table = withCompanionRowid<SalesCompanion>(makeTableInfo(
        QStringLiteral("sales"), QStringLiteral("Sale"), QStringLiteral("SalesCompanion"),
        withSyncedRowColumns<Sale, SalesCompanion>({
            column<&Sale::receiptNumber, &SalesCompanion::receiptNumber>(QStringLiteral("receipt_number")),
            column<&Sale::subtotal, &SalesCompanion::subtotal>(QStringLiteral("subtotal")).defaultInteger(0).bounded(core::maxAmount),
            column<&Sale::discount, &SalesCompanion::discount>(QStringLiteral("discount")).defaultInteger(0).bounded(core::maxAmount),
            column<&Sale::total, &SalesCompanion::total>(QStringLiteral("total")).defaultInteger(0).bounded(core::maxAmount),
            column<&Sale::paymentMethod, &SalesCompanion::paymentMethod>(QStringLiteral("payment_method")),
            column<&Sale::paymentReference, &SalesCompanion::paymentReference>(QStringLiteral("payment_reference")),
            column<&Sale::paymentSplit, &SalesCompanion::paymentSplit>(QStringLiteral("payment_split")),
            column<&Sale::customerName, &SalesCompanion::customerName>(QStringLiteral("customer_name")),
            column<&Sale::cashierId, &SalesCompanion::cashierId>(QStringLiteral("cashier_id")),
            column<&Sale::status, &SalesCompanion::status>(QStringLiteral("status")).defaultText(QStringLiteral("completed")),
            column<&Sale::soldAt, &SalesCompanion::soldAt>(QStringLiteral("sold_at")).defaultNow(),
            column<&Sale::sessionId, &SalesCompanion::sessionId>(QStringLiteral("session_id")),
            column<&Sale::customerId, &SalesCompanion::customerId>(QStringLiteral("customer_id")),
            column<&Sale::cashReceived, &SalesCompanion::cashReceived>(QStringLiteral("cash_received")).bounded(core::maxAmount),
            column<&Sale::loyaltyPercentBp, &SalesCompanion::loyaltyPercentBp>(QStringLiteral("loyalty_percent_bp")),
            column<&Sale::kind, &SalesCompanion::kind>(QStringLiteral("kind")).defaultText(QStringLiteral("product")),
            column<&Sale::dueDate, &SalesCompanion::dueDate>(QStringLiteral("due_date")),
            column<&Sale::nextPaymentReminderAt, &SalesCompanion::nextPaymentReminderAt>(QStringLiteral("next_payment_reminder_at")),
            column<&Sale::invoiceRemarks, &SalesCompanion::invoiceRemarks>(QStringLiteral("invoice_remarks")),
            column<&Sale::additionalFees, &SalesCompanion::additionalFees>(QStringLiteral("additional_fees")),
            column<&Sale::cancellationReason, &SalesCompanion::cancellationReason>(QStringLiteral("cancellation_reason")),
        }),
        QStringLiteral("id")));
    return table;
}

qint64 SalesTable::nextReceiptNumber(SqlConnection &connection)
{
    // COALESCE turns the NULL that MAX gives over no rows into 0, so the first sale gets 1. With
    // live receipts 1 to 41 and a deleted 42, the result is 42 again.
    return connection
        .selectValue(QStringLiteral("SELECT COALESCE(MAX(\"receipt_number\"), 0) + 1 FROM \"sales\" "
                                    "WHERE \"deleted_at\" IS NULL"))
        .toLongLong();
}

} // namespace korvi::data
