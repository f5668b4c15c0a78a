/*
 * Tests BackupService export and import on the seeded fixture. The export is checked for its
 * header fields and table order, and for carrying every row, deleted ones included. An import of
 * that export must give back the exact state, keep the tables outside the backup, leave missing
 * tables empty, and be seen by live queries. Parameterised suites check that a broken row fails
 * the import with the shop unchanged, and that each refused text gives its BackupError and writes
 * nothing. Further tests cover bounds on values, extra keys, older versions, deep nesting and the
 * exception text.
 */
#include "backup_fixture.h"

#include "core/appinfo/app_version.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/services_table.h"
#include "data/local/tables/users_table.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace korvi::data;
using namespace korvi::test;

namespace {

// The twelve backed-up tables, in the order the export writes them.
const char *kTableOrder[] = {"users",      "settings", "categories", "products",      "stock_movements", "sales",
                             "sale_items", "expenses", "customers",  "sale_payments", "services",        "deliveries"};

// Keys in the object's own iteration order, which the tests compare with the order the export
// writes.
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Returns the BackupError of the BackupException that fn throws. When fn throws nothing, a failure
// is recorded and invalidFile returned; other exceptions pass through.
BackupError errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const BackupException &e) {
        return e.error();
    }
    ADD_FAILURE() << "no BackupException";
    return BackupError::invalidFile;
}

// Changes that make the shop differ from the backup taken before them.
void changeShop(SqlConnection &connection)
{
    // A new product, a deletion date set on customers, and services removed: the import then has
    // rows to remove, overwrite and restore.
    ProductsTable::insert(connection, ProductsCompanion::insert(QStringLiteral("Savon")));
    CustomersCompanion deleted;
    deleted.deletedAt = QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::LocalTime);
    CustomersTable::update(connection, deleted, QString());
    ServicesTable::deleteWhere(connection, QString());
}

class BackupServiceTest : public ::testing::Test
{
protected:
    BackupFixture shop;
};

TEST_F(BackupServiceTest, ExportWritesTheHeaderAndTheTwelveTablesInOrder)
{
    const QString text = shop.exportText();
    const Json backup = Json::parse(text.toStdString());

    // Without whitespace: the compact form of the same value.
    EXPECT_EQ(QString::fromStdString(backup.dump()), text);
    EXPECT_EQ(keysOf(backup),
              (std::vector<std::string>{"format", "schemaVersion", "appVersion", "exportedAt", "tables"}));
    EXPECT_EQ(backup["format"], "pallimora-backup");
    EXPECT_TRUE(backup["schemaVersion"].is_number_integer());
    // 25 is the version exports write; the refusal cases treat 26 and above as newer.
    EXPECT_EQ(backup["schemaVersion"], 25);
    EXPECT_EQ(backup["appVersion"], korvi::core::AppVersion::current().toStdString());
    // The fixed export moment as local time with no zone, milliseconds kept.
    EXPECT_EQ(backup["exportedAt"], "2024-05-01T14:03:22.750");
    EXPECT_EQ(keysOf(backup["tables"]), std::vector<std::string>(std::begin(kTableOrder), std::end(kTableOrder)));
}

TEST_F(BackupServiceTest, ExportCarriesEveryRowInRowJsonDeletedOnesIncluded)
{
    const Json tables = shop.exportJson()["tables"];

    // Three users: the administrator plus the two samples.
    ASSERT_EQ(tables["users"].size(), 3u);
    const Json &admin = tables["users"][0];
    // The shared columns come first (id, dates, sync flag, deletion date), then the user's own
    // columns.
    EXPECT_EQ(keysOf(admin), (std::vector<std::string>{"id", "createdAt", "updatedAt", "isSynced", "deletedAt", "name",
                                                       "role", "pinHash", "phone", "active"}));
    EXPECT_EQ(admin["id"], "admin-1");
    EXPECT_EQ(admin["isSynced"], true);
    EXPECT_TRUE(admin["deletedAt"].is_null());
    EXPECT_TRUE(admin["phone"].is_null());
    // The full row carries a deletion date, as ISO text of the local time.
    EXPECT_TRUE(tables["users"][1]["deletedAt"].is_string());
    // Only the length is compared with a sample date, which checks the format carries
    // milliseconds.
    EXPECT_EQ(tables["products"][0]["createdAt"].get<std::string>().size(), std::string("2024-03-09T10:16:15.000").size());
    for (const char *table : kTableOrder)
        EXPECT_EQ(tables[table].size(), std::string(table) == "users" ? 3u : 2u) << table;
}

