/*
 * Tests CashSessionRepository: opening and closing the till session, adding cash movements, and
 * computing the session's figures once and live. Helpers write sales, payments, expenses and
 * foreign open sessions straight into the tables. The totals are therefore checked against rows as
 * other writers leave them. The fixture pins the time zone and drives the repository's clock
 * through the mutable now, so openedAt, closedAt and updatedAt compare exactly. CashTotalsTest
 * runs one parameterised check per TotalsCase. Each case adds rows to the session under test and
 * to a second open session whose rows must not count.
 */
#include "data/repositories/cash/cash_session_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/expenses_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "support/repository_fixture.h"
#include "support/shop_db.h"
#include "support/time_zone_scope.h"

#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

using namespace korvi::data;
using namespace korvi::test;
using korvi::core::CashTotals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCashier = u"user-1"_s;

// Rows written straight into the tables, the way the sales and expenses writers
// leave them.
struct SaleRow
{
    QString method = u"cash"_s;
    qint64 total = 0;
    // JSON payment split, used only for a sale that has no payment rows.
    std::optional<QString> split{};
    QString status = u"completed"_s;
    bool deleted = false;
};

QString insertSale(AppDatabase &db, const QString &sessionId, const SaleRow &sale)
{
    return await(db.run([sessionId, sale](SqlConnection &c) {
        // One above the highest receipt number, or 1 on an empty table, so each sale gets its own
        // number.
        const qint64 number = c.selectValue(u"SELECT COALESCE(MAX(receipt_number), 0) + 1 FROM sales"_s).toLongLong();
        SalesCompanion row = SalesCompanion::insert(number, sale.method, kCashier);
        row.total = sale.total;
        row.subtotal = sale.total;
        row.paymentSplit = sale.split;
        row.status = sale.status;
        row.sessionId = sessionId;
        if (sale.deleted)
            row.deletedAt = QDateTime::currentDateTime();
        return SalesTable::insertReturning(c, row).id;
    }));
}

void insertPayment(AppDatabase &db, const QString &saleId, const QString &sessionId, const QString &method,
                   qint64 amount, bool deleted = false)
{
    await(db.run([=](SqlConnection &c) {
        SalePaymentsCompanion row = SalePaymentsCompanion::insert(saleId, amount, method, kCashier);
        row.sessionId = sessionId;
        if (deleted)
            row.deletedAt = QDateTime::currentDateTime();
        SalePaymentsTable::insert(c, row);
    }));
}

void insertExpense(AppDatabase &db, const QString &sessionId, qint64 amount, bool paidFromCash, bool deleted = false)
{
    await(db.run([=](SqlConnection &c) {
        ExpensesCompanion row = ExpensesCompanion::insert(u"divers"_s, amount, kCashier);
        row.sessionId = sessionId;
        row.paidFromCash = paidFromCash;
        if (deleted)
            row.deletedAt = QDateTime::currentDateTime();
        ExpensesTable::insert(c, row);
    }));
}

// An open session row as another device would send it, with its own opening time.
QString insertOpenSession(AppDatabase &db, const QDateTime &openedAt)
{
    return await(db.run([openedAt](SqlConnection &c) {
        CashSessionsCompanion row = CashSessionsCompanion::insert(kCashier, u"Autre poste"_s);
        // Set explicitly so tests can order open sessions and place them in date ranges.
        row.openedAt = openedAt;
        return CashSessionsTable::insertReturning(c, row).id;
    }));
}

qint64 count(AppDatabase &db, const QString &table)
{
    return await(
        db.run([table](SqlConnection &c) { return c.selectValue(u"SELECT COUNT(*) FROM "_s + table).toLongLong(); }));
}


class CashSessionRepositoryTest : public ::testing::Test
{
protected:
    // Pins the local zone, so the local now and the stored stamps compare the same on every
    // machine.
    TimeZoneScope zone{"Indian/Antananarivo"};
    TempShopDatabase shop;
    QDateTime now{QDate(2024, 3, 14), QTime(9, 30)};
    // Reads now on every call, so moving now changes the next stamp.
    CashSessionRepository repository{shop.db(), [this] { return now; }};

    CashSession open(qint64 openingFloat = 0)
    {
        return await(repository.openSession(u"Hery"_s, openingFloat, kCashier));
    }
};

