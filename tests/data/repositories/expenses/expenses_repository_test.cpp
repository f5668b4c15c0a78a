/*
 * Tests the expenses repository against a temporary shop database whose clock is the fixture's
 * `now` member, which tests move forward by hand. Each test gets a fresh fixture, so ids, counts
 * and timestamps start from nothing. Expenses are written through the repository and read back
 * through `getById`. Cash sessions and the sync flag are set by direct SQL, so the repository's
 * own checks can be seen against rows it did not write. A refused call is checked twice, once for
 * its message through `failureOf` and once for its exception type, and a row count then shows that
 * it wrote nothing.
 */
#include "data/repositories/expenses/expenses_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/cash_sessions_table.h"
#include "support/repository_fixture.h"
#include "support/shop_db.h"
#include "support/time_zone_scope.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

using namespace korvi::data;
using namespace korvi::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Used both as the user who opens a session and as the author of cashier expenses, so "that
// cashier's session" in the tests means a session opened by this same string.
const QString kCashier = u"cashier-1"_s;


// Members are built in declaration order: the zone scope first, then the database, the clock value
// and the repository. Destruction runs in reverse, so the repository and the database go before
// the zone is restored.
class ExpensesRepositoryTest : public ::testing::Test
{
protected:
    TimeZoneScope zone{"Indian/Antananarivo"};
    TempShopDatabase shop;
    // The clock every repository write reads. Assigning a new value, as the edit and delete tests
    // do, moves the time given to all later writes.
    QDateTime now{QDate(2024, 3, 14), QTime(16, 45)};
    // The lambda captures `this` and reads `now` on each call, not once at construction. This is
    // why `now` must be declared, and so initialised, before this member.
    ExpensesRepository repository{shop.db(), [this] { return now; }};

    // Writes a cash session row directly, bypassing the repository, and returns its generated id.
    // A deleted session gets the real current time as `deletedAt`, not the fixture clock; only the
    // presence of the value matters to the refusal cases.
    QString insertSession(const QString &openedBy, const QString &status = u"open"_s, bool deleted = false)
    {
        return await(shop.db().run([=](SqlConnection &c) {
            CashSessionsCompanion row = CashSessionsCompanion::insert(openedBy, u"Caissier"_s);
            row.status = status;
            if (deleted)
                row.deletedAt = QDateTime::currentDateTime();
            return CashSessionsTable::insertReturning(c, row).id;
        }));
    }

    // Counts every expense row with no filter on `deleted_at`, so soft-deleted rows count too. A
    // zero after a refused call means the call inserted nothing at all.
    qint64 expenseCount()
    {
        return await(shop.db().run(
            [](SqlConnection &c) { return c.selectValue(u"SELECT COUNT(*) FROM expenses"_s).toLongLong(); }));
    }

    // Reads through the repository itself and expects the row to be found. It is still used after
    // a soft delete, where the row remains readable by id.
    Expense stored(const QString &id) { return await(repository.getById(id)).value(); }
};

