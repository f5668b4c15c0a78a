/*
 * Records, reads, pays and cancels sales on the database worker. Each recording, customer payment
 * or cancellation goes through AppDatabase::transaction, while one-shot reads use run. The watch
 * methods return live sources that re-run their query after commits touching the listed tables,
 * narrowed by LiveDependencies where a change cannot matter. The injected clock is copied into
 * each job and read there, so every row a job writes shares one instant. Credit figures all come
 * through sale_queries, so payments are checked against the same lists the screens show.
 */
#include "data/repositories/sales/sales_repository.h"

#include "core/credit/allocation_result.h"
#include "core/numeric/wide_math.h"
#include "core/payment/payment_method.h"
#include "data/local/app_database.h"
#include "core/live/combine_latest.h"
#include "data/local/rows/cell.h"
#include "data/repositories/sales/sale_queries.h"
#include "data/repositories/sales/sale_recording.h"
#include "data/repositories/sales/stock_repository.h"
#include "core/error/argument_error.h"
#include "core/reports/report_ranges.h"
#include "core/live/failed_future.h"

#include <stdexcept>

namespace korvi::data {

namespace {

const QString kSales = QStringLiteral("sales");
const QString kSalePayments = QStringLiteral("sale_payments");
const QString kCompleted = QStringLiteral("completed");
const QString kCancelled = QStringLiteral("cancelled");
// Newest sale first; the receipt number orders sales that share the same second.
const QString kNewestFirst = QStringLiteral("\"sold_at\" DESC, \"receipt_number\" DESC");

// Every status is listed, cancelled sales included; only deleted rows are left out. The end bound
// is excluded.
QList<Sale> salesOfDay(SqlConnection &connection, const QDateTime &start, const QDateTime &end)
{
    return SalesTable::select(connection,
                              QStringLiteral("\"deleted_at\" IS NULL AND \"sold_at\" >= ? AND \"sold_at\" < ?"),
                              {dateTimeToUnixSeconds(start), dateTimeToUnixSeconds(end)}, kNewestFirst);
}

// Every payment refusal names the amount argument.
core::ArgumentError paymentRefused(const QString &why, core::ErrorCode code)
{
    return core::ArgumentError(QStringLiteral("amount"), QStringLiteral("payment refused: ") + why, code);
}

// Steps 1 and 2 of a customer payment: the named sale among the customer's credit sales,
// and the payment spread over it.
QList<core::PaymentAllocation> allocate(SqlConnection &connection, qint64 amount, const QString &customerId,
                                        const QString &saleId)
{
    QList<core::UnpaidSale> kept;
    // Only the named sale is kept, and only if it is a live, completed credit sale of this
    // customer. A sale belonging to another customer is therefore refused as unknown.
    for (const sale_queries::CreditSale &credit : sale_queries::creditSales(connection, customerId)) {
        if (credit.sale.saleId == saleId)
            kept.append(credit.sale);
    }
    if (kept.isEmpty())
        throw paymentRefused(QStringLiteral("unknown or paid sale"), core::ErrorCode::paymentUnknownSale);
    const core::AllocationResult result = core::allocatePayment(amount, kept);
    // An invalid amount keeps its own code; every other refusal is reported as exceeding the debt.
    if (result.refusal)
        throw paymentRefused(core::paymentRefusalText(*result.refusal),
                             *result.refusal == core::PaymentRefusal::invalidAmount
                                 ? core::ErrorCode::paymentInvalidAmount
                                 : core::ErrorCode::paymentExceedsDebt);
    return result.allocations;
}

// After a payment: the reminder follows what the sale still owes.
void resetReminder(SqlConnection &connection, const QString &saleId, const QDateTime &now)
{
    const Sale sale = SalesTable::selectSingle(connection, QStringLiteral("\"id\" = ?"), {saleId});
    // Called after the new payment rows are inserted, so they count. E.g. a total of 10000 with
    // 10000 paid leaves 0 owed and clears the reminder; 6000 paid leaves 4000 owed and sets the
    // reminder back to the due date.
    const qint64 owed = sale.total - sale_queries::paidTotal(connection, saleId);
    SalesCompanion update;
    update.nextPaymentReminderAt = owed >= 1 ? sale.dueDate : std::nullopt;
    SalesTable::update(connection, update, QStringLiteral("\"id\" = ?"), {saleId}, now);
}

} // namespace

SalesRepository::SalesRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<Sale> SalesRepository::createSale(const core::Cart &cart, const QString &cashierId,
                                          const std::optional<QString> &sessionId, const CreateSaleOptions &options)
{
    sale_recording::PlannedSale planned;
    // A refused plan returns its failed future at once, and no transaction is started.
    if (auto refused = core::refusalOf<Sale>([&] { planned = sale_recording::plan(cart, cashierId, sessionId, options); }))
        return *refused;
    // The plan is moved into the job and the clock is copied, so the job keeps no reference to the
    // repository.
    return m_database.transaction([planned = std::move(planned), clock = m_clock](SqlConnection &connection) {
        // One instant for the sale, its payments and its stock moves.
        return sale_recording::write(connection, planned, clock());
    });
}

QFuture<std::optional<SaleWithItems>> SalesRepository::getSaleWithItems(const QString &saleId)
{
    return m_database.run([saleId](SqlConnection &connection) -> std::optional<SaleWithItems> {
        // Deleted sales are still returned here.
        std::optional<Sale> sale = SalesTable::selectSingleOrNull(connection, QStringLiteral("\"id\" = ?"), {saleId});
        if (!sale)
            return std::nullopt;
        QList<SaleItem> items =
            SaleItemsTable::select(connection, QStringLiteral("\"sale_id\" = ?"), {saleId}, QStringLiteral("rowid"));
        return SaleWithItems{std::move(*sale), std::move(items)};
    });
}

QFuture<QList<SalePayment>> SalesRepository::paymentsForSale(const QString &saleId)
{
    return m_database.run([saleId](SqlConnection &connection) {
        // Payments with the same paid_at keep their insertion order through rowid.
        return SalePaymentsTable::select(connection, QStringLiteral("\"sale_id\" = ? AND \"deleted_at\" IS NULL"),
                                         {saleId}, QStringLiteral("\"paid_at\" ASC, rowid ASC"));
    });
}

QFuture<qint64> SalesRepository::paidTotalForSale(const QString &saleId)
{
    return m_database.run([saleId](SqlConnection &connection) { return sale_queries::paidTotal(connection, saleId); });
}

QFuture<qint64> SalesRepository::completedCountForDay(const QDateTime &day)
{
    // The day's bounds are computed on the calling thread and captured by value.
    const auto [start, end] = core::dayRange(day);
    return m_database.run([start, end](SqlConnection &connection) {
        return connection
            .selectValue(QStringLiteral("SELECT COUNT(*) FROM \"sales\" WHERE \"deleted_at\" IS NULL "
                                        "AND \"status\" = ? AND \"sold_at\" >= ? AND \"sold_at\" < ?"),
                         {kCompleted, dateTimeToUnixSeconds(start), dateTimeToUnixSeconds(end)})
            .toLongLong();
    });
}

QFuture<QHash<QString, qint64>> SalesRepository::receiptNumbersBetween(const QDateTime &start, const QDateTime &end)
{
    return m_database.run([start, end](SqlConnection &connection) {
        QHash<QString, qint64> numbers;
        // There is no status or deletion filter, so cancelled and deleted sales keep their numbers
        // in the map.
        const QList<SqlRow> rows = connection.select(
            QStringLiteral("SELECT \"id\", \"receipt_number\" FROM \"sales\" WHERE \"sold_at\" >= ? AND \"sold_at\" < ?"),
            {dateTimeToUnixSeconds(start), dateTimeToUnixSeconds(end)});
        numbers.reserve(rows.size());
        for (const SqlRow &row : rows)
            numbers.insert(row.at(0).toString(), row.at(1).toLongLong());
        return numbers;
    });
}

std::shared_ptr<core::LiveSource<QList<core::UnpaidSale>>> SalesRepository::watchUnpaidSales(const QString &customerId)
{
    // Fully paid and overpaid credit sales are included, since creditSales lists them all.
    return m_database.watchOn(LiveDependencies({kSales, kSalePayments}).onCreditSalesOnly(), [customerId](SqlConnection &connection) {
        QList<core::UnpaidSale> sales;
        for (const sale_queries::CreditSale &credit : sale_queries::creditSales(connection, customerId))
            sales.append(credit.sale);
        return sales;
    });
}

std::shared_ptr<core::LiveSource<QList<Sale>>> SalesRepository::watchSalesForCustomer(const QString &customerId)
{
    return m_database.watch({kSales}, [customerId](SqlConnection &connection) {
        // At most 20 completed sales, newest first.
        return SalesTable::select(connection,
                                  QStringLiteral("\"customer_id\" = ? AND \"status\" = ? AND \"deleted_at\" IS NULL"),
                                  {customerId, kCompleted}, kNewestFirst, 20);
    });
}

std::shared_ptr<core::LiveSource<QList<Sale>>> SalesRepository::watchInvoiceSales()
{
    return m_database.watch({kSales}, [](SqlConnection &connection) {
        // Every live sale of any status, newest first.
        return SalesTable::select(connection, QStringLiteral("\"deleted_at\" IS NULL"), {}, kNewestFirst);
    });
}

std::shared_ptr<core::LiveSource<QList<CustomerDebt>>> SalesRepository::watchDebts()
{
    // A cash sale changes no debt.
    return m_database.watchOn(LiveDependencies({kSales, kSalePayments}).onCreditSalesOnly(),
                              [](SqlConnection &connection) {
                                  return sale_queries::debtsOf(sale_queries::creditSales(connection, std::nullopt));
                              });
}

std::shared_ptr<core::LiveSource<qint64>> SalesRepository::watchTotalOutstanding()
{
    // A one-source combination: a new total for every new list of debts.
    using Total = core::CombinedLiveSource<qint64, QList<CustomerDebt>>;
    // The amounts are added through saturatedAdd; an empty list of debts gives 0.
    return std::make_shared<Total>(std::make_tuple(watchDebts()), [](const QList<CustomerDebt> &debts) {
        qint64 total = 0;
        for (const CustomerDebt &debt : debts)
            total = core::internal::saturatedAdd(total, debt.amount);
        return total;
    });
}

std::shared_ptr<core::LiveSource<QList<Sale>>> SalesRepository::watchSalesForDay(const QDateTime &day)
{
    const auto [start, end] = core::dayRange(day);
    // A sale of another day leaves the list alone.
    return m_database.watchOn(LiveDependencies({kSales}).onPeriod(start, end),
                              [start, end](SqlConnection &connection) { return salesOfDay(connection, start, end); });
}

std::shared_ptr<core::LiveSource<QList<SalePayment>>> SalesRepository::watchCustomerPayments(const QString &customerId)
{
    return m_database.watchOn(LiveDependencies({kSales, kSalePayments}).onCreditSalesOnly(), [customerId](SqlConnection &connection) {
        // Payments on every credit sale of the customer, newest first. Only the payment's deletion
        // is filtered, not the sale's status or deletion.
        return SalePaymentsTable::mapAll(connection.select(
            QStringLiteral("SELECT p.* FROM \"sale_payments\" p JOIN \"sales\" s ON s.\"id\" = p.\"sale_id\" "
                           "WHERE s.\"customer_id\" = ? AND s.\"payment_method\" = ? AND p.\"deleted_at\" IS NULL "
                           "ORDER BY p.\"paid_at\" DESC, p.rowid DESC"),
            {customerId, QString(core::payment_method::credit)}));
    });
}

QFuture<QList<SalePayment>> SalesRepository::recordCustomerPayment(qint64 amount, const QString &cashierId,
                                                                   const QString &customerId, const QString &method,
                                                                   const std::optional<QString> &reference,
                                                                   const QString &saleId,
                                                                   const std::optional<QString> &sessionId,
                                                                   const std::optional<QString> &paymentId)
{
    // [=] copies the arguments into the job, which runs later on the worker.
    return m_database.transaction([=, clock = m_clock](SqlConnection &connection) {
        // The same collection handed in again (a second press, a retry) finds its row:
        // nothing more is written, and the first answer is given again.
        if (paymentId) {
            // A row found here is returned without any allocation, whatever sale or amount it
            // holds.
            const QList<SalePayment> recorded =
                SalePaymentsTable::select(connection, QStringLiteral("\"id\" = ?"), {*paymentId});
            if (!recorded.isEmpty())
                return recorded;
        }
        // Refusals throw here, before any row is written, so a refused payment writes nothing.
        const QList<core::PaymentAllocation> allocations = allocate(connection, amount, customerId, saleId);
        // One instant for every row and reminder of this payment.
        const QDateTime now = clock();
        QList<SalePayment> written;
        for (const core::PaymentAllocation &allocation : allocations) {
            SalePaymentsCompanion row = SalePaymentsCompanion::insert(allocation.saleId, allocation.amount, method,
                                                                      cashierId);
            // One sale is paid, so one row: it takes the collection's id.
            if (paymentId && written.isEmpty())
                row.id = *paymentId;
            row.reference = reference;
            row.sessionId = sessionId;
            row.paidAt = now;
            written.append(SalePaymentsTable::insertReturning(connection, row));
        }
        // Reminders are reset only after every row is inserted, so each sale's paid total includes
        // this payment.
        for (const core::PaymentAllocation &allocation : allocations)
            resetReminder(connection, allocation.saleId, now);
        return written;
    });
}

QFuture<void> SalesRepository::setCustomerName(const QString &saleId, const QString &name)
{
    return m_database.run([saleId, name, clock = m_clock](SqlConnection &connection) {
        const QString trimmed = name.trimmed();
        SalesCompanion update;
        // A name made only of spaces clears the stored name.
        update.customerName = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
        SalesTable::update(connection, update, QStringLiteral("\"id\" = ?"), {saleId}, clock());
    });
}

QFuture<void> SalesRepository::cancelSale(const QString &reason, const QString &saleId, const QString &userId)
{
    const QString trimmedReason = reason.trimmed();
    // Checked before any job is posted; the error carries the reason as given, untrimmed.
    if (trimmedReason.isEmpty())
        return core::failedFuture<void>(std::make_exception_ptr(core::ArgumentError(
            QStringLiteral("reason"), reason, QStringLiteral("must not be empty"), core::ErrorCode::reasonRequired)));

    return m_database.transaction([=, clock = m_clock](SqlConnection &connection) {
        const std::optional<Sale> sale =
            SalesTable::selectSingleOrNull(connection, QStringLiteral("\"id\" = ?"), {saleId});
        // A deleted sale is gone for the shop: giving its stock back would count it twice.
        if (!sale || sale->deletedAt)
            throw core::StateError(core::ErrorCode::saleNotFound, "sale not found: " + saleId.toStdString());
        if (sale->status == kCancelled)
            throw core::StateError(core::ErrorCode::saleAlreadyCancelled, "sale already cancelled: " + saleId.toStdString());

        const QDateTime now = clock();
        // Service sales moved no stock when recorded, so none is given back.
        if (sale->kind != core::cartKindCode(core::CartKind::service)) {
            const QList<SaleItem> items =
                SaleItemsTable::select(connection, QStringLiteral("\"sale_id\" = ?"), {saleId}, QStringLiteral("rowid"));
            for (const SaleItem &item : items) {
                // Rows without a milli quantity fall back on the whole quantity times 1000: a qty
                // of 3 gives 3000.
                const qint64 quantityMilli = item.qtyMilli.value_or(core::internal::saturatedMul(item.qty, 1000));
                StockRepository::reverseSaleLine(connection, now, item.productId, quantityMilli, saleId, userId);
            }
        }
        SalesCompanion update;
        update.status = kCancelled;
        update.cancellationReason = trimmedReason;
        // The status changes after the stock reversals, inside the same transaction.
        SalesTable::update(connection, update, QStringLiteral("\"id\" = ?"), {saleId}, now);
    });
}

} // namespace korvi::data
