#pragma once

#include "core/time/clock.h"
#include "core/live/live_source.h"
#include "data/local/tables/expenses_table.h"
#include "data/repositories/expenses/expense_occurrences.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;

// An expense recorded on the expense form. `spentAt` none means now.
struct NewExpense
{
    qint64 amount = 0;
    QString category{};
    QString createdBy{};
    std::optional<QString> description{};
    bool isFixedMonthly = false;
    bool paidFromCash = true;
    std::optional<QString> sessionId{};
    std::optional<QDateTime> spentAt{};
};

// Cash a cashier takes out of the drawer of the session that cashier opened;
// `description` is the reason, required.
struct CashierExpense
{
    qint64 amount = 0;
    QString category{};
    QString createdBy{};
    QString description{};
    QString sessionId{};
};

// The values an edit rewrites; the author and the cash session stay. A
// description of none clears it.
struct ExpenseUpdate
{
    QString id{};
    qint64 amount = 0;
    QString category{};
    std::optional<QString> description{};
    bool isFixedMonthly = false;
    bool paidFromCash = true;
    QDateTime spentAt{};
};

// The shop's expenses, once or every month, from the drawer or not.
//
// Refusals: std::invalid_argument "must be positive" (an amount below 1),
// std::invalid_argument "description required" (a cashier's blank reason),
// std::logic_error "cashier session required" (no open session of that cashier
// under that id), std::logic_error "expense not found" (editing or deleting an
// expense that is missing or already deleted). A refusal writes nothing.
class ExpensesRepository
{
public:
    explicit ExpensesRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // The expense with that id, deleted or not, or none.
    QFuture<std::optional<Expense>> getById(const QString &id);

    QFuture<Expense> addExpense(const NewExpense &expense);

    // Checks the reason and the cashier's open session and inserts the expense,
    // paid from the drawer, not monthly, dated now, in one transaction.
    QFuture<Expense> addCashierExpense(const CashierExpense &expense);

    QFuture<void> updateExpense(const ExpenseUpdate &expense);

    // Marks the expense deleted; deleting it twice fails the second time.
    QFuture<void> deleteExpense(const QString &id);

    // The occurrences in [start, end) of the expenses that are not deleted, most
    // recent first, fixed monthly expenses once per month (expenseOccurrences).
    std::shared_ptr<core::LiveSource<QList<ExpenseOccurrence>>> watchExpenseOccurrencesForPeriod(const QDateTime &start,
                                                                                           const QDateTime &end);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
