/*
 * Validates and writes the shop's expenses and exposes a live view of their occurrences. Each
 * write reads the clock once, outside the database job, and builds an ExpensesCompanion. Inserts
 * go through insertExpense, which checks the amount and fills the timestamps. Edits and deletions
 * are conditional updates on live rows whose changed-row count must be exactly one.
 * addCashierExpense runs in a transaction so that its session check and its insert see the same
 * data; reading for a period is left to readExpenseOccurrences.
 */
#include "data/repositories/expenses/expenses_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/cash_sessions_table.h"
#include "core/error/argument_error.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace korvi::data {

namespace {

// Zero and negative amounts are refused; 1 is the smallest accepted.
void checkAmount(qint64 amount)
{
    if (amount < 1)
        throw core::ArgumentError(QStringLiteral("amount"), QStringLiteral("must be positive"),
                                  core::ErrorCode::amountNotPositive);
}

// The amount is checked inside the job, before any row is built, so a refusal comes back through
// the future and nothing is inserted.
Expense insertExpense(SqlConnection &connection, const NewExpense &expense, const QDateTime &now)
{
    checkAmount(expense.amount);
    ExpensesCompanion row = ExpensesCompanion::insert(expense.category, expense.amount, expense.createdBy);
    row.description = expense.description;
    row.isFixedMonthly = expense.isFixedMonthly;
    row.paidFromCash = expense.paidFromCash;
    row.sessionId = expense.sessionId;
    // With no spentAt given, the expense is dated at the same instant as its createdAt.
    row.spentAt = expense.spentAt.value_or(now);
    row.createdAt = now;
    row.updatedAt = now;
    return ExpensesTable::insertReturning(connection, row);
}

// The one live expense with that id took the change; anything else is refused.
void requireOneChanged(qint64 changed)
{
    // A count of 0 means the id is missing or the row is already deleted, since callers filter on
    // deleted_at IS NULL; any count other than 1 throws.
    if (changed != 1)
        throw core::StateError(core::ErrorCode::expenseNotFound, "expense not found");
}

} // namespace

ExpensesRepository::ExpensesRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

// No deleted_at filter, so soft-deleted expenses are still returned.
QFuture<std::optional<Expense>> ExpensesRepository::getById(const QString &id)
{
    return m_database.run(
        [id](SqlConnection &connection) { return ExpensesTable::selectSingleOrNull(connection, u"id = ?"_s, {id}); });
}

QFuture<Expense> ExpensesRepository::addExpense(const NewExpense &expense)
{
    const QDateTime now = m_clock();
    return m_database.run(
        [expense, now](SqlConnection &connection) { return insertExpense(connection, expense, now); });
}

QFuture<Expense> ExpensesRepository::addCashierExpense(const CashierExpense &expense)
{
    const QDateTime now = m_clock();
    return m_database.transaction([expense, now](SqlConnection &connection) {
        // The trimmed reason is what gets stored; whitespace alone counts as blank.
        const QString reason = expense.description.trimmed();
        if (reason.isEmpty())
            throw core::ArgumentError(QStringLiteral("description"), QStringLiteral("description required"),
                                      core::ErrorCode::descriptionRequired);
        const std::optional<CashSession> session
            = CashSessionsTable::selectSingleOrNull(connection, u"id = ?"_s, {expense.sessionId});
        // Each condition refuses alone: a session that is missing, not "open", soft-deleted, or
        // opened by another user than the one recording the expense.
        if (!session || session->status != u"open"_s || session->deletedAt || session->openedBy != expense.createdBy)
            throw core::StateError(core::ErrorCode::cashSessionRequired, "cashier session required");
        // spentAt is left unset so insertExpense dates it now; sessionId comes from the stored
        // session row, and the cash and monthly flags are fixed.
        return insertExpense(connection,
                             {.amount = expense.amount,
                              .category = expense.category,
                              .createdBy = expense.createdBy,
                              .description = reason,
                              .isFixedMonthly = false,
                              .paidFromCash = true,
                              .sessionId = session->id},
                             now);
    });
}

QFuture<void> ExpensesRepository::updateExpense(const ExpenseUpdate &expense)
{
    const QDateTime now = m_clock();
    // The author and the session are never part of the change; the condition skips deleted rows,
    // so editing one fails with expenseNotFound.
    return m_database.run([expense, now](SqlConnection &connection) {
        checkAmount(expense.amount);
        ExpensesCompanion changes;
        changes.category = expense.category;
        changes.amount = expense.amount;
        changes.description = expense.description;
        changes.spentAt = expense.spentAt;
        changes.paidFromCash = expense.paidFromCash;
        changes.isFixedMonthly = expense.isFixedMonthly;
        requireOneChanged(
            ExpensesTable::update(connection, changes, u"id = ? AND deleted_at IS NULL"_s, {expense.id}, now));
    });
}

QFuture<void> ExpensesRepository::deleteExpense(const QString &id)
{
    const QDateTime now = m_clock();
    return m_database.run([id, now](SqlConnection &connection) {
        ExpensesCompanion deletion;
        // A soft delete: fixedMonthlyEnd takes this deletedAt as the month from which a fixed
        // monthly charge stops occurring, so earlier months keep it.
        deletion.deletedAt = now;
        requireOneChanged(ExpensesTable::update(connection, deletion, u"id = ? AND deleted_at IS NULL"_s, {id}, now));
    });
}

// The start and end are captured by value; each run re-reads the expenses that can occur before
// end and expands them.
std::shared_ptr<core::LiveSource<QList<ExpenseOccurrence>>> ExpensesRepository::watchExpenseOccurrencesForPeriod(
    const QDateTime &start, const QDateTime &end)
{
    // An expense of another day leaves the period alone; a fixed monthly one counts from
    // its day on.
    return m_database.watchOn(LiveDependencies({u"expenses"_s}).onPeriod(start, end),
                              [start, end](SqlConnection &connection) {
                                  return readExpenseOccurrences(connection, start, end);
                              });
}

} // namespace korvi::data
