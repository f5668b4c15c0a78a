/*
 * Checks ResetService::resetData against a seeded shop. Trading-history tables are soft-deleted
 * row by row with the reset time, and set-up tables stay exactly as they were. Products are either
 * kept with their stock emptied or all soft-deleted, depending on the flag passed to resetData.
 * The fixture seeds every table in one transaction and builds the service with a clock fixed at
 * kResetTime. Tests then compare table dumps or whole records taken before and after. Further
 * tests cover fixed monthly expenses, rollback when a step fails, and what live queries see.
 */
#include "data/reset/reset_service.h"

#include "data/repositories/expenses/expense_occurrences.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/tables/cash_movements_table.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/deliveries_table.h"
#include "data/local/tables/expenses_table.h"
#include "data/local/tables/parked_carts_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/services_table.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/users_table.h"
#include "support/shop_db.h"

#include <gtest/gtest.h>

using namespace korvi::data;
using namespace korvi::test;

namespace {

// Builds a local time within one fixed year, so every seeded time has a known order against the
// reset.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::LocalTime);
}

// The reset time comes after every seeded time. kMonthBefore is older than kEarlier, so an
// already-deleted row predates the seed stamps.
const QDateTime kResetTime = at(6, 15, 18, 30);
const QDateTime kMonthBefore = at(5, 15, 9);
const QDateTime kEarlier = at(6, 1, 10);

// The tables that a reset soft-deletes row by row.
const QStringList kWipedTables{
    QStringLiteral("sale_payments"),   QStringLiteral("sale_items"), QStringLiteral("sales"),
    QStringLiteral("customers"),       QStringLiteral("stock_movements"), QStringLiteral("expenses"),
    QStringLiteral("cash_movements"),  QStringLiteral("cash_sessions")};

// The tables that a reset never touches.
const QStringList kUntouchedTables{
    QStringLiteral("users"),      QStringLiteral("settings"),    QStringLiteral("categories"),
    QStringLiteral("services"),   QStringLiteral("deliveries"),  QStringLiteral("parked_carts"),
    QStringLiteral("sync_state"), QStringLiteral("photo_uploads")};

// A product with the seed stamps, marked synced, with the stock in units and in thousandths given.
// A null stockQtyMilli stands for a product counted in units only.
Product product(const QString &id, qint64 stock, std::optional<qint64> stockMilli)
{
    Product p;
    p.id = id;
    p.createdAt = kEarlier;
    p.updatedAt = kEarlier;
    p.isSynced = true;
    p.name = QStringLiteral("Riz ") + id;
    p.categoryId = QStringLiteral("cat-1");
    p.purchasePrice = 2500;
    p.salePrice = 3200;
    p.stockQty = stock;
    p.stockQtyMilli = stockMilli;
    p.lowStockThreshold = 3;
    p.barcode = QStringLiteral("3017620422003");
    p.photoPath = QStringLiteral("product_1718000000000.jpg");
    p.attributes = QStringLiteral("[{\"n\":\"Unité\",\"v\":\"kg\"}]");
    return p;
}

// Sets the seed stamps and marks the row synced, so the reset's is_synced = 0 is visible
// afterwards.
template<typename Companion>
Companion stamped(Companion values)
{
    values.createdAt = kEarlier;
    values.updatedAt = kEarlier;
    values.isSynced = true;
    return values;
}

