#pragma once

#include "support/stock_screen_fixture.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/tables/expenses_table.h"
#include "data/repositories/expenses/expenses_repository.h"

#include <QCoreApplication>

namespace korvi::test {

// The program's router on a real shop file (clock on 15 June 2024 at 10:30), signed
// in as `role`, for the expenses screens.
class ExpensesFixture : public StockScreenFixture
{
protected:
    data::Expense addExpense(qint64 amount, const QDateTime &spentAt, bool monthly = false, bool fromCash = false,
                             const QString &category = QStringLiteral("transport"),
                             std::optional<QString> description = std::nullopt, std::optional<QString> by = {})
    {
        return await(container().expensesRepositoryProvider()->addExpense({.amount = amount,
                                                                            .category = category,
                                                                            .createdBy = by.value_or(user.id),
                                                                            .description = std::move(description),
                                                                            .isFixedMonthly = monthly,
                                                                            .paidFromCash = fromCash,
                                                                            .spentAt = spentAt}));
    }

    // Every expense of the shop, deleted ones too, oldest first.
    QList<data::Expense> expenses()
    {
        return await(container().appDatabaseProvider()->run(
            [](data::SqlConnection &c) { return data::ExpensesTable::select(c, {}, {}, QStringLiteral("rowid")); }));
    }

    // Makes every change of an expense fail, as a full disk would.
    void failExpenseWrites()
    {
        await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
            c.execute(QStringLiteral("CREATE TRIGGER refuse_expense_update BEFORE UPDATE ON expenses "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
            c.execute(QStringLiteral("CREATE TRIGGER refuse_expense_insert BEFORE INSERT ON expenses "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        }));
    }

    // The window at the smallest size the program supports, kept for a look.
    void look(const QString &name)
    {
        router().view()->resize(1280, 720);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        grab(name);
    }

    static QDateTime at(int year, int month, int day, int hour = 10, int minute = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute));
    }
};

} // namespace korvi::test