TEST_F(CashSessionRepositoryTest, ClosingStoresTheFiguresTheTheoreticalCashAndTheVariance)
{
    const CashSession session = open(20000);
    EXPECT_EQ(session.status, u"open"_s);
    EXPECT_EQ(session.openedAt, now);
    EXPECT_EQ(session.openedBy, kCashier);
    EXPECT_EQ(session.cashierName, u"Hery"_s);

    insertSale(shop.db(), session.id, {.method = u"cash"_s, .total = 50000});
    await(repository.addMovement(5000, u"monnaie"_s, session.id, u"in"_s, kCashier));
    insertExpense(shop.db(), session.id, 3000, true);
    await(repository.addMovement(2000, std::nullopt, session.id, u"out"_s, kCashier));

    // Eight hours later, so closedAt and updatedAt differ from openedAt.
    now = now.addSecs(8 * 3600);
    const CashSession closed = await(repository.closeSession(69500, session.id));
    EXPECT_EQ(closed.status, u"closed"_s);
    EXPECT_EQ(closed.closedAt, now);
    EXPECT_EQ(closed.updatedAt, now);
    EXPECT_FALSE(closed.isSynced);
    EXPECT_EQ(closed.countedAmount, 69500);
    EXPECT_EQ(closed.closeSalesCash, 50000);
    EXPECT_EQ(closed.closeSalesMobile, 0);
    EXPECT_EQ(closed.closeSalesCard, 0);
    EXPECT_EQ(closed.closeSalesCount, 1);
    EXPECT_EQ(closed.closeCashExpenses, 3000);
    EXPECT_EQ(closed.closeCashIn, 5000);
    EXPECT_EQ(closed.closeCashOut, 2000);
    // Theoretical = float 20000 + cash sales 50000 + in 5000 − cash expenses 3000 − out 2000 =
    // 70000. Variance = counted 69500 − 70000 = −500.
    EXPECT_EQ(closed.closeTheoretical, 70000);
    EXPECT_EQ(closed.closeVariance, -500);

    const CashTotals stored = CashSessionRepository::snapshotTotals(closed);
    // The figures frozen on the row equal a fresh computation with the same float.
    EXPECT_EQ(stored, await(repository.computeTotals(session.id, 20000)));
    EXPECT_EQ(stored.theoretical(), 70000);

    // Closing again is refused and leaves the stored figures as they were.
    insertSale(shop.db(), session.id, {.method = u"cash"_s, .total = 1000});
    EXPECT_EQ(failureOf([&] { await(repository.closeSession(0, session.id)); }), "caisse déjà clôturée");
    const CashSession again = await(shop.db().run(
        [id = session.id](SqlConnection &c) { return CashSessionsTable::selectSingle(c, u"id = ?"_s, {id}); }));
    // The late sale of 1000 did not change the stored row.
    EXPECT_EQ(again, closed);
}

TEST_F(CashSessionRepositoryTest, ClosingWithAmountsAtTheLimitsHoldsThereInsteadOfWrapping)
{
    // Rows at the 64-bit limit, as a damaged backup or another device may leave them.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    const CashSession session = open(1);
    insertSale(shop.db(), session.id, {.method = u"cash"_s, .total = max});
    insertSale(shop.db(), session.id, {.method = u"cash"_s, .total = max});
    // A credit sale counts only through its mobile payment, which puts salesMobile at the limit.
    insertPayment(shop.db(), insertSale(shop.db(), session.id, {.method = u"credit"_s, .total = max}), session.id,
                  u"mvola"_s, max);
    insertExpense(shop.db(), session.id, max, true);
    insertExpense(shop.db(), session.id, max, true);
    await(repository.addMovement(max, std::nullopt, session.id, u"in"_s, kCashier));
    await(repository.addMovement(max, std::nullopt, session.id, u"in"_s, kCashier));

    // Counting the minimum makes the variance min − max, which is held at the minimum.
    // Theoretical, with two maxima of cash sales and of movements in, is held at the maximum.
    const CashSession closed = await(repository.closeSession(std::numeric_limits<qint64>::min(), session.id));
    EXPECT_EQ(closed.closeSalesCash, max);
    EXPECT_EQ(closed.closeSalesMobile, max);
    EXPECT_EQ(closed.closeCashExpenses, max);
    EXPECT_EQ(closed.closeCashIn, max);
    EXPECT_EQ(closed.closeTheoretical, max);
    EXPECT_EQ(closed.closeVariance, std::numeric_limits<qint64>::min());
    EXPECT_EQ(CashSessionRepository::snapshotTotals(closed).collectedTotal(), max);
}

