#pragma once

#include "core/credit/unpaid_sale.h"
#include "core/sale/cart.h"
#include "core/time/clock.h"
#include "core/live/live_source.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/repositories/sales/create_sale_options.h"
#include "data/repositories/sales/customer_debt.h"
#include "data/repositories/sales/sale_with_items.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;

// Sales of the shop: recording them with their lines, payments and stock moves, the
// queries of the till, receipts, customers and invoices, the payments taken later on
// credit sales, and cancellation.
//
// Every write stamps its rows with the clock and marks them as not yet synchronised.
// Refusals are exceptions inside the returned future: std::invalid_argument for a wrong
// argument, std::logic_error for a sale in the wrong state, with fixed English messages.
// "watch..." operations are live sources: a first value at once, then a new one after
// every committed write to a table they read. A "live" row is one not deleted.
class SalesRepository
{
public:
    // `clock` is read on the database worker, when a write runs.
    explicit SalesRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // Records `cart` as one sale, in one transaction: the next receipt number, the
    // `sales` row, one `sale_items` row per line, its payment rows and, for a product
    // cart, one stock move per line (StockRepository::applySaleLine), all dated by one
    // instant. Returns the stored row. Refused before anything is written:
    // - an empty cart: std::logic_error "cannot create a sale from an empty cart";
    // - a cheque without a reference (absent or blank): "a cheque sale requires a reference";
    // - a credit sale without a customer id: "a credit sale requires a customer";
    // - a credit sale whose down payment is negative or covers the total:
    //   "down payment must be 0 <= d < total".
    // A split of two parts or more records method "split" and one payment row per part;
    // a split of exactly one part records a sale of that part's method, whatever the
    // cart's method, paid by one row. `sessionId` is the open cash session, if any.
    QFuture<Sale> createSale(const core::Cart &cart, const QString &cashierId, const std::optional<QString> &sessionId,
                             const CreateSaleOptions &options = {});

    // The sale, deleted or not, with all its lines in storage order; none when no sale
    // has that id.
    QFuture<std::optional<SaleWithItems>> getSaleWithItems(const QString &saleId);
    // The sale's live payment rows, earliest `paid_at` first.
    QFuture<QList<SalePayment>> paymentsForSale(const QString &saleId);
    // Their sum; 0 when there is none.
    QFuture<qint64> paidTotalForSale(const QString &saleId);
    // Live completed sales sold within the local calendar day that holds `day`.
    QFuture<qint64> completedCountForDay(const QDateTime &day);
    // Sale id → receipt number for every sale with start <= sold_at < end, deleted and
    // cancelled ones included.
    QFuture<QHash<QString, qint64>> receiptNumbersBetween(const QDateTime &start, const QDateTime &end);

    // The customer's live completed credit sales with what has been paid on each, fully
    // paid ones included; oldest first, then by receipt number.
    std::shared_ptr<core::LiveSource<QList<core::UnpaidSale>>> watchUnpaidSales(const QString &customerId);
    // The customer's 20 latest live completed sales.
    std::shared_ptr<core::LiveSource<QList<Sale>>> watchSalesForCustomer(const QString &customerId);
    // Every live sale, of either status, newest first.
    std::shared_ptr<core::LiveSource<QList<Sale>>> watchInvoiceSales();
    // One entry per customer who owes at least 1 Ar on live completed credit sales,
    // oldest debt first.
    std::shared_ptr<core::LiveSource<QList<CustomerDebt>>> watchDebts();
    // The sum of what watchDebts lists.
    std::shared_ptr<core::LiveSource<qint64>> watchTotalOutstanding();
    // The live sales of the local calendar day that holds `day`, of either status,
    // newest first.
    std::shared_ptr<core::LiveSource<QList<Sale>>> watchSalesForDay(const QDateTime &day);
    // The live payment rows of the customer's credit sales, newest first.
    std::shared_ptr<core::LiveSource<QList<SalePayment>>> watchCustomerPayments(const QString &customerId);

    // Takes a payment on one credit sale of the customer, in one transaction, and
    // returns the rows written. The sale's payment reminder is then reset: its due date
    // while something is still owed, none once it is paid. Refused with
    // std::invalid_argument: "payment refused: unknown or paid sale" when `saleId` is not
    // a live completed credit sale of that customer; "payment refused: " followed by
    // "PaymentRefusal.invalidAmount" (amount below 1) or "PaymentRefusal.exceedsDebt"
    // (more than the sale still owes).
    // `paymentId` names the collection: its row takes that id, and a call with an id
    // already recorded writes nothing and returns the row recorded then, so that a
    // collection handed in twice is taken once.
    QFuture<QList<SalePayment>> recordCustomerPayment(qint64 amount, const QString &cashierId,
                                                      const QString &customerId, const QString &method,
                                                      const std::optional<QString> &reference,
                                                      const QString &saleId,
                                                      const std::optional<QString> &sessionId,
                                                      const std::optional<QString> &paymentId = std::nullopt);
    // Sets the name printed on the receipt (trimmed; blank clears it), whatever the
    // sale's status. An unknown id changes nothing and is not an error.
    QFuture<void> setCustomerName(const QString &saleId, const QString &name);
    // Cancels a completed sale in one transaction: for a product sale every line's
    // quantity goes back to stock (StockRepository::reverseSaleLine), then the sale
    // becomes "cancelled" with the trimmed reason. Payments stay as they are. Refused:
    // a blank reason (core::ArgumentError on "reason", before anything is read);
    // std::logic_error "sale not found: <id>" for an unknown or deleted sale, "sale
    // already cancelled: <id>" for a second cancellation.
    QFuture<void> cancelSale(const QString &reason, const QString &saleId, const QString &userId);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