TEST_F(BackupServiceTest, ImportOfAnExportGivesBackTheSameRows)
{
    const QString before = shop.fullState();
    const QString text = shop.exportText();
    // The shop is changed after the export, and the assertion proves the import has something to
    // undo.
    shop.write(changeShop);
    ASSERT_NE(shop.fullState(), before);

    await(shop.service().importFromJson(text));

    // Same ids, flags, dates (to the second), deleted rows and row order; the five tables
    // outside the backup kept their rows.
    EXPECT_EQ(shop.fullState(), before);
    // Exporting again after the import gives the same text, byte for byte.
    EXPECT_EQ(shop.exportText(), text);
}

TEST_F(BackupServiceTest, ImportKeepsWhatTheTablesOutsideTheBackupHold)
{
    Json backup = shop.exportJson();
    // A table that a backup does not carry is ignored, even with rows of its own.
    backup["tables"]["cash_sessions"] = Json::array({Json::object({{"id", "other-session"}})});
    shop.write([](SqlConnection &connection) {
        CashSessionsTable::insert(connection, CashSessionsCompanion::insert(QStringLiteral("admin-1"),
                                                                             QStringLiteral("Patron")));
    });
    const auto sessionsNow = [this] {
        return await(shop.db().run([](SqlConnection &c) { return CashSessionsTable::select(c); }));
    };
    const QList<CashSession> sessions = sessionsNow();

    await(shop.service().importFromJson(QString::fromStdString(backup.dump())));

    EXPECT_EQ(sessionsNow(), sessions);
    // The seeded open session plus the one inserted above.
    EXPECT_EQ(sessions.size(), 2);
}

TEST_F(BackupServiceTest, ATableMissingFromTheBackupIsLeftEmpty)
{
    Json backup = shop.exportJson();
    backup["tables"].erase("services");
    backup["tables"].erase("customers");
    const QString text = QString::fromStdString(backup.dump());

    // missingTables lists the absent keys in backup order, so customers comes before services.
    EXPECT_EQ(BackupService::parseAndValidate(text).missingTables,
              QStringList({QStringLiteral("customers"), QStringLiteral("services")}));
    await(shop.service().importFromJson(text));

    const auto counts = await(shop.db().run([](SqlConnection &c) {
        return std::make_pair(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM services")).toLongLong(),
                              c.selectValue(QStringLiteral("SELECT COUNT(*) FROM products")).toLongLong());
    }));
    // The missing services table ends up empty, while products, present in the file, keeps its two
    // rows.
    EXPECT_EQ(counts.first, 0);
    EXPECT_EQ(counts.second, 2);
    const Json tables = shop.exportJson()["tables"];
    EXPECT_TRUE(tables["customers"].empty());
}

TEST_F(BackupServiceTest, ImportIsSeenByLiveQueries)
{
    // A live query on the products table, which the import must trigger.
    auto products = shop.db().watch({QStringLiteral("products")}, [](SqlConnection &c) {
        return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM products")).toLongLong();
    });
    ASSERT_EQ(awaitValue(*products), 2);
    Json backup = shop.exportJson();
    // Dropping the first product changes the count from 2 to 1.
    backup["tables"]["products"].erase(0);

    await(shop.service().importFromJson(QString::fromStdString(backup.dump())));

    // waitUntil polls, because the live value is updated after the import returns.
    EXPECT_TRUE(waitUntil([&] { return products->value().hasValue() && products->value().value() == 1; }));
}

// A backup that breaks at one row: the import fails with the row's own error and the
// shop keeps every row it had, in every table.
struct BrokenRowCase
{
    const char *name;
    std::function<void(Json &tables)> breakRow;
};

// Tells gtest to print a case by its name.
void PrintTo(const BrokenRowCase &c, std::ostream *os)
{
    *os << c.name;
}

class BackupBrokenRowTest : public ::testing::TestWithParam<BrokenRowCase>
{
protected:
    BackupFixture shop;
};

TEST_P(BackupBrokenRowTest, FailedRestoreLeavesTheShopExactlyAsItWas)
{
    Json backup = shop.exportJson();
    GetParam().breakRow(backup["tables"]);
    // The state is taken after these changes, so any part of the import that got written would
    // show in fullState.
    shop.write(changeShop);
    const QString before = shop.fullState();

    // Any exception passes here; the test is about the state afterwards.
    EXPECT_ANY_THROW(await(shop.service().importFromJson(QString::fromStdString(backup.dump()))));

    EXPECT_EQ(shop.fullState(), before);
}

