/*
 * Checks every shop table's row type two ways, each test on a fresh SQLite file in a temporary
 * directory with the shop tables already created. The first suite inserts two sample rows per
 * table, reads each back by its primary key, and requires the stored row, its JSON round trip, its
 * JSON text and its hash to match the original. The second suite inserts a companion holding only
 * the required values and checks the stored JSON: the defaults, a version-4 UUID id, equal
 * creation and update times, and `now` defaults falling within the insert. It also requires an
 * empty companion to throw an error naming every missing field and to leave the table empty.
 */
#include "all_tables.h"
#include "support/sample_rows.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace korvi::data;

namespace {

// T must supply a Row type, insert, primaryKey and selectSingle; both sample variants go into the
// same table, and each lookup uses that row's own key.
template<typename T>
void expectRoundTrips(SqlConnection &connection)
{
    using Row = typename T::Row;
    for (int variant : {0, 1}) {
        const Row row = korvi::test::sampleRow<T>(variant);
        T::insert(connection, row);
        // The key is taken from the row through the primary key column, then bound as the single
        // parameter of a where clause such as "\"id\" = ?".
        const Cell key = T::primaryKey().fromRow(&row);
        const Row stored = T::selectSingle(connection, QStringLiteral("\"%1\" = ?").arg(T::primaryKey().name),
                                           {cellToSql(key)});
        // On failure both rows are printed as text, stored first, so the differing field can be
        // seen.
        EXPECT_EQ(stored, row) << toString(stored).toStdString() << "\n" << toString(row).toStdString();
        // Checks the JSON conversion on its own, without SQL, so a fault can be told apart from
        // one in the SQL mapping.
        EXPECT_EQ(fromJson<Row>(toJson(row)), row) << toJson(row).dump();
        // Compares the serialized text of the row read back from SQL with that of the original, so
        // both write out the same JSON.
        EXPECT_EQ(toJson(stored).dump(), toJson(row).dump());
        // Equal rows must hash equally under the same seed; seed 1 is used for both.
        EXPECT_EQ(qHash(stored, 1), qHash(row, 1));
    }
}

// One row type per case: table names the test, and check is expectRoundTrips instantiated for that
// table type.
struct TableCase
{
    const char *table;
    std::function<void(SqlConnection &)> check;
};

class TableRoundTripTest : public ::testing::TestWithParam<TableCase>
{
};

// A new temporary directory per test gives each table an empty file, so inserted keys can't clash
// with an earlier case.
TEST_P(TableRoundTripTest, RowSurvivesSqlAndJson)
{
    QTemporaryDir dir;
    auto connection = SqlConnection::open(dir.filePath(QStringLiteral("t.sqlite")));
    createShopTables(*connection);
    GetParam().check(*connection);
}

// The name generator returns the table name, giving test names such as
// Tables/TableRoundTripTest.RowSurvivesSqlAndJson/users; the underscores are allowed in these
// names.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableRoundTripTest,
    ::testing::Values(TableCase{"users", expectRoundTrips<UsersTable>},
                      TableCase{"settings", expectRoundTrips<SettingsTable>},
                      TableCase{"categories", expectRoundTrips<CategoriesTable>},
                      TableCase{"products", expectRoundTrips<ProductsTable>},
                      TableCase{"stock_movements", expectRoundTrips<StockMovementsTable>},
                      TableCase{"sales", expectRoundTrips<SalesTable>},
                      TableCase{"sale_items", expectRoundTrips<SaleItemsTable>},
                      TableCase{"customers", expectRoundTrips<CustomersTable>},
                      TableCase{"services", expectRoundTrips<ServicesTable>},
                      TableCase{"sale_payments", expectRoundTrips<SalePaymentsTable>},
                      TableCase{"deliveries", expectRoundTrips<DeliveriesTable>},
                      TableCase{"expenses", expectRoundTrips<ExpensesTable>},
                      TableCase{"cash_sessions", expectRoundTrips<CashSessionsTable>},
                      TableCase{"cash_movements", expectRoundTrips<CashMovementsTable>},
                      TableCase{"sync_state", expectRoundTrips<SyncStateTable>},
                      TableCase{"photo_uploads", expectRoundTrips<PhotoUploadsTable>},
                      TableCase{"parked_carts", expectRoundTrips<ParkedCartsTable>}),
    [](const ::testing::TestParamInfo<TableCase> &param) { return std::string(param.param.table); });