// Puts at least one row in each wiped and untouched table, plus an already-deleted product and
// stock movement. This lets the tests check how a reset treats earlier deletions.
void seedShop(SqlConnection &c)
{
    UsersTable::insert(c, stamped(UsersCompanion::insert(QStringLiteral("Patron"), QStringLiteral("admin"),
                                                         QStringLiteral("v2:4:c2FsdA==:abc"))));
    SettingsTable::insert(c, stamped(SettingsCompanion::insert(QStringLiteral("Épicerie du Coin"))));
    CategoriesCompanion category = stamped(CategoriesCompanion::insert(QStringLiteral("Épicerie")));
    category.id = QStringLiteral("cat-1");
    CategoriesTable::insert(c, category);
    ServicesTable::insert(c, stamped(ServicesCompanion::insert(QStringLiteral("Recharge"))));

    // In rowid order these are live, units-only and deleted. The product tests index the three
    // products by that order.
    ProductsTable::insert(c, product(QStringLiteral("p-live"), 12, 12500));
    ProductsTable::insert(c, product(QStringLiteral("p-units"), 4, std::nullopt));
    Product gone = product(QStringLiteral("p-gone"), 7, 7000);
    gone.deletedAt = kMonthBefore;
    gone.updatedAt = kMonthBefore;
    gone.active = false;
    ProductsTable::insert(c, gone);

    StockMovementsTable::insert(
        c, stamped(StockMovementsCompanion::insert(QStringLiteral("p-live"), QStringLiteral("entry"), 12,
                                                   QStringLiteral("admin"))));
    // Deleted a month before, so the wiped-table test can show such rows are restamped with the
    // reset time as well.
    StockMovementsCompanion old = stamped(StockMovementsCompanion::insert(
        QStringLiteral("p-gone"), QStringLiteral("entry"), 7, QStringLiteral("admin")));
    old.deletedAt = kMonthBefore;
    StockMovementsTable::insert(c, old);

    CashSessionsCompanion session = stamped(CashSessionsCompanion::insert(QStringLiteral("admin"),
                                                                          QStringLiteral("Patron")));
    session.id = QStringLiteral("session-open");
    CashSessionsTable::insert(c, session);
    CashMovementsTable::insert(c, stamped(CashMovementsCompanion::insert(QStringLiteral("session-open"),
                                                                         QStringLiteral("out"), 3000,
                                                                         QStringLiteral("admin"))));
    SalesCompanion sale = stamped(SalesCompanion::insert(1, QStringLiteral("cash"), QStringLiteral("admin")));
    sale.id = QStringLiteral("sale-1");
    SalesTable::insert(c, sale);
    SaleItemsTable::insert(c, stamped(SaleItemsCompanion::insert(QStringLiteral("sale-1"), QStringLiteral("p-live"),
                                                                 QStringLiteral("Riz"), 3200, 1, 3200)));
    SalePaymentsTable::insert(c, stamped(SalePaymentsCompanion::insert(QStringLiteral("sale-1"), 3200,
                                                                       QStringLiteral("cash"),
                                                                       QStringLiteral("admin"))));
    CustomersCompanion customer = stamped(CustomersCompanion::insert(QStringLiteral("Rasoa")));
    customer.id = QStringLiteral("cust-1");
    CustomersTable::insert(c, customer);
    DeliveriesTable::insert(c, stamped(DeliveriesCompanion::insert(QStringLiteral("cust-1"), at(6, 20, 9))));
    ExpensesTable::insert(c, stamped(ExpensesCompanion::insert(QStringLiteral("loyer"), 150000,
                                                               QStringLiteral("admin"))));
    // Not stamped, unlike the other rows: the parked cart goes in with the companion's own values.
    ParkedCartsTable::insert(c, ParkedCartsCompanion::insert(QStringLiteral("{\"lines\":[]}")));
    c.execute(QStringLiteral("INSERT INTO sync_state (entity, cursor) VALUES ('sales', '2024-06-01')"));
}