TEST_F(CashSessionRepositoryTest, RefusalsWriteNothing)
{
    const CashSession session = open(1000);

    // A second opening while one is open fails, whoever the cashier is.
    EXPECT_THROW(await(repository.openSession(u"Soa"_s, 0, u"user-2"_s)), std::logic_error);
    EXPECT_EQ(failureOf([&] { open(); }), "une caisse est déjà ouverte");
    EXPECT_EQ(count(shop.db(), u"cash_sessions"_s), 1);

    // Zero and negative amounts are refused for in and out alike.
    for (qint64 amount : {qint64(0), qint64(-5)}) {
        EXPECT_THROW(await(repository.addMovement(amount, std::nullopt, session.id, u"out"_s, kCashier)),
                     std::invalid_argument);
        EXPECT_EQ(
            failureOf([&] { await(repository.addMovement(amount, std::nullopt, session.id, u"in"_s, kCashier)); }),
            "doit être > 0");
    }
    EXPECT_EQ(count(shop.db(), u"cash_movements"_s), 0);

    // An unknown session: the missing-row error, and nothing changes.
    EXPECT_THROW(await(repository.closeSession(0, u"nope"_s)), std::runtime_error);
    EXPECT_EQ(await(shop.db().run([](SqlConnection &c) {
                  return c.selectValue(u"SELECT COUNT(*) FROM cash_sessions WHERE status = 'open'"_s).toLongLong();
              })),
              1);
}