// What an insert of only the required values stores, and what an insert without them says.
struct InsertCase
{
    // SQL table name; it names the test and is used to find the table's columns and to count its
    // rows.
    const char *table;
    std::function<Json(SqlConnection &)> insertRequired; // returns the stored row as JSON
    const char *expectedMembers;                          // a subset of that JSON
    // Inserts an empty companion; the test expects this to throw before anything is written.
    std::function<void(SqlConnection &)> insertNothing;
    QStringList missing; // fields named missing, in column order
};

// A local time with no offset; the deliveries case expects it back as scheduledAt in ISO form with
// milliseconds and no zone suffix.
const QDateTime kDue(QDate(2024, 7, 1), QTime(9, 0, 0), Qt::LocalTime);

// expectedMembers leaves out id and the time members, which change on each run and are checked
// separately; parked_carts expects number 1 because its INTEGER primary key is assigned by SQLite
// on the first insert into the empty table.
const InsertCase kInserts[] = {
    {"users",
     [](SqlConnection &c) { return toJson(UsersTable::insertReturning(c, UsersCompanion::insert(QStringLiteral("Rivo"), QStringLiteral("cashier"), QString()))); },
     R"({"isSynced":false,"deletedAt":null,"name":"Rivo","role":"cashier","pinHash":"","phone":null,"active":true})",
     [](SqlConnection &c) { UsersTable::insert(c, UsersCompanion{}); }, {"name", "role", "pinHash"}},
    {"settings",
     [](SqlConnection &c) { return toJson(SettingsTable::insertReturning(c, SettingsCompanion::insert(QStringLiteral("Rova")))); },
     R"({"shopName":"Rova","shopPhone":null,"mmMvola":null,"mmOrange":null,"mmAirtel":null,"receiptFooter":null,
        "defaultLowStockThreshold":5,"taxRateBp":null,"loyaltyTiers":null,"shopAddress":null,"shopNif":null,
        "shopStat":null,"invoiceHeader":null,"invoiceLogoBase64":null,"isSynced":false})",
     [](SqlConnection &c) { SettingsTable::insert(c, SettingsCompanion{}); }, {"shopName"}},
    {"categories",
     [](SqlConnection &c) { return toJson(CategoriesTable::insertReturning(c, CategoriesCompanion::insert(QStringLiteral("Riz")))); },
     R"({"name":"Riz","icon":null,"isSynced":false,"deletedAt":null})",
     [](SqlConnection &c) { CategoriesTable::insert(c, CategoriesCompanion{}); }, {"name"}},
    {"products",
     [](SqlConnection &c) { return toJson(ProductsTable::insertReturning(c, ProductsCompanion::insert(QStringLiteral("Savon")))); },
     R"({"name":"Savon","categoryId":null,"purchasePrice":0,"salePrice":0,"stockQty":0,"stockQtyMilli":null,
        "lowStockThreshold":5,"barcode":null,"photoPath":null,"active":true,"attributes":null,"isSynced":false,"deletedAt":null})",
     [](SqlConnection &c) { ProductsTable::insert(c, ProductsCompanion{}); }, {"name"}},
    {"stock_movements",
     [](SqlConnection &c) { return toJson(StockMovementsTable::insertReturning(c, StockMovementsCompanion::insert(QStringLiteral("p"), QStringLiteral("entry"), 2, QStringLiteral("u")))); },
     R"({"productId":"p","type":"entry","qty":2,"qtyMilli":null,"unitCost":null,"supplier":null,"reason":null,"createdBy":"u"})",
     [](SqlConnection &c) { StockMovementsTable::insert(c, StockMovementsCompanion{}); }, {"productId", "type", "qty", "createdBy"}},
    {"sales",
     [](SqlConnection &c) { return toJson(SalesTable::insertReturning(c, SalesCompanion::insert(1, QStringLiteral("cash"), QStringLiteral("u")))); },
     R"({"receiptNumber":1,"subtotal":0,"discount":0,"total":0,"paymentMethod":"cash","paymentReference":null,
        "cashierId":"u","status":"completed","kind":"product","isSynced":false,"cancellationReason":null})",
     [](SqlConnection &c) { SalesTable::insert(c, SalesCompanion{}); }, {"receiptNumber", "paymentMethod", "cashierId"}},
    {"sale_items",
     [](SqlConnection &c) { return toJson(SaleItemsTable::insertReturning(c, SaleItemsCompanion::insert(QStringLiteral("s"), QStringLiteral("p"), QStringLiteral("Savon"), 500, 2, 1000))); },
     R"({"saleId":"s","productId":"p","productName":"Savon","unitPrice":500,"purchasePrice":0,"qty":2,"qtyMilli":null,"lineTotal":1000,"lineDiscount":null})",
     [](SqlConnection &c) { SaleItemsTable::insert(c, SaleItemsCompanion{}); },
     {"saleId", "productId", "productName", "unitPrice", "qty", "lineTotal"}},
    {"customers",
     [](SqlConnection &c) { return toJson(CustomersTable::insertReturning(c, CustomersCompanion::insert(QStringLiteral("Hery")))); },
     R"({"name":"Hery","phone":null,"address":null,"nif":null,"isSynced":false,"deletedAt":null})",
     [](SqlConnection &c) { CustomersTable::insert(c, CustomersCompanion{}); }, {"name"}},
    {"services",
     [](SqlConnection &c) { return toJson(ServicesTable::insertReturning(c, ServicesCompanion::insert(QStringLiteral("Coupe")))); },
     R"({"name":"Coupe","defaultPrice":null,"active":true,"isSynced":false})",
     [](SqlConnection &c) { ServicesTable::insert(c, ServicesCompanion{}); }, {"name"}},
    {"sale_payments",
     [](SqlConnection &c) { return toJson(SalePaymentsTable::insertReturning(c, SalePaymentsCompanion::insert(QStringLiteral("s"), 9000, QStringLiteral("mvola"), QStringLiteral("u")))); },
     R"({"saleId":"s","amount":9000,"method":"mvola","reference":null,"cashierId":"u","sessionId":null})",
     [](SqlConnection &c) { SalePaymentsTable::insert(c, SalePaymentsCompanion{}); }, {"saleId", "amount", "method", "cashierId"}},
    {"deliveries",
     [](SqlConnection &c) { return toJson(DeliveriesTable::insertReturning(c, DeliveriesCompanion::insert(QStringLiteral("c"), kDue))); },
     R"({"customerId":"c","saleId":null,"scheduledAt":"2024-07-01T09:00:00.000","status":"planned","details":null,"trackingNote":null,"completedAt":null,"deletedAt":null,"isSynced":false})",
     [](SqlConnection &c) { DeliveriesTable::insert(c, DeliveriesCompanion{}); }, {"customerId", "scheduledAt"}},
    {"expenses",
     [](SqlConnection &c) { return toJson(ExpensesTable::insertReturning(c, ExpensesCompanion::insert(QStringLiteral("eau"), 1500, QStringLiteral("u")))); },
     R"({"category":"eau","amount":1500,"description":null,"createdBy":"u","paidFromCash":true,"sessionId":null,"isFixedMonthly":false})",
     [](SqlConnection &c) { ExpensesTable::insert(c, ExpensesCompanion{}); }, {"category", "amount", "createdBy"}},
    {"cash_sessions",
     [](SqlConnection &c) { return toJson(CashSessionsTable::insertReturning(c, CashSessionsCompanion::insert(QStringLiteral("u"), QStringLiteral("Rivo")))); },
     R"({"openingFloat":0,"openedBy":"u","cashierName":"Rivo","status":"open","closedAt":null,"countedAmount":null,
        "closeSalesCash":null,"closeSalesMobile":null,"closeSalesCard":null,"closeSalesCount":null,"closeCashExpenses":null,
        "closeCashIn":null,"closeCashOut":null,"closeTheoretical":null,"closeVariance":null})",
     [](SqlConnection &c) { CashSessionsTable::insert(c, CashSessionsCompanion{}); }, {"openedBy", "cashierName"}},
    {"cash_movements",
     [](SqlConnection &c) { return toJson(CashMovementsTable::insertReturning(c, CashMovementsCompanion::insert(QStringLiteral("s"), QStringLiteral("out"), 5000, QStringLiteral("u")))); },
     R"({"sessionId":"s","type":"out","amount":5000,"reason":null,"createdBy":"u"})",
     [](SqlConnection &c) { CashMovementsTable::insert(c, CashMovementsCompanion{}); }, {"sessionId", "type", "amount", "createdBy"}},
    {"photo_uploads",
     [](SqlConnection &c) { return toJson(PhotoUploadsTable::insertReturning(c, PhotoUploadsCompanion::insert(QStringLiteral("p.jpg")))); },
     R"({"name":"p.jpg"})",
     [](SqlConnection &c) { PhotoUploadsTable::insert(c, PhotoUploadsCompanion{}); }, {"name"}},
    {"parked_carts",
     [](SqlConnection &c) { return toJson(ParkedCartsTable::insertReturning(c, ParkedCartsCompanion::insert(QStringLiteral("{}")))); },
     R"({"number":1,"note":null,"cart":"{}"})",
     [](SqlConnection &c) { ParkedCartsTable::insert(c, ParkedCartsCompanion{}); }, {"cart"}},
};