// Covers the plain add path: every given field round-trips, `createdAt` comes from the clock, and
// a new row starts unsynced. A missing `spentAt` takes the clock's value, and any amount below 1
// is refused.
TEST_F(ExpensesRepositoryTest, AddsAnExpenseWithItsValuesOrNowAsItsDate)
{
    // An explicit `spentAt` of 1 March at midnight is kept as given; it is not replaced by the
    // clock's 14 March.
    const Expense dated = await(repository.addExpense({.amount = 15000,
                                                       .category = u"electricite"_s,
                                                       .createdBy = u"admin"_s,
                                                       .description = u"Jirama"_s,
                                                       .isFixedMonthly = true,
                                                       .paidFromCash = false,
                                                       .sessionId = u"s-1"_s,
                                                       .spentAt = QDateTime(QDate(2024, 3, 1), QTime(0, 0))}));
    EXPECT_EQ(dated.amount, 15000);
    EXPECT_EQ(dated.category, u"electricite"_s);
    EXPECT_EQ(dated.createdBy, u"admin"_s);
    EXPECT_EQ(dated.description, u"Jirama"_s);
    EXPECT_TRUE(dated.isFixedMonthly);
    EXPECT_FALSE(dated.paidFromCash);
    EXPECT_EQ(dated.sessionId, u"s-1"_s);
    EXPECT_EQ(dated.spentAt, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(dated.createdAt, now);
    EXPECT_FALSE(dated.isSynced);

    // Only amount, category and author are given. Description and session stay empty, `spentAt`
    // falls back to `now`, and `paidFromCash` defaults to true.
    const Expense undated
        = await(repository.addExpense({.amount = 1, .category = u"divers"_s, .createdBy = u"admin"_s}));
    EXPECT_EQ(undated.spentAt, now);
    EXPECT_EQ(undated.description, std::nullopt);
    EXPECT_EQ(undated.sessionId, std::nullopt);
    EXPECT_TRUE(undated.paidFromCash);
    // The stored row equals the returned value, so what the caller gets back is exactly what was
    // written.
    EXPECT_EQ(stored(undated.id), undated);

    // Zero and a negative value are both refused, so the lower bound is 1, not 0.
    for (qint64 amount : {qint64(0), qint64(-100)}) {
        EXPECT_EQ(failureOf([&] {
                      await(repository.addExpense({.amount = amount, .category = u"divers"_s, .createdBy = u"a"_s}));
                  }),
                  "must be positive");
        EXPECT_THROW(await(repository.addExpense({.amount = amount, .category = u"divers"_s, .createdBy = u"a"_s})),
                     std::invalid_argument);
    }
    // Two adds succeeded and all four refused calls left no row behind.
    EXPECT_EQ(expenseCount(), 2);
}

// A cashier expense forces some fields whatever the request holds: it is paid from cash, never
// fixed monthly, and dated now. Its description is trimmed, so "  taxi-be  " is stored as
// "taxi-be".
TEST_F(ExpensesRepositoryTest, ACashierExpenseGoesToThatCashiersOpenSession)
{
    const QString session = insertSession(kCashier);
    const Expense expense = await(repository.addCashierExpense({.amount = 2000,
                                                                .category = u"transport"_s,
                                                                .createdBy = kCashier,
                                                                .description = u"  taxi-be  "_s,
                                                                .sessionId = session}));
    EXPECT_EQ(expense.description, u"taxi-be"_s);
    EXPECT_EQ(expense.sessionId, session);
    EXPECT_TRUE(expense.paidFromCash);
    EXPECT_FALSE(expense.isFixedMonthly);
    EXPECT_EQ(expense.spentAt, now);
    EXPECT_EQ(expense.createdBy, kCashier);
    EXPECT_EQ(expense.amount, 2000);
}

// One refusal case of the parameterised test. It describes the session to create, the request to
// send, and the exact message and exception kind expected.
struct CashierRefusal
{
    const char *name;
    QString sessionOpenedBy; // empty: no session row at all
    QString sessionStatus;
    bool sessionDeleted;
    QString description;
    qint64 amount;
    // True expects `std::invalid_argument`, false expects `std::logic_error`. Since
    // `invalid_argument` derives from `logic_error`, the false branch would also pass for an
    // argument error; only the message tells the session cases apart from the others.
    bool argumentError;
    // Compared for equality with the whole text `failureOf` returns, not as a substring.
    std::string message;
};

// Lets GoogleTest print a case by its name instead of dumping the struct's bytes in failure
// output.
void PrintTo(const CashierRefusal &c, std::ostream *out)
{
    *out << c.name;
}

// Each parameter row gets its own fixture: a fresh database, clock and repository.
class CashierExpenseRefusalTest : public ExpensesRepositoryTest, public ::testing::WithParamInterface<CashierRefusal>
{
};

// Every case sends the same cashier request, except for the session, the description and the
// amount.
TEST_P(CashierExpenseRefusalTest, RefusesAndWritesNothing)
{
    const CashierRefusal &c = GetParam();
    // With no opener, the id "missing" is used; no row has that id, which gives the "no such
    // session" case.
    const QString session = c.sessionOpenedBy.isEmpty()
        ? u"missing"_s
        : insertSession(c.sessionOpenedBy, c.sessionStatus, c.sessionDeleted);
    // The call runs twice, once for the message and once for the exception type. So a refusal must
    // repeat and must not depend on an earlier failed attempt.
    auto add = [&] {
        await(repository.addCashierExpense({.amount = c.amount,
                                            .category = u"divers"_s,
                                            .createdBy = kCashier,
                                            .description = c.description,
                                            .sessionId = session}));
    };
    EXPECT_EQ(failureOf(add), c.message) << c.name;
    if (c.argumentError)
        EXPECT_THROW(add(), std::invalid_argument) << c.name;
    else
        EXPECT_THROW(add(), std::logic_error) << c.name;
    // Neither attempt wrote a row, including in the cases where validation of the argument comes
    // before the session check.
    EXPECT_EQ(expenseCount(), 0) << c.name;
}

// clang-format off
const CashierRefusal kCashierRefusals[] = {
    {"session of another user", u"cashier-2"_s, u"open"_s, false, u"sac"_s, 500, false, "cashier session required"},
    {"closed session", kCashier, u"closed"_s, false, u"sac"_s, 500, false, "cashier session required"},
    {"deleted session", kCashier, u"open"_s, true, u"sac"_s, 500, false, "cashier session required"},
    {"no such session", QString(), QString(), false, u"sac"_s, 500, false, "cashier session required"},
    {"blank reason", kCashier, u"open"_s, false, u"   "_s, 500, true, "description required"},
    {"amount below 1", kCashier, u"open"_s, false, u"sac"_s, 0, true, "must be positive"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, CashierExpenseRefusalTest, ::testing::ValuesIn(kCashierRefusals));

// An edit rewrites amount, category, description, flags and date, stamps `updatedAt` and clears
// the sync flag. The author and the session are not part of the edit request and stay as created.
TEST_F(ExpensesRepositoryTest, AnEditRewritesTheExpenseButKeepsItsAuthorAndSession)
{
    const Expense original = await(repository.addExpense({.amount = 5000,
                                                          .category = u"divers"_s,
                                                          .createdBy = u"admin"_s,
                                                          .description = u"ancienne"_s,
                                                          .sessionId = u"s-1"_s}));
    // Marks the row synced directly, so the later `EXPECT_FALSE(edited.isSynced)` shows that the
    // edit itself reset the flag.
    await(shop.db().run([id = original.id](SqlConnection &c) {
        c.execute(u"UPDATE expenses SET is_synced = 1 WHERE id = ?"_s, {id});
    }));

    // Moves the clock one day, so `updatedAt` can be told apart from the creation time.
    now = now.addDays(1);
    const QDateTime spentAt(QDate(2024, 2, 1), QTime(0, 0));
    // A `std::nullopt` description clears the stored "ancienne" rather than leaving it unchanged.
    await(repository.updateExpense({.id = original.id,
                                    .amount = 7000,
                                    .category = u"salaire"_s,
                                    .description = std::nullopt,
                                    .isFixedMonthly = true,
                                    .paidFromCash = false,
                                    .spentAt = spentAt}));
    const Expense edited = stored(original.id);
    EXPECT_EQ(edited.amount, 7000);
    EXPECT_EQ(edited.category, u"salaire"_s);
    EXPECT_EQ(edited.description, std::nullopt);
    EXPECT_TRUE(edited.isFixedMonthly);
    EXPECT_FALSE(edited.paidFromCash);
    EXPECT_EQ(edited.spentAt, spentAt);
    EXPECT_EQ(edited.updatedAt, now);
    EXPECT_FALSE(edited.isSynced);
    EXPECT_EQ(edited.createdBy, u"admin"_s);
    EXPECT_EQ(edited.sessionId, u"s-1"_s);

    // An edit to amount 0 is refused with the same message as an add.
    EXPECT_EQ(failureOf([&] {
                  await(repository.updateExpense({.id = original.id, .amount = 0, .category = u"x"_s, .spentAt = now}));
              }),
              "must be positive");
    // The refused edit left the row exactly as the previous edit made it.
    EXPECT_EQ(stored(original.id), edited);
}

// Deletion is soft: the row stays readable, with `deletedAt` and `updatedAt` set to the clock and
// the sync flag cleared. After that, both a deleted id and an unknown id are refused by delete and
// by edit with "expense not found".
TEST_F(ExpensesRepositoryTest, EditingOrDeletingAMissingOrDeletedExpenseIsRefused)
{
    const Expense expense
        = await(repository.addExpense({.amount = 900, .category = u"eau"_s, .createdBy = u"admin"_s}));
    // Two minutes after creation, so the delete stamps are distinct from the creation time.
    now = now.addSecs(120);
    await(repository.deleteExpense(expense.id));
    const Expense deleted = stored(expense.id);
    EXPECT_EQ(deleted.deletedAt, now);
    EXPECT_EQ(deleted.updatedAt, now);
    EXPECT_FALSE(deleted.isSynced);

    // Deleting twice is refused, so a delete never re-stamps a row that is already deleted.
    EXPECT_EQ(failureOf([&] { await(repository.deleteExpense(expense.id)); }), "expense not found");
    EXPECT_THROW(await(repository.deleteExpense(u"nope"_s)), std::logic_error);
    EXPECT_EQ(failureOf([&] {
                  await(repository.updateExpense(
                      {.id = expense.id, .amount = 100, .category = u"eau"_s, .spentAt = now.addDays(3)}));
              }),
              "expense not found");
    EXPECT_THROW(
        await(repository.updateExpense({.id = u"nope"_s, .amount = 100, .category = u"eau"_s, .spentAt = now})),
        std::logic_error);
    // None of the refused calls touched the deleted row.
    EXPECT_EQ(stored(expense.id), deleted);
}

// The period is [1 March, 1 April). The fixed monthly rent dated 31 January appears once, as its
// 31 March 10:00 occurrence. The one-off expense dated 29 February 23:59:59 falls one second
// before the period and does not appear.
TEST_F(ExpensesRepositoryTest, OccurrencesOfAPeriodFollowAdditionsAndDeletions)
{
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0));
    const QDateTime end(QDate(2024, 4, 1), QTime(0, 0));
    const Expense rent = await(repository.addExpense({.amount = 100000,
                                                      .category = u"divers"_s,
                                                      .createdBy = u"admin"_s,
                                                      .isFixedMonthly = true,
                                                      .spentAt = QDateTime(QDate(2024, 1, 31), QTime(10, 0))}));
    await(repository.addExpense({.amount = 100,
                                 .category = u"divers"_s,
                                 .createdBy = u"admin"_s,
                                 .spentAt = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))}));

    // A live list: the first value comes from `awaitValue`, and later values arrive after writes
    // made through the repository.
    auto occurrences = repository.watchExpenseOccurrencesForPeriod(start, end);
    const QList<ExpenseOccurrence> first = awaitValue(*occurrences);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].expense.id, rent.id);
    EXPECT_EQ(first[0].date, QDateTime(QDate(2024, 3, 31), QTime(10, 0)));

    const Expense fuel = await(repository.addExpense({.amount = 3000,
                                                      .category = u"transport"_s,
                                                      .createdBy = u"admin"_s,
                                                      .spentAt = QDateTime(QDate(2024, 3, 12), QTime(7, 0))}));
    // The new 12 March expense comes second, after the rent's 31 March occurrence, so the list
    // puts the later date first.
    ASSERT_TRUE(waitUntil([&] { return occurrences->value().value().size() == 2; }));
    EXPECT_EQ(occurrences->value().value()[1].expense.id, fuel.id);

    // Deleting the fixed expense removes its occurrence from the live list; only the fuel expense
    // remains.
    await(repository.deleteExpense(rent.id));
    ASSERT_TRUE(waitUntil([&] { return occurrences->value().value().size() == 1; }));
    EXPECT_EQ(occurrences->value().value()[0].expense.id, fuel.id);
}

} // namespace
