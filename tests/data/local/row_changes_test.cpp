// What a committed write tells, beyond its tables: the local days and the product rows it
// touched, as the shop's temporary triggers note them; what live queries make of it; and
// the file left whole by the write-ahead log at close.

#include "data/local/app_database.h"

#include "data/local/sql/change_set.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"
#include "support/temp_env.h"
#include "support/shop_db.h"
#include "support/time_zone_scope.h"

#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

using korvi::data::AppDatabase;
using korvi::data::ChangeSet;
using korvi::data::LiveDependencies;
using korvi::data::SqlConnection;
using namespace korvi::test;

namespace {

// Noon of a day of 2025, as stored.
qint64 noonOf(int month, int day)
{
    // Builds a local time, so the seconds depend on the zone in force when the function is called
    // (the fixture's Paris zone). Noon keeps the instant well inside the day, so the local day
    // read back is the one given.
    return QDateTime(QDate(2025, month, day), QTime(12, 0)).toSecsSinceEpoch();
}

QDate day(int month, int dayOfMonth)
{
    return QDate(2025, month, dayOfMonth);
}

class RowChangesTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order: the zone is set before the database opens, and
    // path exists before open. They are destroyed in reverse order, so db is closed before env
    // goes away.
    TimeZoneScope zone{"Europe/Paris"};
    TempEnv env;
    QString path = env.filePath(QStringLiteral("shop.sqlite"));
    std::unique_ptr<AppDatabase> db = AppDatabase::open(path, korvi::data::shopSchema());

    void SetUp() override
    {
        // The fixed start for every test: sales on 3 and 4 March, s2 paid on credit, and two
        // products with 5 in stock each, 10 in total.
        run(QStringLiteral(
                "INSERT INTO sales (id, receipt_number, subtotal, total, payment_method, cashier_id, sold_at) VALUES "
                "('s1', 1, 100, 100, 'cash', 'c', %1), ('s2', 2, 100, 100, 'credit', 'c', %2);"
                "INSERT INTO products (id, name, stock_qty) VALUES ('p1', 'Riz', 5), ('p2', 'Sel', 5);")
                .arg(noonOf(3, 3))
                .arg(noonOf(3, 4)));
    }

    void run(const QString &script)
    {
        // Runs the script through the database's own connection and blocks until it has finished.
        db->run([script](SqlConnection &c) { c.executeScript(script); }).waitForFinished();
    }

    // The changes that `write` commits, as the connection keeps them.
    template<class Write>
    ChangeSet changesOf(Write write)
    {
        // The counter before the write marks where changesSince starts, so only what `write`
        // committed is reported.
        const quint64 before = db->run([](SqlConnection &c) { return c.changeNumber(); }).result();
        write();
        return *db->run([before](SqlConnection &c) { return c.changesSince(before); }).result();
    }
};

// The change set one write must produce. Fields left at their defaults expect nothing: no days, no
// open range, no products, and both flags false.
struct WriteCase
{
    const char *name = "";
    QString script{};
    QSet<QDate> days{};
    // Set instead of days when a write concerns a day and every day after it.
    std::optional<QDate> daysFrom{};
    QSet<QString> products{};
    bool labels = false;
    bool credit = false;
};

class RowChangesCases
    : public RowChangesTest
    , public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(RowChangesCases, NameTheDaysAndRowsTheWriteTouched)
{
    const WriteCase &wanted = GetParam();
    const ChangeSet changes = changesOf([&] { run(wanted.script); });
    EXPECT_EQ(changes.days, wanted.days);
    EXPECT_EQ(changes.daysFrom, wanted.daysFrom);
    EXPECT_EQ(changes.productIds, wanted.products);
    EXPECT_EQ(changes.productLabelsChanged, wanted.labels);
    EXPECT_EQ(changes.creditSalesChanged, wanted.credit);
    // Every table the write reports must either be dated, or be products, whose rows are reported
    // by id instead of by day.
    for (const QString &table : changes.tables)
        EXPECT_TRUE(changes.datedTables.contains(table) || table == QStringLiteral("products")) << table.toStdString();
}

