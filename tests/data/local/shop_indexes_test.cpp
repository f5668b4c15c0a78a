/*
 * Checks that the shop schema's indexes end up on each file opened with it (new, stripped of its
 * indexes, or brought up from version 24) while the user version stays or becomes 25. It also
 * checks that the day and sale queries use those indexes in SQLite's query plan, and that the
 * instance lock refuses a second holder until the first lets go. The expected names are built from
 * shopIndexColumns(), so the test follows the schema's own list.
 */
#include "data/local/app_database.h"

#include "data/local/instance_lock.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

using korvi::data::AppDatabase;
using korvi::data::SqlConnection;
using namespace korvi::test;

namespace {

// Only names starting with idx_ are kept, so SQLite's automatic indexes are left out; the list
// comes back sorted, ready to compare.
QStringList indexesOf(SqlConnection &c)
{
    QStringList names;
    for (const auto &row : c.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                   "AND name LIKE 'idx_%' ORDER BY name")))
        names.append(row.at(0).toString());
    return names;
}

QStringList expectedIndexes()
{
    QStringList names;
    // The entry is taken by value, so replace and remove change only the copy; for example
    // "sales(sold_at)" gives "idx_sales_sold_at".
    for (QString entry : korvi::data::shopIndexColumns())
        names.append(QStringLiteral("idx_") + entry.replace(QLatin1Char('('), QLatin1Char('_')).remove(QLatin1Char(')')));
    names.sort();
    return names;
}

class ShopIndexes : public ::testing::Test
{
protected:
    TempEnv env;
    QString path = env.filePath(QStringLiteral("shop.sqlite"));

    // Opens the file as the program does and returns its indexes and version.
    std::pair<QStringList, int> openAndRead()
    {
        auto db = AppDatabase::open(path, korvi::data::shopSchema());
        return db->run([](SqlConnection &c) { return std::pair(indexesOf(c), c.userVersion()); }).result();
    }
};

TEST_F(ShopIndexes, NewUpgradedAndStrippedFilesGetThemWithoutAChangeOfVersion)
{
    // New file.
    EXPECT_EQ(openAndRead(), std::pair(expectedIndexes(), 25));

    // A file of this version made by a build without indexes.
    {
        // Drops the indexes through a bare connection and leaves the version at 25, so the next
        // open must make them again without a migration.
        auto c = SqlConnection::open(path);
        // The names are read in full first, so the drops do not run while the select is still
        // stepping.
        for (const QString &name : indexesOf(*c))
            c->executeScript(QStringLiteral("DROP INDEX \"%1\";").arg(name));
    }
    EXPECT_EQ(openAndRead(), std::pair(expectedIndexes(), 25));

    // An older file brought to version 25.
    const QString older = env.filePath(QStringLiteral("older.sqlite"));
    {
        auto c = SqlConnection::open(older);
        korvi::data::createShopTables(*c);
        // Tables made and the version set to 24 stand for an older file that the open must bring
        // to 25.
        c->setUserVersion(24);
    }
    path = older;
    EXPECT_EQ(openAndRead(), std::pair(expectedIndexes(), 25));
}

TEST_F(ShopIndexes, DayAndSaleQueriesReadThroughThem)
{
    auto db = AppDatabase::open(path, korvi::data::shopSchema());
    // Prefixes EXPLAIN QUERY PLAN and joins each row's detail into one text, which the checks then
    // search for an index name.
    const auto plan = [&db](const QString &sql) {
        return db
            ->run([sql](SqlConnection &c) {
                QString text;
                for (const auto &row : c.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
                    text += row.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
                return text;
            })
            .result()
            .toStdString();
    };
    // The bounds 1 and 2 only shape a range query; the table may be empty, as the plan does not
    // depend on its rows.
    EXPECT_NE(plan(QStringLiteral("SELECT * FROM sales WHERE deleted_at IS NULL AND sold_at >= 1 AND sold_at < 2"))
                  .find("idx_sales_sold_at"),
              std::string::npos);
    EXPECT_NE(plan(QStringLiteral("SELECT SUM(amount) FROM sale_payments WHERE sale_id = 'x'")).find("idx_sale_payments_sale_id"),
              std::string::npos);
    EXPECT_NE(plan(QStringLiteral("SELECT * FROM sale_items WHERE sale_id = 'x'")).find("idx_sale_items_sale_id"),
              std::string::npos);
}

TEST(InstanceLock, SecondCopyIsRefusedUntilTheFirstLetsGo)
{
    TempEnv env;
    const QString folder = env.filePath(QStringLiteral("support"));
    auto first = korvi::data::acquireInstanceLock(folder);
    ASSERT_TRUE(first && first->isLocked());
    // A second acquire must throw StateError with alreadyRunning; returning normally reaches FAIL.
    try {
        korvi::data::acquireInstanceLock(folder);
        FAIL() << "a second copy took the lock";
    } catch (const korvi::core::StateError &error) {
        EXPECT_EQ(error.code(), korvi::core::ErrorCode::alreadyRunning);
    }
    // Releasing the first holder frees the folder, so a fresh acquire must get the lock.
    first.reset();
    EXPECT_TRUE(korvi::data::acquireInstanceLock(folder)->isLocked());
}

} // namespace