// Every row of `tables` with its row id, as text.
QString dump(SqlConnection &c, const QStringList &tables)
{
    // Includes rowid so that a deleted and reinserted row would show as a change. Invalid values
    // are written as NULL so they cannot be confused with empty text.
    QString text;
    for (const QString &table : tables) {
        text += table + QLatin1Char('\n');
        for (const SqlRow &row : c.select(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table))) {
            for (const QVariant &value : row.values())
                text += (value.isValid() ? value.toString() : QStringLiteral("NULL")) + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

QStringList allTables()
{
    QStringList names;
    // Takes the table names from the schema, so the rollback test covers every table it declares.
    for (const TableInfo *table : allSchemaEntities())
        names.append(table->name);
    return names;
}

class ResetServiceTest : public ::testing::Test
{
protected:
    // The service's clock always returns kResetTime, so each stamp the reset writes is
    // predictable.
    ResetServiceTest()
        : service(shop.db(), [] { return kResetTime; })
    {
        // Seeds inside one transaction before each test, so every test starts from the same shop.
        await(shop.db().transaction(seedShop));
    }

    template<typename F>
    auto read(F fn)
    {
        // Runs the function on the database worker and waits for its result.
        return await(shop.db().run(fn));
    }

    QList<Product> products()
    {
        // Ordered by rowid, so index 0 is the live product, 1 the units-only one and 2 the deleted
        // one.
        return read([](SqlConnection &c) { return ProductsTable::select(c, {}, {}, QStringLiteral("rowid")); });
    }

    TempShopDatabase shop;
    ResetService service;
};

// Runs the shared check once with products kept and once with them deleted.
class ResetEitherWayTest : public ResetServiceTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ResetEitherWayTest, DeletesTheTradingHistoryAndLeavesTheSetUp)
{
    // Dumped before the reset so the comparison afterwards covers every column and row.
    const QString untouched = read([](SqlConnection &c) { return dump(c, kUntouchedTables); });

    await(service.resetData(GetParam()));

    // The stamp is seconds since the epoch, the form the query compares deleted_at and updated_at
    // against.
    const qint64 stamp = kResetTime.toSecsSinceEpoch();
    for (const QString &table : kWipedTables) {
        // Returns the total row count and the count carrying the reset's deletion stamp and
        // unsynced flag. Every row passes only when the two counts are equal.
        const auto counts = read([table, stamp](SqlConnection &c) {
            const QString rows = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table);
            const QString deleted = rows + QStringLiteral(" WHERE deleted_at = ? AND updated_at = ? AND is_synced = 0");
            return std::make_pair(c.selectValue(rows).toLongLong(), c.selectValue(deleted, {stamp, stamp}).toLongLong());
        });
        // Rows deleted before take the reset's time too.
        EXPECT_GT(counts.first, 0) << table.toStdString();
        EXPECT_EQ(counts.second, counts.first) << table.toStdString();
    }
    // Users with their PINs, settings, categories, services and a delivery whose
    // customer is now deleted are all as they were.
    EXPECT_EQ(read([](SqlConnection &c) { return dump(c, kUntouchedTables); }), untouched);
}

// ::testing::Bool() instantiates the suite with false and then true.
INSTANTIATE_TEST_SUITE_P(DeleteProducts, ResetEitherWayTest, ::testing::Bool());

TEST_F(ResetServiceTest, KeepingProductsEmptiesTheStockOfLiveOnesOnly)
{
    const QList<Product> before = products();

    await(service.resetData(false));

    const QList<Product> after = products();
    // Keeping products removes no rows; all three remain.
    ASSERT_EQ(after.size(), 3);
    // The live product and the units-only one both end with zero stock in both columns, including
    // the units-only product whose thousandths were null. They are also restamped and unsynced,
    // with every other column unchanged.
    for (int i : {0, 1}) {
        Product expected = before[i];
        expected.stockQty = 0;
        expected.stockQtyMilli = 0;
        expected.updatedAt = kResetTime;
        expected.isSynced = false;
        EXPECT_EQ(after[i], expected) << toString(after[i]).toStdString();
    }
    // A product deleted a month ago keeps its stock and its dates.
    EXPECT_EQ(after[2], before[2]);
}