// Traced from SetUp: moving s1 reports both its old day, 3 March, and its new one, 1 February. A
// sale line has no date of its own and takes its sale's day. A payment reports both the sale's day
// and its own, and s2 sets the credit flag because it was paid on credit. A fixed monthly expense
// gives daysFrom rather than days. Only a name change sets labels. No matched row and a
// rolled-back transaction report nothing.
INSTANTIATE_TEST_SUITE_P(
    Writes, RowChangesCases,
    ::testing::Values(
        WriteCase{.name = "a_sale",
                  .script = QStringLiteral("INSERT INTO sales (id, receipt_number, subtotal, total, payment_method, "
                                           "cashier_id, sold_at) VALUES ('s3', 3, 1, 1, 'cash', 'c', %1);")
                                .arg(noonOf(3, 5)),
                  .days = {day(3, 5)}},
        WriteCase{.name = "a_sale_moved_to_another_day",
                  .script = QStringLiteral("UPDATE sales SET sold_at = %1 WHERE id = 's1';").arg(noonOf(2, 1)),
                  .days = {day(3, 3), day(2, 1)}},
        WriteCase{.name = "a_cancellation",
                  .script = QStringLiteral("UPDATE sales SET status = 'cancelled' WHERE id = 's2';"),
                  .days = {day(3, 4)},
                  .credit = true},
        WriteCase{.name = "a_line_by_its_sale_day",
                  .script = QStringLiteral("INSERT INTO sale_items (id, sale_id, product_id, product_name, unit_price, "
                                           "qty, line_total) VALUES ('i1', 's1', 'p1', 'Riz', 100, 1, 100);"),
                  .days = {day(3, 3)}},
        WriteCase{.name = "a_later_payment_by_both_days",
                  .script
                  = QStringLiteral("INSERT INTO sale_payments (id, sale_id, amount, method, cashier_id, paid_at) "
                                   "VALUES ('q1', 's2', 50, 'cash', 'c', %1);")
                        .arg(noonOf(4, 20)),
                  .days = {day(3, 4), day(4, 20)},
                  .credit = true},
        WriteCase{.name = "every_sale_deleted",
                  .script = QStringLiteral("DELETE FROM sales;"),
                  .days = {day(3, 3), day(3, 4)},
                  .credit = true},
        WriteCase{.name = "a_backdated_expense",
                  .script = QStringLiteral("INSERT INTO expenses (id, category, amount, spent_at, created_by) "
                                           "VALUES ('e1', 'loyer', 10, %1, 'a');")
                                .arg(noonOf(1, 10)),
                  .days = {day(1, 10)}},
        WriteCase{.name = "a_fixed_monthly_expense",
                  .script = QStringLiteral("INSERT INTO expenses (id, category, amount, spent_at, created_by, "
                                           "is_fixed_monthly) VALUES ('e1', 'loyer', 10, %1, 'a', 1);")
                                .arg(noonOf(1, 10)),
                  .daysFrom = day(1, 10)},
        WriteCase{.name = "a_stock_change",
                  .script = QStringLiteral("UPDATE products SET stock_qty = 4 WHERE id = 'p1';"),
                  .products = {QStringLiteral("p1")}},
        WriteCase{.name = "a_new_name",
                  .script = QStringLiteral("UPDATE products SET name = 'Riz rouge' WHERE id = 'p2';"),
                  .products = {QStringLiteral("p2")},
                  .labels = true},
        WriteCase{.name = "no_row_matched", .script = QStringLiteral("UPDATE sales SET total = 0 WHERE id = 'none';")},
        WriteCase{.name = "a_rolled_back_sale",
                  .script = QStringLiteral("BEGIN; UPDATE sales SET total = 0 WHERE id = 's1'; "
                                           "UPDATE products SET name = 'x'; ROLLBACK;")}),
    [](const ::testing::TestParamInfo<WriteCase> &param) { return std::string(param.param.name); });

TEST_F(RowChangesTest, ANoticeByHandSaysNothingOfItsRows)
{
    // A notice by hand names tables but no rows: sales is not dated and products are not known.
    const ChangeSet changes = changesOf([&] {
        db->notifyTablesChanged({QStringLiteral("sales"), QStringLiteral("products")});
        // Waiting on an empty job makes sure the notice is taken before the changes are read.
        db->run([](SqlConnection &) {}).waitForFinished();
    });
    EXPECT_TRUE(changes.tables.contains(QStringLiteral("sales")));
    EXPECT_FALSE(changes.datedTables.contains(QStringLiteral("sales")));
    EXPECT_FALSE(changes.productsKnown);
}