// Each case breaks one row: a missing or null required field, a number as a flag, a fractional
// quantity, a date that does not parse, a duplicate id, a missing id.
const BrokenRowCase kBrokenRows[] = {
        BrokenRowCase{"SaleWithoutCashier", [](Json &t) { t["sales"][0].erase("cashierId"); }},
        BrokenRowCase{"SaleWithNullStatus", [](Json &t) { t["sales"][1]["status"] = nullptr; }},
        BrokenRowCase{"FlagAsNumberInLastRowOfLastTable", [](Json &t) { t["deliveries"][1]["isSynced"] = 1; }},
        BrokenRowCase{"FractionalQuantity", [](Json &t) { t["sale_items"][0]["qty"] = 2.5; }},
        BrokenRowCase{"DateThatDoesNotParse", [](Json &t) { t["expenses"][0]["spentAt"] = "hier"; }},
        BrokenRowCase{"SameIdTwice", [](Json &t) { t["products"].push_back(t["products"][0]); }},
        BrokenRowCase{"RowWithoutId", [](Json &t) { t["customers"][1].erase("id"); }},
};

// The case's name becomes the test's name; gtest accepts only letters, digits and underscores
// there.
template<typename Case>
std::string caseName(const ::testing::TestParamInfo<Case> &param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, BackupBrokenRowTest, ::testing::ValuesIn(kBrokenRows), caseName<BrokenRowCase>);

