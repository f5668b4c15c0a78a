/*
 * Reads and writes cash-drawer sessions through AppDatabase jobs. openSession and closeSession run
 * as transactions, addMovement and computeTotals as plain jobs, and the watch methods register
 * queries that run again when the tables they name change. readTotals is the one place where a
 * session's figures are computed: it loads the session's completed sales, payment rows, cash-paid
 * expenses and movements, splits the collected money by method through collectedBySession, and
 * sums the rest with saturation. closeSession stores those figures in the row, and snapshotTotals
 * reads them back. Each writing method reads the clock once, before its job, so every time stamp
 * of one row is equal.
 */
#include "data/repositories/cash/cash_session_repository.h"

#include "core/credit/collected_ventilation.h"
#include "core/numeric/wide_math.h"
#include "data/local/app_database.h"
#include "data/local/tables/expenses_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "core/error/argument_error.h"

#include <QSet>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace korvi::data {

namespace {

// The values of cash_sessions.status that the code tests and writes.
const QString kOpen = u"open"_s;
const QString kClosed = u"closed"_s;

// The first whole second not before `moment`: stored times are whole seconds,
// so "stored >= moment" is "stored >= this bound" (and the same for "<").
qint64 secondsBound(const QDateTime &moment)
{
    // Example: 1700000000500 ms gives 1700000000 s, rounded up to 1700000001, while 1700000000000
    // ms stays 1700000000. Before 1970, division truncates toward zero, which is already the
    // ceiling: -1500 ms gives -1.
    const qint64 ms = moment.toMSecsSinceEpoch();
    qint64 seconds = ms / 1000;
    if (ms % 1000 > 0)
        ++seconds;
    return seconds;
}

// Latest opening first, so that several open rows (received from another device)
// always give the same answer.
std::optional<CashSession> readOpenSession(SqlConnection &connection)
{
    const QList<CashSession> rows = CashSessionsTable::select(
        connection, u"status = ? AND deleted_at IS NULL"_s, {kOpen}, u"opened_at DESC, created_at DESC, id DESC"_s, 1);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

core::PaymentVentilation collectedBySession(const QList<Sale> &sales, const QList<SalePayment> &payments)
{
    QSet<QString> paidSaleIds;
    QList<core::CollectedPayment> collectedPayments;
    collectedPayments.reserve(payments.size());
    for (const SalePayment &payment : payments) {
        // A sale counts as paid by rows when at least one payment row names it. Every payment row
        // passed in counts, whether or not its sale is among `sales`.
        paidSaleIds.insert(payment.saleId);
        // Each row passes only its amount and method; turning these into cash, mobile and card is
        // left to collectedVentilation.
        collectedPayments.append({payment.amount, payment.method});
    }
    // A sale with a payment row counts through its rows only; the others (older
    // sales, sales of 0 Ar) count by their method or split.
    QList<core::CollectedSale> unpaidRowSales;
    for (const Sale &sale : sales) {
        if (!paidSaleIds.contains(sale.id))
            unpaidRowSales.append({sale.paymentMethod, sale.paymentSplit, sale.total});
    }
    return core::collectedVentilation(unpaidRowSales, collectedPayments);
}

} // namespace

CashSessionRepository::CashSessionRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<CashSession> CashSessionRepository::openSession(const QString &cashierName, qint64 openingFloat,
                                                        const QString &userId)
{
    // The clock is read on the calling thread before the job, so opened, created and updated get
    // the same moment.
    const QDateTime now = m_clock();
    return m_database.transaction([cashierName, openingFloat, userId, now](SqlConnection &connection) {
        // Any open row that is not deleted blocks a new opening, including one received from
        // another device.
        if (readOpenSession(connection))
            throw core::StateError(core::ErrorCode::cashSessionAlreadyOpen, "une caisse est déjà ouverte");
        CashSessionsCompanion row = CashSessionsCompanion::insert(userId, cashierName);
        row.openingFloat = openingFloat;
        row.openedAt = now;
        row.createdAt = now;
        row.updatedAt = now;
        return CashSessionsTable::insertReturning(connection, row);
    });
}

QFuture<CashMovement> CashSessionRepository::addMovement(qint64 amount, const std::optional<QString> &reason,
                                                         const QString &sessionId, const QString &type,
                                                         const QString &userId)
{
    const QDateTime now = m_clock();
    return m_database.run([amount, reason, sessionId, type, userId, now](SqlConnection &connection) {
        // The check runs before the row is built, so an amount of 0 or below inserts nothing; 1 is
        // the smallest amount accepted.
        if (amount < 1)
            throw core::ArgumentError(QStringLiteral("amount"), QStringLiteral("doit être > 0"),
                                      core::ErrorCode::amountNotPositive);
        CashMovementsCompanion row = CashMovementsCompanion::insert(sessionId, type, amount, userId);
        row.reason = reason;
        row.occurredAt = now;
        row.createdAt = now;
        row.updatedAt = now;
        return CashMovementsTable::insertReturning(connection, row);
    });
}

std::shared_ptr<core::LiveSource<std::optional<CashSession>>> CashSessionRepository::watchOpenSession()
{
    // Runs again only when cash_sessions changes, because the open session depends on that table
    // alone.
    return m_database.watch({u"cash_sessions"_s},
                            [](SqlConnection &connection) { return readOpenSession(connection); });
}

core::CashTotals CashSessionRepository::readTotals(SqlConnection &connection, const QString &sessionId,
                                                   qint64 openingFloat)
{
    const QVariantList session{sessionId};
    const QList<Sale> sales
        = SalesTable::select(connection, u"session_id = ? AND status = 'completed' AND deleted_at IS NULL"_s, session);
    const QList<SalePayment> payments
        = SalePaymentsTable::select(connection, u"session_id = ? AND deleted_at IS NULL"_s, session);
    const QList<Expense> expenses
        = ExpensesTable::select(connection, u"session_id = ? AND paid_from_cash = 1 AND deleted_at IS NULL"_s, session);
    const QList<CashMovement> movements
        = CashMovementsTable::select(connection, u"session_id = ? AND deleted_at IS NULL"_s, session);

    // The totals start from the opening float, and every figure that is not filled below stays as
    // empty() sets it.
    core::CashTotals totals = core::CashTotals::empty(openingFloat);
    const core::PaymentVentilation collected = collectedBySession(sales, payments);
    totals.salesCash = collected.cash;
    totals.salesMobile = collected.mobile;
    totals.salesCard = collected.card;
    totals.salesCount = sales.size();
    // Clamped sums: a damaged backup or another device may store absurd amounts.
    using core::internal::saturatedAdd;
    for (const Expense &expense : expenses)
        totals.cashExpenses = saturatedAdd(totals.cashExpenses, expense.amount);
    for (const CashMovement &movement : movements) {
        // Any type other than "in" adds to cashOut, so an unknown type counts as money taken out.
        qint64 &sum = movement.type == cash_movement_type::in ? totals.cashIn : totals.cashOut;
        sum = saturatedAdd(sum, movement.amount);
    }
    return totals;
}

QFuture<core::CashTotals> CashSessionRepository::computeTotals(const QString &sessionId, qint64 openingFloat)
{
    return m_database.run([sessionId, openingFloat](SqlConnection &connection) {
        return readTotals(connection, sessionId, openingFloat);
    });
}

// One live query over the four tables rather than four combined ones: each run
// reads the four sources in the same job, so the figures always come from one
// state of the database (a sale and its payment rows are never half seen).
std::shared_ptr<core::LiveSource<core::CashTotals>> CashSessionRepository::watchTotals(qint64 openingFloat,
                                                                                 const QString &sessionId)
{
    return m_database.watch({u"sales"_s, u"sale_payments"_s, u"expenses"_s, u"cash_movements"_s},
                            [sessionId, openingFloat](SqlConnection &connection) {
                                return readTotals(connection, sessionId, openingFloat);
                            });
}

QFuture<CashSession> CashSessionRepository::closeSession(qint64 countedAmount, const QString &sessionId)
{
    const QDateTime now = m_clock();
    return m_database.transaction([countedAmount, sessionId, now](SqlConnection &connection) {
        const QVariantList key{sessionId};
        // selectSingle on an unknown id fails here, before any figure is computed or written.
        const CashSession session = CashSessionsTable::selectSingle(connection, u"id = ?"_s, key);
        // Only "closed" is refused; a session in any other status is closed by this call.
        if (session.status == kClosed)
            throw core::StateError(core::ErrorCode::cashSessionAlreadyClosed, "caisse déjà clôturée");
        // The figures are read inside the same transaction as the update, so the stored snapshot
        // matches the rows as they stand at closing.
        const core::CashTotals totals = readTotals(connection, sessionId, session.openingFloat);
        const qint64 theoretical = totals.theoretical();

        CashSessionsCompanion closing;
        closing.status = kClosed;
        closing.closedAt = now;
        closing.countedAmount = countedAmount;
        closing.closeSalesCash = totals.salesCash;
        closing.closeSalesMobile = totals.salesMobile;
        closing.closeSalesCard = totals.salesCard;
        closing.closeSalesCount = totals.salesCount;
        closing.closeCashExpenses = totals.cashExpenses;
        closing.closeCashIn = totals.cashIn;
        closing.closeCashOut = totals.cashOut;
        closing.closeTheoretical = theoretical;
        closing.closeVariance = totals.variance(countedAmount);
        CashSessionsTable::update(connection, closing, u"id = ?"_s, key, now);
        // The row is read again so the caller gets the closing values exactly as stored.
        return CashSessionsTable::selectSingle(connection, u"id = ?"_s, key);
    });
}

core::CashTotals CashSessionRepository::snapshotTotals(const CashSession &session)
{
    core::CashTotals totals = core::CashTotals::empty(session.openingFloat);
    // A figure never stored, as in a session not yet closed, counts as 0.
    totals.salesCash = session.closeSalesCash.value_or(0);
    totals.salesMobile = session.closeSalesMobile.value_or(0);
    totals.salesCard = session.closeSalesCard.value_or(0);
    totals.salesCount = session.closeSalesCount.value_or(0);
    totals.cashExpenses = session.closeCashExpenses.value_or(0);
    totals.cashIn = session.closeCashIn.value_or(0);
    totals.cashOut = session.closeCashOut.value_or(0);
    return totals;
}

std::shared_ptr<core::LiveSource<QList<CashSession>>> CashSessionRepository::watchSessionsInRange(const QDateTime &start,
                                                                                            const QDateTime &end)
{
    // Both ends are rounded up to whole seconds, which keeps the half-open range exact. Example:
    // an end of 23:59:59.400 becomes the next whole second, so a session stored at 23:59:59 still
    // falls inside.
    const QVariantList bounds{secondsBound(start), secondsBound(end)};
    return m_database.watch({u"cash_sessions"_s}, [bounds](SqlConnection &connection) {
        // opened_at is compared as whole seconds, which is why the bounds were converted with
        // secondsBound.
        return CashSessionsTable::select(connection, u"opened_at >= ? AND opened_at < ? AND deleted_at IS NULL"_s,
                                         bounds, u"opened_at DESC"_s);
    });
}

} // namespace korvi::data