// A live query of some days of the sales runs again for a write on one of them, or one
// whose days are not known, not for a write on another day; one that reads only the
// products' names runs again for a new name, not for a change of stock.
TEST_F(RowChangesTest, LiveQueriesRunAgainOnlyForWritesThatConcernThem)
{
    // The counters are shared with the query functions, which the database runs away from the
    // test's thread, hence the atomics.
    auto marchRuns = std::make_shared<std::atomic<int>>(0);
    auto namesRuns = std::make_shared<std::atomic<int>>(0);
    // This one restricts the sales watch to March, from the 1st to the 31st.
    auto march = db->watchOn(LiveDependencies({QStringLiteral("sales")}).onDays(day(3, 1), day(3, 31)),
                             [marchRuns](SqlConnection &) { return ++*marchRuns; });
    // This one reruns only for changes to product labels.
    auto names = db->watchOn(LiveDependencies({QStringLiteral("products")}).onProductLabelsOnly(),
                             [namesRuns](SqlConnection &) { return ++*namesRuns; });
    // Watches everything, after the two others: once it shows the file as it is, they
    // have heard of every write and run what they had to.
    const QString state = QStringLiteral("SELECT (SELECT group_concat(id || ':' || total || ':' || status) FROM sales) "
                                         "|| (SELECT group_concat(name || ':' || stock_qty) FROM products)");
    // The probe is registered last and watches both tables without restriction, so it is the last
    // to hear of each write.
    auto probe = db->watch({QStringLiteral("sales"), QStringLiteral("products")},
                           [state](SqlConnection &c) { return c.selectValue(state).toString(); });
    // Reads the file's current state, waits until the probe shows it, then waits 100 more with a
    // condition that is never true. That gives any rerun already due time to land before the
    // counts are checked.
    const auto settled = [&] {
        const QString now = db->run([state](SqlConnection &c) { return c.selectValue(state).toString(); }).result();
        ASSERT_TRUE(waitUntil([&] { return probe->value().hasValue() && probe->value().value() == now; }));
        waitUntil([] { return false; }, 100);
    };
    settled();
    // Each watch runs once when it is set up.
    ASSERT_EQ(marchRuns->load(), 1);
    ASSERT_EQ(namesRuns->load(), 1);

    // No sale matched, a stock change, a sale in May.
    run(QStringLiteral("UPDATE sales SET total = 7 WHERE sold_at < 0; UPDATE products SET stock_qty = 1;"));
    run(QStringLiteral("INSERT INTO sales (id, receipt_number, subtotal, total, payment_method, cashier_id, sold_at) "
                       "VALUES ('s9', 9, 1, 1, 'cash', 'c', %1);")
            .arg(noonOf(5, 1)));
    settled();
    EXPECT_EQ(marchRuns->load(), 1);
    EXPECT_EQ(namesRuns->load(), 1);

    // A March sale and a new name.
    run(QStringLiteral(
        "UPDATE sales SET total = 5 WHERE id = 's1'; UPDATE products SET name = 'Riz 2' WHERE id = 'p1';"));
    settled();
    EXPECT_EQ(marchRuns->load(), 2);
    EXPECT_EQ(namesRuns->load(), 2);

    // Said to be written, rows unknown.
    db->notifyTablesChanged({QStringLiteral("sales")});
    EXPECT_TRUE(waitUntil([&] { return marchRuns->load() == 3; }));
}

