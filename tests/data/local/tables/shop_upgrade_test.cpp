#include "data/local/rows/table_info.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_migrations.h"
#include "data/local/tables/shop_schema.h"
#include "support/earlier_shop_file.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace korvi::data;

namespace {

// "table.column" for each column of each table, sorted.
std::vector<std::string> columnNames(const QHash<QString, QSet<QString>> &tables)
{
    // Flattens the hash into sorted strings, so two schemas compare equal whatever order QHash and
    // QSet iterate in.
    std::vector<std::string> names;
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        for (const QString &column : table.value())
            names.push_back(QString(table.key() + QLatin1Char('.') + column).toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fixed time, so the updated_at values an upgrade writes can be compared exactly.
const QDateTime kUpgradeNow(QDate(2024, 6, 15), QTime(10, 30, 0), Qt::LocalTime);

class ShopUpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // old.sqlite starts empty; each test builds the schema of the version it upgrades from.
        db = SqlConnection::open(dir.filePath(QStringLiteral("old.sqlite")));
    }

    // A file as version 1 wrote it: only users and settings, settings without the later
    // shop columns.
    void makeVersion1File()
    {
        // Written out by hand rather than through makeShopTablesOfVersion. The one user and one
        // settings row give the upgrade existing data to keep.
        db->executeScript(QStringLiteral(
            "CREATE TABLE \"users\" (\"id\" TEXT NOT NULL, \"created_at\" INTEGER NOT NULL DEFAULT "
            "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), \"updated_at\" INTEGER NOT NULL DEFAULT "
            "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), \"is_synced\" INTEGER NOT NULL DEFAULT 0 CHECK "
            "(\"is_synced\" IN (0, 1)), \"deleted_at\" INTEGER NULL, \"name\" TEXT NOT NULL, \"role\" TEXT NOT NULL, "
            "\"pin_hash\" TEXT NOT NULL, \"phone\" TEXT NULL, \"active\" INTEGER NOT NULL DEFAULT 1 CHECK (\"active\" "
            "IN (0, 1)), PRIMARY KEY (\"id\"));"
            "CREATE TABLE \"settings\" (\"id\" TEXT NOT NULL, \"created_at\" INTEGER NOT NULL DEFAULT "
            "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), \"updated_at\" INTEGER NOT NULL DEFAULT "
            "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), \"is_synced\" INTEGER NOT NULL DEFAULT 0 CHECK "
            "(\"is_synced\" IN (0, 1)), \"deleted_at\" INTEGER NULL, \"shop_name\" TEXT NOT NULL, \"shop_phone\" "
            "TEXT NULL, \"mm_mvola\" TEXT NULL, \"mm_orange\" TEXT NULL, \"mm_airtel\" TEXT NULL, \"receipt_footer\" "
            "TEXT NULL, \"default_low_stock_threshold\" INTEGER NOT NULL DEFAULT 5, PRIMARY KEY (\"id\"));"
            "INSERT INTO users (id, name, role, pin_hash) VALUES ('u1', 'Patron', 'admin', 'h');"
            "INSERT INTO settings (id, shop_name) VALUES ('s1', 'Épicerie Rova');"));
    }

    // A file as version `version` left it: today's tables without those created later and
    // without the columns added later.
    void makeFileAt(int version) { korvi::test::makeShopTablesOfVersion(*db, version); }

    QStringList tables()
    {
        QStringList names;
        for (const SqlRow &row : db->select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
            names.append(row.at(0).toString());
        return names;
    }

    QStringList columns(const QString &table)
    {
        QStringList names;
        for (const SqlRow &row : db->select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
            names.append(row.at(0).toString());
        return names;
    }

    // Every table with every column of the current version, whatever their order.
    void expectCurrentSchema()
    {
        QStringList expected;
        for (const TableInfo *table : allSchemaEntities())
            expected.append(table->name);
        expected.sort();
        // The table list must match exactly, so an extra or missing table fails here before any
        // column is compared.
        EXPECT_EQ(tables(), expected);
        for (const TableInfo *table : allSchemaEntities()) {
            QStringList wanted;
            for (const ColumnInfo &column : table->columns)
                wanted.append(column.name);
            QStringList found = columns(table->name);
            // Both lists are sorted because a created table and one grown by ALTER TABLE hold
            // their columns in different orders.
            wanted.sort();
            found.sort();
            EXPECT_EQ(found, wanted) << table->name.toStdString();
        }
    }

    // Joins the stored CREATE text of every schema object in name order, so any change to a
    // definition shows as a text difference.
    QString schemaText()
    {
        QStringList parts;
        for (const SqlRow &row : db->select(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")))
            parts.append(row.at(0).toString());
        return parts.join(QLatin1Char('\n'));
    }

    QTemporaryDir dir;
    std::unique_ptr<SqlConnection> db;
};

class UpgradeFromVersionTest : public ShopUpgradeTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(UpgradeFromVersionTest, EndsWithEveryTableAndColumnAndCanRunAgain)
{
    // Version 1 has its own script; every other version comes from makeShopTablesOfVersion.
    const int version = GetParam();
    if (version == 1)
        makeVersion1File();
    else
        makeFileAt(version);

    ASSERT_NO_THROW(upgradeShopTables(*db, version, kUpgradeNow));
    expectCurrentSchema();

    // An upgrade interrupted after its last change runs again from the old version.
    const QString upgraded = schemaText();
    // Running from the same old version against an already upgraded file must succeed and leave
    // the stored text identical, so every step has to tolerate work already done.
    ASSERT_NO_THROW(upgradeShopTables(*db, version, kUpgradeNow));
    EXPECT_EQ(schemaText(), upgraded);
}

// Each value is the version the file claims before it is upgraded.
INSTANTIATE_TEST_SUITE_P(OldFiles, UpgradeFromVersionTest, ::testing::Values(1, 6, 17, 23, 24));

// What tells a shop without the mark from another program's file: the tables and
// columns of each version, as the upgrade steps tell them, are those the history gives.
TEST_F(ShopUpgradeTest, TablesOfEachVersionAreThoseItsHistoryGives)
{
    // The loop goes one past schemaVersion. That last file is built at schemaVersion by std::min,
    // so shopTablesOfVersion must give the current tables for a higher version.
    for (int version = 1; version <= schemaVersion + 1; ++version) {
        const QString name = QStringLiteral("v%1.sqlite").arg(version);
        auto file = SqlConnection::open(dir.filePath(name));
        korvi::test::makeShopTablesOfVersion(*file, std::min(version, schemaVersion));
        QHash<QString, QSet<QString>> found;
        for (const SqlRow &row : file->select(QStringLiteral(
                 "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table'")))
            found[row.at(0).toString()].insert(row.at(1).toString());
        // Compares the upgrade code's own table list for the version with what the built file
        // actually holds.
        EXPECT_EQ(columnNames(shopTablesOfVersion(version)), columnNames(found)) << "version " << version;
    }
}

TEST_F(ShopUpgradeTest, Version1KeepsItsRowsAndGetsNewCategoriesOnly)
{
    makeVersion1File();
    // Goes through the schema's upgrade entry point instead of calling upgradeShopTables directly.
    shopSchema().upgrade(*db, 1);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT shop_name FROM settings")).toString(), QStringLiteral("Épicerie Rova"));
    // The settings row keeps both its stored name and the default of 5 that it had.
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT default_low_stock_threshold FROM settings")).toInt(), 5);
    QStringList names;
    for (const SqlRow &row : db->select(QStringLiteral("SELECT name FROM categories ORDER BY rowid")))
        names.append(row.at(0).toString());
    // The categories table receives exactly these four, in this insertion order; no other category
    // appears in an upgraded version 1 file.
    EXPECT_EQ(names, QStringList({"Vêtements", "Accessoires mode", "Menu restaurant", "Épicerie fine"}));
}

TEST_F(ShopUpgradeTest, SalesColumnsOfVersion23ComeInStepOrder)
{
    makeFileAt(23);
    upgradeShopTables(*db, 23, kUpgradeNow);
    // mid(24) skips the first 24 columns. From a version 23 file the upgrade appends these two,
    // cancellation_reason before additional_fees.
    EXPECT_EQ(columns(QStringLiteral("sales")).mid(24), QStringList({"cancellation_reason", "additional_fees"}));
}

TEST_F(ShopUpgradeTest, Version24GetsOnlyTheCancellationReason)
{
    makeFileAt(24);
    const QString before = schemaText();
    const QStringList salesBefore = columns(QStringLiteral("sales"));
    upgradeShopTables(*db, 24, kUpgradeNow);
    EXPECT_EQ(columns(QStringLiteral("sales")), salesBefore + QStringList({"cancellation_reason"}));
    QString after = schemaText();
    // Removing the added column's definition from the new text must give back the old text
    // exactly, which shows nothing else changed. This relies on the definition being stored in
    // exactly this form.
    EXPECT_EQ(after.remove(QStringLiteral(", \"cancellation_reason\" TEXT NULL")), before);
}

TEST_F(ShopUpgradeTest, VersionAbove25ChangesNothing)
{
    // A file already at the current schema that claims version 26: the upgrade must neither alter
    // the schema nor add categories.
    createShopTables(*db);
    const QString before = schemaText();
    upgradeShopTables(*db, 26, kUpgradeNow);
    EXPECT_EQ(schemaText(), before);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT COUNT(*) FROM categories")).toInt(), 0);
}

TEST_F(ShopUpgradeTest, Version7BackfillIconsTheDefaultsAndAddsMissingCategories)
{
    makeFileAt(6);
    // Rows that probe the back-fill. b is active and named Boissons, and d is deleted. v carries a
    // name the upgrade also adds. l differs from Boissons only by case. m is a deleted row with
    // another name the upgrade adds.
    db->executeScript(QStringLiteral(
        "INSERT INTO categories (id, created_at, updated_at, is_synced, deleted_at, name) VALUES "
        "('b', 100, 100, 1, NULL, 'Boissons'),"
        "('d', 100, 100, 1, 200, 'Divers'),"
        "('v', 100, 100, 1, NULL, 'Vêtements'),"
        "('l', 100, 100, 1, NULL, 'boissons'),"
        "('m', 100, 100, 1, 300, 'Menu restaurant');"));
    upgradeShopTables(*db, 6, kUpgradeNow);

    const auto row = [&](const QString &id) {
        return db->select(QStringLiteral("SELECT icon, updated_at, is_synced, deleted_at FROM categories WHERE id = ?"), {id})
            .first();
    };
    // Only b gets an icon. It also takes the upgrade time as updated_at and is marked unsynced.
    EXPECT_EQ(row(QStringLiteral("b")).at(0).toString(), QStringLiteral("🥤"));
    EXPECT_EQ(row(QStringLiteral("b")).at(1).toLongLong(), kUpgradeNow.toSecsSinceEpoch());
    EXPECT_EQ(row(QStringLiteral("b")).at(2).toInt(), 0);
    // The deleted d, the lowercase l and v all keep icon NULL, updated_at 100 and is_synced 1. So
    // the name match is exact, skips deleted rows, and does not cover Vêtements.
    for (const char *untouched : {"d", "l", "v"}) {
        const SqlRow r = row(QLatin1String(untouched));
        EXPECT_FALSE(r.at(0).isValid()) << untouched;
        EXPECT_EQ(r.at(1).toLongLong(), 100) << untouched;
        EXPECT_EQ(r.at(2).toInt(), 1) << untouched;
    }

    // The added rows are those whose ids lie outside the five inserted above. Vêtements is not
    // added because an active row has that name, while Menu restaurant is added because its only
    // row is deleted.
    const QList<SqlRow> added = db->select(QStringLiteral(
        "SELECT name, icon, is_synced, created_at = updated_at, length(id) FROM categories "
        "WHERE id NOT IN ('b', 'd', 'v', 'l', 'm') ORDER BY rowid"));
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(added[0].at(0).toString(), QStringLiteral("Accessoires mode"));
    EXPECT_EQ(added[0].at(1).toString(), QStringLiteral("👜"));
    EXPECT_EQ(added[1].at(0).toString(), QStringLiteral("Menu restaurant"));
    // Built from UTF-16 units because this icon carries a variation selector after the emoji.
    EXPECT_EQ(added[1].at(1).toString(), QString::fromUtf16(u"\U0001F37D\uFE0F"));
    EXPECT_EQ(added[2].at(0).toString(), QStringLiteral("Épicerie fine"));
    EXPECT_EQ(added[2].at(1).toString(), QStringLiteral("🧀"));
    // Each new row is unsynced, has created_at equal to updated_at, and has an id 36 characters
    // long.
    for (const SqlRow &r : added) {
        EXPECT_EQ(r.at(2).toInt(), 0);
        EXPECT_EQ(r.at(3).toInt(), 1);
        EXPECT_EQ(r.at(4).toInt(), 36);
    }

    // Running the back-fill again changes nothing more.
    applyF1CategoryBackfill(*db, kUpgradeNow.addDays(1));
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT COUNT(*) FROM categories")).toInt(), 8);
    EXPECT_EQ(row(QStringLiteral("b")).at(1).toLongLong(), kUpgradeNow.toSecsSinceEpoch());
}

TEST_F(ShopUpgradeTest, Version18BackfillFillsThousandthsWithoutMarkingRowsChanged)
{
    makeFileAt(17);
    // These rows have updated_at 150 and created_at 100, so any back-fill that touched updated_at
    // would show.
    db->executeScript(QStringLiteral(
        "INSERT INTO products (id, created_at, updated_at, is_synced, deleted_at, name, stock_qty) VALUES "
        "('p', 100, 150, 1, NULL, 'Savon', 3), ('q', 100, 150, 1, 170, 'Riz', -4);"
        "INSERT INTO stock_movements (id, created_at, updated_at, is_synced, product_id, type, qty, created_by, "
        "occurred_at) VALUES ('m', 100, 150, 1, 'p', 'exit', -2, 'u', 120);"
        "INSERT INTO sale_items (id, created_at, updated_at, is_synced, sale_id, product_id, product_name, "
        "unit_price, qty, line_total) VALUES ('i', 100, 150, 0, 's', 'p', 'Savon', 500, 5, 2500);"));
    upgradeShopTables(*db, 17, kUpgradeNow);

    const QList<SqlRow> products =
        db->select(QStringLiteral("SELECT stock_qty_milli, updated_at, is_synced FROM products ORDER BY id"));
    // 3 units become 3000 thousandths, while updated_at and is_synced stay as they were.
    EXPECT_EQ(products[0].at(0).toLongLong(), 3000);
    EXPECT_EQ(products[0].at(1).toLongLong(), 150);
    EXPECT_EQ(products[0].at(2).toInt(), 1);
    // The deleted product q is converted too, from -4 to -4000.
    EXPECT_EQ(products[1].at(0).toLongLong(), -4000);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT qty_milli FROM stock_movements")).toLongLong(), -2000);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT updated_at FROM stock_movements")).toLongLong(), 150);
    // sale_items qty 5 becomes 5000, and its is_synced of 0 stays 0.
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT qty_milli FROM sale_items")).toLongLong(), 5000);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT is_synced FROM sale_items")).toInt(), 0);
}