// dir is declared before connection, so the connection is destroyed first and closes its file
// before the directory is removed.
class RequiredValuesTest : public ::testing::TestWithParam<InsertCase>
{
protected:
    void SetUp() override
    {
        connection = SqlConnection::open(dir.filePath(QStringLiteral("t.sqlite")));
        createShopTables(*connection);
    }
    QTemporaryDir dir;
    std::unique_ptr<SqlConnection> connection;
};

TEST_P(RequiredValuesTest, InsertOfRequiredValuesTakesTheDefaults)
{
    const InsertCase &c = GetParam();
    // Whole seconds bracket the insert, matching the second resolution of the strftime('%s')
    // defaults.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Json stored = c.insertRequired(*connection);
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const Json expected = Json::parse(c.expectedMembers);
    // Only the listed members are compared; extra members in stored are ignored, and at() throws
    // if a listed member is absent.
    for (const auto &member : expected.items())
        EXPECT_EQ(stored.at(member.key()), member.value()) << member.key();
    // The uuid pattern requires lowercase hex, version digit 4 and a variant digit of 8, 9, a or
    // b.
    if (stored.contains("id")) {
        const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        EXPECT_TRUE(uuid.match(QString::fromStdString(stored["id"].get<std::string>())).hasMatch());
        // Both columns default to the same now expression within one insert.
        EXPECT_EQ(stored["createdAt"], stored["updatedAt"]);
    }
    // Every date-time left to its `now` default holds the insert time.
    for (const ColumnInfo *column : [&] {
             // Collects the columns of this case's table whose SQL default contains
             // CURRENT_TIMESTAMP, such as occurred_at for stock_movements.
             std::vector<const ColumnInfo *> nowColumns;
             for (const TableInfo *table : allSchemaEntities()) {
                 if (table->name == QLatin1String(c.table))
                     for (const ColumnInfo &col : table->columns)
                         if (col.sqlDefault.contains(QLatin1String("CURRENT_TIMESTAMP")))
                             nowColumns.push_back(&col);
             }
             return nowColumns;
         }()) {
        // field is the JSON member name, e.g. occurredAt for the occurred_at column; the member
        // must hold a string, or get throws.
        const QDateTime value = parseIsoDateTime(QString::fromStdString(stored[column->field.toStdString()].get<std::string>()));
        EXPECT_GE(value.toSecsSinceEpoch(), before) << column->name.toStdString();
        EXPECT_LE(value.toSecsSinceEpoch(), after) << column->name.toStdString();
    }
}