TEST_F(ResetServiceTest, DeletingProductsDeletesEveryOneAndKeepsTheirValues)
{
    const QList<Product> before = products();

    await(service.resetData(true));

    const QList<Product> after = products();
    // Deleting products still leaves every row in place, now soft-deleted.
    ASSERT_EQ(after.size(), 3);
    // All three, including the one deleted a month earlier, get the reset time as deletedAt and
    // updatedAt. Stock and other values are kept.
    for (int i = 0; i < 3; ++i) {
        Product expected = before[i];
        expected.deletedAt = kResetTime;
        expected.updatedAt = kResetTime;
        expected.isSynced = false;
        // `active` stays as it was: true for live products, false for the old deleted one.
        EXPECT_EQ(after[i], expected) << toString(after[i]).toStdString();
    }
}

// A deleted fixed monthly expense still counts in the months before its deletion; a
// reset must leave it in no month at all, whether it was running or already stopped.
TEST_F(ResetServiceTest, FixedMonthlyExpensesCountInNoMonthAfterAReset)
{
    // Adds two fixed monthly expenses, one running and one already stopped, beside the seeded
    // expense. Three rows are expected after the reset.
    read([](SqlConnection &c) {
        for (const bool stopped : {false, true}) {
            ExpensesCompanion rent = stamped(ExpensesCompanion::insert(QStringLiteral("divers"), 90000,
                                                                       QStringLiteral("admin")));
            rent.spentAt = at(1, 10, 9);
            rent.isFixedMonthly = true;
            if (stopped)
                rent.deletedAt = at(4, 2, 9);
            ExpensesTable::insert(c, rent);
        }
        return 0;
    });

    await(service.resetData(false));

    const QList<Expense> expenses = read([](SqlConnection &c) { return ExpensesTable::select(c, {}, {}, {}); });
    ASSERT_EQ(expenses.size(), 3);
    for (const Expense &expense : expenses) {
        // Each expense loses its fixed-monthly flag and carries the reset's deletion time,
        // whatever its earlier state.
        EXPECT_FALSE(expense.isFixedMonthly) << expense.id.toStdString();
        EXPECT_EQ(expense.deletedAt, kResetTime);
    }
    // Over the whole year no expense produces an occurrence, the stopped one included.
    EXPECT_TRUE(expenseOccurrences(expenses, at(1, 1, 0), at(12, 31, 0)).isEmpty());
}

TEST_F(ResetServiceTest, AFailingUpdateLeavesTheWholeShopAsItWas)
{
    // The cash sessions come after six other tables: their refusal must undo those too.
    await(shop.db().customStatement(QStringLiteral(
        "CREATE TRIGGER refuse_session_update BEFORE UPDATE ON cash_sessions "
        "BEGIN SELECT RAISE(ABORT, 'cash sessions are locked'); END")));
    // The full dump before the reset is the baseline that the failed reset must match exactly.
    const QString before = read([](SqlConnection &c) { return dump(c, allTables()); });

    // The trigger's abort reaches the caller as SqlError.
    EXPECT_THROW(await(service.resetData(true)), SqlError);

    // Every table matches its earlier dump, so the updates done before cash sessions were undone.
    EXPECT_EQ(read([](SqlConnection &c) { return dump(c, allTables()); }), before);
}

TEST_F(ResetServiceTest, LiveQueriesSeeTheResetOnceCommitted)
{
    // The live query counts cash sessions that are not deleted and re-runs when the table changes.
    auto openSessions = shop.db().watch({QStringLiteral("cash_sessions")}, [](SqlConnection &c) {
        return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM cash_sessions WHERE deleted_at IS NULL")).toLongLong();
    });
    // The seeded open session gives a first value of 1.
    ASSERT_EQ(awaitValue(*openSessions), 1);

    await(service.resetData(false));

    // The count reaches 0 only once the reset's transaction has committed. waitUntil polls for it
    // because the live query updates asynchronously.
    EXPECT_TRUE(waitUntil([&] { return openSessions->value().hasValue() && openSessions->value().value() == 0; }));
}

} // namespace