TEST_F(ShopUpgradeTest, ExistingRowsGetTheDefaultsOfAddedColumns)
{
    makeFileAt(6);
    // The inserts name only the columns a version 6 file requires, so the columns added later must
    // take their defaults on these rows.
    db->executeScript(QStringLiteral(
        "INSERT INTO sales (id, receipt_number, payment_method, cashier_id) VALUES ('s', 1, 'cash', 'u');"
        "INSERT INTO expenses (id, category, amount, created_by) VALUES ('e', 'eau', 500, 'u');"));
    upgradeShopTables(*db, 6, kUpgradeNow);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT kind FROM sales")).toString(), QStringLiteral("product"));
    EXPECT_FALSE(db->selectValue(QStringLiteral("SELECT cancellation_reason FROM sales")).isValid());
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT paid_from_cash FROM expenses")).toInt(), 1);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT is_fixed_monthly FROM expenses")).toInt(), 0);
}

TEST_F(ShopUpgradeTest, FailedUpgradeResumesWhenRunAgain)
{
    makeFileAt(17);
    db->executeScript(QStringLiteral("INSERT INTO products (id, name, stock_qty) VALUES ('p', 'Savon', 3);"
                                     "ALTER TABLE sale_items RENAME TO sale_items_elsewhere;"));
    // Step 18 adds products.stock_qty_milli, then fails on the missing sale_items.
    EXPECT_ANY_THROW(upgradeShopTables(*db, 17, kUpgradeNow));
    // The column added before the failure stays in the file, so the failed run was not undone as a
    // whole. loyalty_tiers is not there yet.
    EXPECT_TRUE(columns(QStringLiteral("products")).contains(QStringLiteral("stock_qty_milli")));
    EXPECT_FALSE(columns(QStringLiteral("settings")).contains(QStringLiteral("loyalty_tiers")));

    db->executeScript(QStringLiteral("ALTER TABLE sale_items_elsewhere RENAME TO sale_items;"));
    // Once the table is back, running again from version 17 must get past the column that already
    // exists and finish, back-filling the product's 3000.
    ASSERT_NO_THROW(upgradeShopTables(*db, 17, kUpgradeNow));
    expectCurrentSchema();
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT stock_qty_milli FROM products")).toLongLong(), 3000);
}

} // namespace