TEST_P(RequiredValuesTest, InsertWithoutRequiredValuesNamesThemAllAndWritesNothing)
{
    const InsertCase &c = GetParam();
    // For users the expected tail is this line followed by bullets for name, role and pinHash,
    // each ending with a newline, in column order.
    QString expectedTail = QStringLiteral(" cannot be used for that because: \n");
    for (const QString &field : c.missing)
        expectedTail += QStringLiteral("• ") + field + QStringLiteral(": This value was required, but isn't present\n");
    try {
        c.insertNothing(*connection);
        // Reached only if no error was thrown; any exception other than InvalidDataError escapes
        // the catch and gtest reports it as a failure.
        FAIL() << "the insert was accepted";
    } catch (const InvalidDataError &error) {
        const QString message = QString::fromUtf8(error.what());
        // Only the start and the tail are pinned, so the text between them may vary.
        EXPECT_TRUE(message.endsWith(expectedTail)) << error.what();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Sorry, "))) << error.what();
    }
    // The failed insert must leave the table empty.
    EXPECT_EQ(connection->selectValue(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(c.table))).toInt(), 0);
}

// Names come from the table field, e.g.
// Companions/RequiredValuesTest.InsertOfRequiredValuesTakesTheDefaults/users.
INSTANTIATE_TEST_SUITE_P(Companions, RequiredValuesTest, ::testing::ValuesIn(kInserts),
                         [](const ::testing::TestParamInfo<InsertCase> &param) { return std::string(param.param.table); });

} // namespace