// Texts refused by the checks, with the reason given.
struct RefusedCase
{
    const char *name;
    BackupError error;
    std::function<void(Json &backup)> change; // applied to a valid backup
    const char *rawText = nullptr;            // used instead when set
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class BackupRefusalTest : public ::testing::TestWithParam<RefusedCase>
{
protected:
    BackupFixture shop;

    // The raw text when the case has one, otherwise the exported backup with the case's change
    // applied.
    QString refusedText()
    {
        if (GetParam().rawText)
            return QString::fromUtf8(GetParam().rawText);
        Json backup = shop.exportJson();
        GetParam().change(backup);
        return QString::fromStdString(backup.dump());
    }
};

TEST_P(BackupRefusalTest, RefusedWithItsReasonAndNothingWritten)
{
    const QString text = refusedText();
    const QString before = shop.fullState();

    // The check alone and the full import must refuse with the same error.
    EXPECT_EQ(errorOf([&] { BackupService::parseAndValidate(text); }), GetParam().error);
    EXPECT_EQ(errorOf([&] { await(shop.service().importFromJson(text)); }), GetParam().error);

    EXPECT_EQ(shop.fullState(), before);
}

void everyUser(Json &backup, const std::function<void(Json &user)> &change)
{
    for (Json &user : backup["tables"]["users"])
        change(user);
}

// Grouped as: unusable or wrongly shaped text, wrong or missing format and version, newer
// versions, no active user, damaged tables, values past their bounds.
const RefusedCase kRefusedTexts[] = {
        RefusedCase{"NotJson", BackupError::invalidFile, {}, "{\"format\": \"pallimora-backup\","},
        RefusedCase{"EmptyText", BackupError::invalidFile, {}, ""},
        RefusedCase{"List", BackupError::invalidFile, {}, "[]"},
        RefusedCase{"OtherFormat", BackupError::invalidFile, [](Json &b) { b["format"] = "korvi-export"; }},
        RefusedCase{"NoFormat", BackupError::invalidFile, [](Json &b) { b.erase("format"); }},
        RefusedCase{"VersionAsText", BackupError::invalidFile, [](Json &b) { b["schemaVersion"] = "25"; }},
        RefusedCase{"FractionalVersion", BackupError::invalidFile, [](Json &b) { b["schemaVersion"] = 24.5; }},
        RefusedCase{"NoVersion", BackupError::invalidFile, [](Json &b) { b.erase("schemaVersion"); }},
        RefusedCase{"TablesAsList", BackupError::invalidFile, [](Json &b) { b["tables"] = Json::array(); }},
        RefusedCase{"NewerWithoutTables", BackupError::invalidFile,
                    [](Json &b) {
                        b["schemaVersion"] = 26;
                        b.erase("tables");
                    }},
        RefusedCase{"NewerVersion", BackupError::tooNewVersion, [](Json &b) { b["schemaVersion"] = 26; }},
        RefusedCase{"NewerVersionWithoutUsers", BackupError::tooNewVersion,
                    [](Json &b) {
                        // 2^63 does not fit a signed 64-bit integer and still reads as newer, and
                        // the missing users do not change the error.
                        b["schemaVersion"] = std::uint64_t(1) << 63;
                        b["tables"].erase("users");
                    }},
        RefusedCase{"UsersAllInactive", BackupError::noActiveUser,
                    [](Json &b) { everyUser(b, [](Json &u) { u["active"] = false; }); }},
        RefusedCase{"UsersAllDeleted", BackupError::noActiveUser,
                    [](Json &b) { everyUser(b, [](Json &u) { u["deletedAt"] = "2024-04-01T10:00:00.000"; }); }},
        RefusedCase{"ActiveAsNumber", BackupError::noActiveUser,
                    [](Json &b) { everyUser(b, [](Json &u) { u["active"] = 1; }); }},
        RefusedCase{"UsersMissing", BackupError::noActiveUser, [](Json &b) { b["tables"].erase("users"); }},
        // A damaged table: restoring the rest of the file would empty it in the shop.
        RefusedCase{"UsersNotAList", BackupError::invalidFile, [](Json &b) { b["tables"]["users"] = Json::object(); }},
        RefusedCase{"ProductsAsNumber", BackupError::invalidFile, [](Json &b) { b["tables"]["products"] = 3; }},
        RefusedCase{"SalesAsNull", BackupError::invalidFile, [](Json &b) { b["tables"]["sales"] = nullptr; }},
        RefusedCase{"SalesHoldANumber", BackupError::invalidFile, [](Json &b) { b["tables"]["sales"].push_back(7); }},
        RefusedCase{"ActiveUserNotAnObject", BackupError::invalidFile,
                    [](Json &b) {
                        // A string that looks like an object is still a string, not a row.
                        b["tables"]["users"].push_back("{\"active\":true}");
                    }},
        // Amounts, quantities and thresholds past what the reports can count: a file
        // edited by hand or written by a damaged program.
        RefusedCase{"HugeThreshold", BackupError::valueOutOfRange,
                    [](Json &b) { b["tables"]["products"][0]["lowStockThreshold"] = INT64_MAX; }},
        RefusedCase{"ThresholdJustPastTheBound", BackupError::valueOutOfRange,
                    [](Json &b) { b["tables"]["products"][1]["lowStockThreshold"] = 1'000'001; }},
        RefusedCase{"HugePriceAsUnsigned", BackupError::valueOutOfRange,
                    [](Json &b) { b["tables"]["products"][0]["salePrice"] = UINT64_MAX; }},
        RefusedCase{"HugeNegativeStockMove", BackupError::valueOutOfRange,
                    [](Json &b) { b["tables"]["stock_movements"][0]["qtyMilli"] = -1'000'000'001; }},
        RefusedCase{"SaleTotalPastTheBound", BackupError::valueOutOfRange,
                    [](Json &b) { b["tables"]["sales"][0]["total"] = 1'000'000'000'001; }},
        RefusedCase{"HugeExpense", BackupError::valueOutOfRange,
                    [](Json &b) { b["tables"]["expenses"][1]["amount"] = INT64_MIN; }},
};

INSTANTIATE_TEST_SUITE_P(Texts, BackupRefusalTest, ::testing::ValuesIn(kRefusedTexts), caseName<RefusedCase>);

TEST_F(BackupServiceTest, ValuesAtTheirBoundAreRestored)
{
    Json backup = shop.exportJson();
    Json &product = backup["tables"]["products"][0];
    // Each value sits exactly at its bound and must be stored as given.
    product["lowStockThreshold"] = 1'000'000;
    product["salePrice"] = 1'000'000'000'000;
    product["stockQtyMilli"] = -1'000'000'000;

    await(shop.service().importFromJson(QString::fromStdString(backup.dump())));

    // result() blocks until the worker returns the product with the exported id.
    const Product stored = shop.db()
                               .run([id = QString::fromStdString(product["id"].get<std::string>())](SqlConnection &c) {
                                   return ProductsTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {id});
                               })
                               .result();
    EXPECT_EQ(stored.lowStockThreshold, 1'000'000);
    EXPECT_EQ(stored.salePrice, 1'000'000'000'000);
    EXPECT_EQ(stored.stockQtyMilli, -1'000'000'000);
}

TEST(BackupCheckTest, KeepsListsOfObjectsUnderTheirKeysAndAcceptsOlderVersions)
{
    // Keys of other tables are no part of the check: kept when they are lists of
    // objects, ignored otherwise.
    const QString text = QStringLiteral(
        R"({"format":"pallimora-backup","schemaVersion":-3,"tables":{)"
        R"("users":[{"id":"u","active":true,"deletedAt":null}],)"
        R"("cash_sessions":[{"id":"s"},4],"products":[],"notes":"x"}})");

    const BackupData data = BackupService::parseAndValidate(text);

    // users, cash_sessions and products.
    ASSERT_EQ(data.tables.size(), 3u);
    ASSERT_EQ(data.tables.at(QStringLiteral("users")).size(), 1u);
    EXPECT_EQ(data.tables.at(QStringLiteral("users"))[0]["id"], "u");
    EXPECT_EQ(data.tables.at(QStringLiteral("cash_sessions")).size(), 1u);
    EXPECT_TRUE(data.tables.at(QStringLiteral("products")).empty());
    // Every backup key except users and products is missing; cash_sessions is no backup key, so it
    // is not among them.
    QStringList missing = BackupService::tableKeys();
    missing.removeAll(QStringLiteral("users"));
    missing.removeAll(QStringLiteral("products"));
    EXPECT_EQ(data.missingTables, missing);
}

// `levels` nested arrays around a 1, as text: a value too deep to be built as a tree.
QString nestedArrays(int levels)
{
    // nestedArrays(2) gives "[[1]]".
    return QString(levels, u'[') + u'1' + QString(levels, u']');
}

TEST_F(BackupServiceTest, DeeplyNestedValuesAreRefusedWithoutCrashing)
{
    const QString exported = shop.exportText();
    const QString before = shop.fullState();
    // At the top, inside a row, as a date and as a table: wherever it sits, the reader
    // refuses it before building anything, and the shop is unchanged.
    const QString rowKey = QStringLiteral("\"products\":[{");
    const QString dateKey = QStringLiteral("\"createdAt\":");
    ASSERT_TRUE(exported.contains(rowKey));
    ASSERT_TRUE(exported.contains(dateKey));
    QString inRow = exported;
    // Puts the deep value as the first member of the first product row.
    inRow.replace(rowKey, rowKey + QStringLiteral("\"x\":") + nestedArrays(100000) + u',');
    QString asDate = exported;
    // Puts the deep value straight after "createdAt": and moves the date to a new key "y", so the
    // text is still well formed.
    asDate.replace(asDate.indexOf(dateKey) + dateKey.size(), 0, nestedArrays(100000) + QStringLiteral(",\"y\":"));
    const QString texts[] = {nestedArrays(100000), inRow, asDate,
                             QStringLiteral("{\"a\":").repeated(50000) + u'1' + QString(50000, u'}')};
    for (const QString &text : texts) {
        // Both entry points refuse the deep text as invalidFile.
        EXPECT_EQ(errorOf([&] { BackupService::parseAndValidate(text); }), BackupError::invalidFile);
        EXPECT_EQ(errorOf([&] { await(shop.service().importFromJson(text)); }), BackupError::invalidFile);
    }
    EXPECT_EQ(shop.fullState(), before);
}

TEST_F(BackupServiceTest, NestingWithinTheBoundIsRestored)
{
    // A backup is four levels deep; a value of a few dozen levels in a row is read.
    Json backup = shop.exportJson();
    // Forty levels inside a row read fine, and products keeps its count of rows.
    const QString text = QString::fromStdString(backup.dump())
                             .replace(QStringLiteral("\"products\":[{"),
                                      QStringLiteral("\"products\":[{\"x\":") + nestedArrays(40) + u',');
    const BackupData data = BackupService::parseAndValidate(text);
    EXPECT_EQ(data.tables.at(QStringLiteral("products")).size(), backup["tables"]["products"].size());
}

TEST(BackupCheckTest, ExceptionTextNamesTheError)
{
    // what() and toString both give BackupException(BackupError.<name>).
    EXPECT_STREQ(BackupException(BackupError::tooNewVersion).what(), "BackupException(BackupError.tooNewVersion)");
    EXPECT_EQ(BackupException(BackupError::noActiveUser).toString(),
              QStringLiteral("BackupException(BackupError.noActiveUser)"));
    EXPECT_EQ(BackupException(BackupError::invalidFile).toString(),
              QStringLiteral("BackupException(BackupError.invalidFile)"));
}

} // namespace