// A patched live query reads only what changed: its patch is given the value it held and
// the rows written since; the whole query runs when the patch declines.
TEST_F(RowChangesTest, APatchedQueryIsGivenTheRowsWrittenSinceItsValue)
{
    auto fullRuns = std::make_shared<std::atomic<int>>(0);
    auto seen = std::make_shared<QSet<QString>>();
    // A patched watch keeps its last value. On a write it first tries the patch with the rows
    // written since, and runs the full query only when the patch returns nullopt.
    auto stock = db->watchPatched(
        LiveDependencies({QStringLiteral("products")}),
        [fullRuns](SqlConnection &c) {
            ++*fullRuns;
            return c.selectValue(QStringLiteral("SELECT SUM(stock_qty) FROM products")).toLongLong();
        },
        [seen](SqlConnection &c, const qint64 &, const ChangeSet &since) -> std::optional<qint64> {
            // A name change makes the patch decline and forces a full run.
            if (since.productLabelsChanged)
                return std::nullopt;
            *seen += since.productIds;
            return c.selectValue(QStringLiteral("SELECT SUM(stock_qty) FROM products")).toLongLong();
        });
    // The first value comes from the full query: 5 + 5 = 10.
    EXPECT_EQ(awaitValue(*stock), 10);
    // Dropping p2 to 1 is a stock change only: the patch gives 5 + 1 = 6 and sees just p2, and the
    // full query is not run again.
    run(QStringLiteral("UPDATE products SET stock_qty = 1 WHERE id = 'p2';"));
    EXPECT_TRUE(waitUntil([&] { return stock->value().hasValue() && stock->value().value() == 6; }));
    EXPECT_EQ(*seen, QSet<QString>{QStringLiteral("p2")});
    EXPECT_EQ(fullRuns->load(), 1);

    // A new product counts as a label change, so the patch declines and the full query gives 6 + 4
    // = 10.
    run(QStringLiteral("INSERT INTO products (id, name, stock_qty) VALUES ('p3', 'Sucre', 4);"));
    EXPECT_TRUE(waitUntil([&] { return stock->value().hasValue() && stock->value().value() == 10; }));
    EXPECT_EQ(fullRuns->load(), 2);
}

// Closed, the shop is whole in its one file: the log is folded back and removed.
TEST_F(RowChangesTest, TheFileAloneIsWholeOnceClosed)
{
    // The connection runs with SQLite's write-ahead log.
    EXPECT_EQ(db->run([](SqlConnection &c) {
                    return c.selectValue(QStringLiteral("PRAGMA journal_mode")).toString();
                }).result(),
              QStringLiteral("wal"));
    run(QStringLiteral("UPDATE products SET stock_qty = 42 WHERE id = 'p1';"));
    // Close is awaited before the object is destroyed. Afterwards the -wal file must be gone.
    db->close().waitForFinished();
    db.reset();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    const QString copy = env.filePath(QStringLiteral("copy.sqlite"));
    // Only the main file is copied, so reading 42 from the copy shows that the write reached the
    // file itself.
    ASSERT_TRUE(QFile::copy(path, copy));
    auto alone = SqlConnection::open(copy);
    EXPECT_EQ(alone->selectValue(QStringLiteral("SELECT stock_qty FROM products WHERE id = 'p1'")).toLongLong(), 42);
    // The copy also carries the schema version that creation stamped into user_version.
    EXPECT_EQ(alone->userVersion(), korvi::data::schemaVersion);
}

// A new file's schema is one transaction: a creation that fails leaves no table behind.
TEST(SchemaCreation, AFailingCreationLeavesAnEmptyFile)
{
    TempEnv env;
    const QString path = env.filePath(QStringLiteral("new.sqlite"));
    korvi::data::SchemaDefinition schema = korvi::data::shopSchema();
    const auto create = schema.create;
    // The wrapper runs the full creation and then throws, so everything created before the throw
    // has to be undone.
    schema.create = [create](SqlConnection &c) {
        create(c);
        throw std::runtime_error("disk full");
    };
    {
        auto failing = AppDatabase::open(path, schema);
        // Opening does not throw. The error shows up on the first job's future, and the block
        // closes this database before the file is opened again.
        EXPECT_THROW(failing->run([](SqlConnection &) {}).waitForFinished(), std::runtime_error);
    }
    auto connection = SqlConnection::open(path);
    // A user_version of 0 and an empty sqlite_master show that the creation was rolled back as a
    // whole.
    EXPECT_EQ(connection->userVersion(), 0);
    EXPECT_EQ(connection->selectValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toLongLong(), 0);
}

} // namespace