TEST_F(CashSessionRepositoryTest, TwoQuickOpeningsOpenOneSession)
{
    // Both openings start before either result is read. Exactly one succeeds and the other gets
    // the already-open error.
    QFuture<CashSession> first = repository.openSession(u"Hery"_s, 1000, kCashier);
    QFuture<CashSession> second = repository.openSession(u"Soa"_s, 2000, u"user-2"_s);

    int opened = 0;
    for (QFuture<CashSession> *future : {&first, &second}) {
        try {
            future->result();
            ++opened;
        } catch (const std::logic_error &e) {
            EXPECT_STREQ(e.what(), "une caisse est déjà ouverte");
        }
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(count(shop.db(), u"cash_sessions"_s), 1);
}

TEST_F(CashSessionRepositoryTest, AMovementKeepsItsReasonOrNone)
{
    const CashSession session = open();
    const CashMovement in = await(repository.addMovement(3000, u"fond"_s, session.id, u"in"_s, kCashier));
    const CashMovement out = await(repository.addMovement(700, std::nullopt, session.id, u"out"_s, u"user-2"_s));

    EXPECT_EQ(in.sessionId, session.id);
    EXPECT_EQ(in.type, u"in"_s);
    EXPECT_EQ(in.amount, 3000);
    EXPECT_EQ(in.reason, u"fond"_s);
    EXPECT_EQ(in.createdBy, kCashier);
    EXPECT_EQ(in.occurredAt, now);
    EXPECT_FALSE(in.isSynced);
    // A missing reason stays nullopt rather than becoming an empty string.
    EXPECT_EQ(out.reason, std::nullopt);
    EXPECT_EQ(out.createdBy, u"user-2"_s);
    EXPECT_NE(in.id, out.id);
}

TEST_F(CashSessionRepositoryTest, SnapshotOfASessionNeverClosedIsTheFloatAndZeros)
{
    const CashSession session = open(15000);
    // An open session's snapshot gives the float with every figure at zero.
    EXPECT_EQ(CashSessionRepository::snapshotTotals(session), CashTotals::empty(15000));
}

// The figures of one session, each case adding rows to the session under test
// ("this") and to another one ("other").
struct TotalsCase
{
    const char *name;
    std::function<void(AppDatabase &, const QString &self, const QString &other)> rows;
    CashTotals expected;
};

// gtest prints the case's name in failure messages instead of its raw bytes.
void PrintTo(const TotalsCase &c, std::ostream *out)
{
    *out << c.name;
}

class CashTotalsTest : public CashSessionRepositoryTest, public ::testing::WithParamInterface<TotalsCase>
{
};

TEST_P(CashTotalsTest, ComputesTheSessionFigures)
{
    const TotalsCase &c = GetParam();
    const QString self = open(10000).id;
    // Opened a day earlier; rows written to it must not count.
    const QString other = insertOpenSession(shop.db(), now.addDays(-1));
    c.rows(shop.db(), self, other);

    CashTotals expected = c.expected;
    // The cases leave the float out, so it is filled here with the one the session was opened
    // with.
    expected.openingFloat = 10000;
    EXPECT_EQ(await(repository.computeTotals(self, 10000)), expected) << c.name;
}

// Cash counts as salesCash, the mobile-money methods as salesMobile, and cheque and carte as
// salesCard. Payment rows decide a sale's share; without them its split JSON does, or else its
// method.
const TotalsCase kTotalsCases[] = {
    {"split sale with its payment rows",
     [](AppDatabase &db, const QString &self, const QString &) {
         const QString sale = insertSale(db, self, {.method = u"split"_s, .total = 10000});
         insertPayment(db, sale, self, u"cash"_s, 6000);
         insertPayment(db, sale, self, u"mvola"_s, 4000);
     },
     {.salesCash = 6000, .salesMobile = 4000, .salesCount = 1}},
    {"cheque payment counts as card, orange as mobile money",
     [](AppDatabase &db, const QString &self, const QString &) {
         insertPayment(db, insertSale(db, self, {.method = u"cheque"_s, .total = 3000}), self, u"cheque"_s, 3000);
         insertPayment(db, insertSale(db, self, {.method = u"carte"_s, .total = 500}), self, u"carte"_s, 500);
         insertPayment(db, insertSale(db, self, {.method = u"orange"_s, .total = 800}), self, u"orange"_s, 800);
     },
     {.salesMobile = 800, .salesCard = 3500, .salesCount = 3}},
    {"sales without payment rows count by their split or their method",
     [](AppDatabase &db, const QString &self, const QString &) {
         // The split's 6000 and 4000 count, not the sale's total of 9999.
         insertSale(db, self,
                    {.method = u"split"_s,
                     .total = 9999,
                     .split = u"[{\"m\":\"cash\",\"a\":6000},{\"m\":\"mvola\",\"a\":4000}]"_s});
         insertSale(db, self, {.method = u"cheque"_s, .total = 3000});
         insertSale(db, self, {.method = u"airtel"_s, .total = 1200});
     },
     {.salesCash = 6000, .salesMobile = 5200, .salesCard = 3000, .salesCount = 3}},
    {"credit sales count through their payments only",
     [](AppDatabase &db, const QString &self, const QString &) {
         // The credit sale adds only its 2000 paid; the unpaid one adds nothing, yet both count as
         // sales.
         insertPayment(db, insertSale(db, self, {.method = u"credit"_s, .total = 9000}), self, u"cash"_s, 2000);
         insertSale(db, self, {.method = u"credit"_s, .total = 5000});
     },
     {.salesCash = 2000, .salesCount = 2}},
    {"a later customer payment counts in the session where it was taken",
     [](AppDatabase &db, const QString &self, const QString &other) {
         const QString sale = insertSale(db, other, {.method = u"credit"_s, .total = 7000});
         // The payment counts in the session where it was taken, while salesCount here stays 0.
         insertPayment(db, sale, self, u"mvola"_s, 4000);
     },
     {.salesMobile = 4000}},
    {"a cancelled sale leaves the count while its payments still count",
     [](AppDatabase &db, const QString &self, const QString &) {
         // Cancelled, so salesCount is 0, yet its 2500 payment still counts as cash.
         const QString sale = insertSale(db, self, {.method = u"cash"_s, .total = 2500, .status = u"cancelled"_s});
         insertPayment(db, sale, self, u"cash"_s, 2500);
     },
     {.salesCash = 2500, .salesCount = 0}},
    {"only cash expenses count; movements of any type but in are cash out",
     [](AppDatabase &db, const QString &self, const QString &) {
         insertExpense(db, self, 3000, true);
         insertExpense(db, self, 4000, false);
         // A second repository on the same database, built without a clock, used only to add
         // movements.
         CashSessionRepository movements(db);
         await(movements.addMovement(1500, std::nullopt, self, u"in"_s, kCashier));
         await(movements.addMovement(500, std::nullopt, self, u"out"_s, kCashier));
         // An unknown type counts as out: 500 + 250 = 750.
         await(movements.addMovement(250, std::nullopt, self, u"ajustement"_s, kCashier));
     },
     {.cashExpenses = 3000, .cashIn = 1500, .cashOut = 750}},
    {"deleted rows and rows of another session do not count",
     [](AppDatabase &db, const QString &self, const QString &other) {
         insertSale(db, self, {.method = u"cash"_s, .total = 1000, .deleted = true});
         const QString sale = insertSale(db, self, {.method = u"mvola"_s, .total = 0});
         insertPayment(db, sale, self, u"mvola"_s, 800, true);
         insertExpense(db, self, 600, true, true);
         insertSale(db, other, {.method = u"cash"_s, .total = 4000});
         insertExpense(db, other, 600, true);
         CashSessionRepository movements(db);
         await(movements.addMovement(900, std::nullopt, other, u"in"_s, kCashier));
     },
     // The sale of 0 Ar whose only payment row is deleted still counts as one sale.
     {.salesCount = 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CashTotalsTest, ::testing::ValuesIn(kTotalsCases));

TEST_F(CashSessionRepositoryTest, LiveTotalsFollowEveryWriteOfTheSession)
{
    const CashSession session = open(5000);
    // Live totals that follow the session's writes; awaitValue takes the first result.
    auto totals = repository.watchTotals(5000, session.id);
    EXPECT_EQ(awaitValue(*totals), CashTotals::empty(5000));

    const QString sale = insertSale(shop.db(), session.id, {.method = u"split"_s, .total = 10000});
    insertPayment(shop.db(), sale, session.id, u"cash"_s, 6000);
    insertPayment(shop.db(), sale, session.id, u"mvola"_s, 4000);
    // Waits on salesMobile because the rows arrive in separate writes; 4000 means the mobile
    // payment has been seen.
    ASSERT_TRUE(waitUntil([&] { return totals->value().hasValue() && totals->value().value().salesMobile == 4000; }));
    EXPECT_EQ(totals->value().value().salesCash, 6000);
    EXPECT_EQ(totals->value().value().salesCount, 1);

    await(repository.addMovement(1000, std::nullopt, session.id, u"out"_s, kCashier));
    ASSERT_TRUE(waitUntil([&] { return totals->value().value().cashOut == 1000; }));
    insertExpense(shop.db(), session.id, 700, true);
    ASSERT_TRUE(waitUntil([&] { return totals->value().value().cashExpenses == 700; }));
    // 5000 float + 6000 cash − 1000 out − 700 expenses = 9300.
    EXPECT_EQ(totals->value().value().theoretical(), 5000 + 6000 - 1000 - 700);
}

TEST_F(CashSessionRepositoryTest, TheOpenSessionIsTheLatestOpenedAndGoesWithItsClosing)
{
    auto openSession = repository.watchOpenSession();
    EXPECT_EQ(awaitValue(*openSession), std::nullopt);

    // Inserted out of order; the open session is the one with the latest openedAt, a day ago.
    const QString older = insertOpenSession(shop.db(), now.addDays(-2));
    const QString newer = insertOpenSession(shop.db(), now.addDays(-1));
    insertOpenSession(shop.db(), now.addDays(-3));
    ASSERT_TRUE(waitUntil([&] { return openSession->value().hasValue() && openSession->value().value().has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return openSession->value().value()->id == newer; }));

    // Closing it hands over to the next latest, opened two days ago.
    await(repository.closeSession(0, newer));
    ASSERT_TRUE(waitUntil([&] { return openSession->value().value()->id == older; }));
}

TEST_F(CashSessionRepositoryTest, SessionsInRangeIncludeTheStartExcludeTheEndNewestFirst)
{
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0));
    const QDateTime end(QDate(2024, 4, 1), QTime(0, 0));
    // The start is included, the end and one second before the start are excluded, and the
    // soft-deleted row is left out. Newest first gives inside, then atStart.
    const QString atStart = insertOpenSession(shop.db(), start);
    const QString inside = insertOpenSession(shop.db(), QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
    insertOpenSession(shop.db(), end);
    insertOpenSession(shop.db(), start.addSecs(-1));
    const QString deleted = insertOpenSession(shop.db(), QDateTime(QDate(2024, 3, 10), QTime(8, 0)));
    await(shop.db().run([deleted](SqlConnection &c) {
        c.execute(u"UPDATE cash_sessions SET deleted_at = 1 WHERE id = ?"_s, {deleted});
    }));

    auto sessions = repository.watchSessionsInRange(start, end);
    QStringList ids;
    for (const CashSession &session : awaitValue(*sessions))
        ids.append(session.id);
    EXPECT_EQ(ids, (QStringList{inside, atStart}));

    // A start with a fraction of a second does not take in the whole second before it.
    auto later = repository.watchSessionsInRange(start.addMSecs(1), end);
    // Only inside comes after the start plus 1 ms.
    EXPECT_EQ(awaitValue(*later).size(), 1);
}

} // namespace
