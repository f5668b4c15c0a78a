#include "data/local/rows/row_engine.h"
#include "data/local/rows/table_info.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvi::data;

namespace {

// Stores the current time as integer seconds since the epoch, the form every time column in these
// statements uses.
#define NOW_DEFAULT "DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"
// The five leading columns of each synced table; the trailing ", " lets the table's own columns
// follow directly.
#define SYNCED                                                                                                   \
    "\"id\" TEXT NOT NULL, \"created_at\" INTEGER NOT NULL " NOW_DEFAULT ", \"updated_at\" INTEGER NOT NULL "   \
    NOW_DEFAULT ", \"is_synced\" INTEGER NOT NULL DEFAULT 0 CHECK (\"is_synced\" IN (0, 1)), \"deleted_at\" "  \
    "INTEGER NULL, "
// Closes the column list with a key on id; its leading ", " means the last column needs no comma
// of its own.
#define KEY_ID ", PRIMARY KEY (\"id\"));"

struct StatementCase
{
    const char *table;
    const char *statement;
};

// sync_state, photo_uploads and parked_carts have no SYNCED prefix and name their own key; in
// sale_payments and cash_movements NOW_DEFAULT is placed directly before KEY_ID because the time
// column is last.
const StatementCase kStatements[] = {
    {"users",
     "CREATE TABLE IF NOT EXISTS \"users\" (" SYNCED "\"name\" TEXT NOT NULL, \"role\" TEXT NOT NULL, \"pin_hash\" "
     "TEXT NOT NULL, \"phone\" TEXT NULL, \"active\" INTEGER NOT NULL DEFAULT 1 CHECK (\"active\" IN (0, 1))" KEY_ID},
    {"settings",
     "CREATE TABLE IF NOT EXISTS \"settings\" (" SYNCED "\"shop_name\" TEXT NOT NULL, \"shop_phone\" TEXT NULL, "
     "\"mm_mvola\" TEXT NULL, \"mm_orange\" TEXT NULL, \"mm_airtel\" TEXT NULL, \"receipt_footer\" TEXT NULL, "
     "\"default_low_stock_threshold\" INTEGER NOT NULL DEFAULT 5, \"tax_rate_bp\" INTEGER NULL, \"loyalty_tiers\" "
     "TEXT NULL, \"shop_address\" TEXT NULL, \"shop_nif\" TEXT NULL, \"shop_stat\" TEXT NULL, \"invoice_header\" "
     "TEXT NULL, \"invoice_logo_base64\" TEXT NULL" KEY_ID},
    {"categories",
     "CREATE TABLE IF NOT EXISTS \"categories\" (" SYNCED "\"name\" TEXT NOT NULL, \"icon\" TEXT NULL" KEY_ID},
    {"products",
     "CREATE TABLE IF NOT EXISTS \"products\" (" SYNCED "\"name\" TEXT NOT NULL, \"category_id\" TEXT NULL, "
     "\"purchase_price\" INTEGER NOT NULL DEFAULT 0, \"sale_price\" INTEGER NOT NULL DEFAULT 0, \"stock_qty\" "
     "INTEGER NOT NULL DEFAULT 0, \"stock_qty_milli\" INTEGER NULL, \"low_stock_threshold\" INTEGER NOT NULL "
     "DEFAULT 5, \"barcode\" TEXT NULL, \"photo_path\" TEXT NULL, \"active\" INTEGER NOT NULL DEFAULT 1 CHECK "
     "(\"active\" IN (0, 1)), \"attributes\" TEXT NULL" KEY_ID},
    {"stock_movements",
     "CREATE TABLE IF NOT EXISTS \"stock_movements\" (" SYNCED "\"product_id\" TEXT NOT NULL, \"type\" TEXT NOT "
     "NULL, \"qty\" INTEGER NOT NULL, \"qty_milli\" INTEGER NULL, \"unit_cost\" INTEGER NULL, \"supplier\" TEXT "
     "NULL, \"reason\" TEXT NULL, \"occurred_at\" INTEGER NOT NULL " NOW_DEFAULT ", \"created_by\" TEXT NOT "
     "NULL" KEY_ID},
    {"sales",
     "CREATE TABLE IF NOT EXISTS \"sales\" (" SYNCED "\"receipt_number\" INTEGER NOT NULL, \"subtotal\" INTEGER "
     "NOT NULL DEFAULT 0, \"discount\" INTEGER NOT NULL DEFAULT 0, \"total\" INTEGER NOT NULL DEFAULT 0, "
     "\"payment_method\" TEXT NOT NULL, \"payment_reference\" TEXT NULL, \"payment_split\" TEXT NULL, "
     "\"customer_name\" TEXT NULL, \"cashier_id\" TEXT NOT NULL, \"status\" TEXT NOT NULL DEFAULT 'completed', "
     "\"sold_at\" INTEGER NOT NULL " NOW_DEFAULT ", \"session_id\" TEXT NULL, \"customer_id\" TEXT NULL, "
     "\"cash_received\" INTEGER NULL, \"loyalty_percent_bp\" INTEGER NULL, \"kind\" TEXT NOT NULL DEFAULT "
     "'product', \"due_date\" INTEGER NULL, \"next_payment_reminder_at\" INTEGER NULL, \"invoice_remarks\" TEXT "
     "NULL, \"additional_fees\" TEXT NULL, \"cancellation_reason\" TEXT NULL" KEY_ID},
    {"sale_items",
     "CREATE TABLE IF NOT EXISTS \"sale_items\" (" SYNCED "\"sale_id\" TEXT NOT NULL, \"product_id\" TEXT NOT "
     "NULL, \"product_name\" TEXT NOT NULL, \"unit_price\" INTEGER NOT NULL, \"purchase_price\" INTEGER NOT NULL "
     "DEFAULT 0, \"qty\" INTEGER NOT NULL, \"qty_milli\" INTEGER NULL, \"line_total\" INTEGER NOT NULL, "
     "\"line_discount\" INTEGER NULL" KEY_ID},
    {"customers",
     "CREATE TABLE IF NOT EXISTS \"customers\" (" SYNCED "\"name\" TEXT NOT NULL, \"phone\" TEXT NULL, "
     "\"address\" TEXT NULL, \"nif\" TEXT NULL" KEY_ID},
    {"services",
     "CREATE TABLE IF NOT EXISTS \"services\" (" SYNCED "\"name\" TEXT NOT NULL, \"default_price\" INTEGER NULL, "
     "\"active\" INTEGER NOT NULL DEFAULT 1 CHECK (\"active\" IN (0, 1))" KEY_ID},
    {"sale_payments",
     "CREATE TABLE IF NOT EXISTS \"sale_payments\" (" SYNCED "\"sale_id\" TEXT NOT NULL, \"amount\" INTEGER NOT "
     "NULL, \"method\" TEXT NOT NULL, \"reference\" TEXT NULL, \"cashier_id\" TEXT NOT NULL, \"session_id\" TEXT "
     "NULL, \"paid_at\" INTEGER NOT NULL " NOW_DEFAULT KEY_ID},
    {"deliveries",
     "CREATE TABLE IF NOT EXISTS \"deliveries\" (" SYNCED "\"customer_id\" TEXT NOT NULL, \"sale_id\" TEXT NULL, "
     "\"scheduled_at\" INTEGER NOT NULL, \"status\" TEXT NOT NULL DEFAULT 'planned', \"details\" TEXT NULL, "
     "\"tracking_note\" TEXT NULL, \"completed_at\" INTEGER NULL" KEY_ID},
    {"expenses",
     "CREATE TABLE IF NOT EXISTS \"expenses\" (" SYNCED "\"category\" TEXT NOT NULL, \"amount\" INTEGER NOT NULL, "
     "\"description\" TEXT NULL, \"spent_at\" INTEGER NOT NULL " NOW_DEFAULT ", \"created_by\" TEXT NOT NULL, "
     "\"paid_from_cash\" INTEGER NOT NULL DEFAULT 1 CHECK (\"paid_from_cash\" IN (0, 1)), \"session_id\" TEXT "
     "NULL, \"is_fixed_monthly\" INTEGER NOT NULL DEFAULT 0 CHECK (\"is_fixed_monthly\" IN (0, 1))" KEY_ID},
    {"cash_sessions",
     "CREATE TABLE IF NOT EXISTS \"cash_sessions\" (" SYNCED "\"opening_float\" INTEGER NOT NULL DEFAULT 0, "
     "\"opened_by\" TEXT NOT NULL, \"cashier_name\" TEXT NOT NULL, \"opened_at\" INTEGER NOT NULL " NOW_DEFAULT
     ", \"status\" TEXT NOT NULL DEFAULT 'open', \"closed_at\" INTEGER NULL, \"counted_amount\" INTEGER NULL, "
     "\"close_sales_cash\" INTEGER NULL, \"close_sales_mobile\" INTEGER NULL, \"close_sales_card\" INTEGER NULL, "
     "\"close_sales_count\" INTEGER NULL, \"close_cash_expenses\" INTEGER NULL, \"close_cash_in\" INTEGER NULL, "
     "\"close_cash_out\" INTEGER NULL, \"close_theoretical\" INTEGER NULL, \"close_variance\" INTEGER NULL" KEY_ID},
    {"cash_movements",
     "CREATE TABLE IF NOT EXISTS \"cash_movements\" (" SYNCED "\"session_id\" TEXT NOT NULL, \"type\" TEXT NOT "
     "NULL, \"amount\" INTEGER NOT NULL, \"reason\" TEXT NULL, \"created_by\" TEXT NOT NULL, \"occurred_at\" "
     "INTEGER NOT NULL " NOW_DEFAULT KEY_ID},
    {"sync_state",
     "CREATE TABLE IF NOT EXISTS \"sync_state\" (\"entity\" TEXT NOT NULL, \"cursor\" TEXT NULL, PRIMARY KEY "
     "(\"entity\"));"},
    {"photo_uploads",
     "CREATE TABLE IF NOT EXISTS \"photo_uploads\" (\"name\" TEXT NOT NULL, \"uploaded_at\" INTEGER NOT NULL "
     NOW_DEFAULT ", PRIMARY KEY (\"name\"));"},
    {"parked_carts",
     "CREATE TABLE IF NOT EXISTS \"parked_carts\" (\"number\" INTEGER NOT NULL, \"note\" TEXT NULL, \"cart\" TEXT "
     "NOT NULL, \"parked_at\" INTEGER NOT NULL " NOW_DEFAULT ", PRIMARY KEY (\"number\"));"},
};

class CreateStatementTest : public ::testing::TestWithParam<StatementCase>
{
};

// Looks up the definition by table name; ASSERT stops the test if none matches, before the null
// pointer is used.
TEST_P(CreateStatementTest, MatchesTheTableDefinition)
{
    const StatementCase &c = GetParam();
    const TableInfo *found = nullptr;
    for (const TableInfo *table : allSchemaEntities()) {
        if (table->name == QLatin1String(c.table))
            found = table;
    }
    ASSERT_NE(found, nullptr) << c.table;
    // Compared as std::string so a failure prints both statements in full.
    EXPECT_EQ(engine::createStatement(*found).toStdString(), std::string(c.statement));
}

INSTANTIATE_TEST_SUITE_P(Tables, CreateStatementTest, ::testing::ValuesIn(kStatements),
                         [](const ::testing::TestParamInfo<StatementCase> &param) {
                             return std::string(param.param.table);
                         });

TEST(ShopSchemaTest, NewFileHasTheSeventeenTablesInOrderAndNoRow)
{
    QTemporaryDir dir;
    auto connection = SqlConnection::open(dir.filePath(QStringLiteral("new.sqlite")));
    const SchemaDefinition schema = shopSchema();
    // The test expects the schema version to be 25.
    EXPECT_EQ(schema.version, 25);
    schema.create(*connection);

    QStringList created;
    // Ordering by rowid lists the tables in the order they were created.
    for (const SqlRow &row : connection->select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                               "ORDER BY rowid")))
        created.append(row.at(0).toString());
    EXPECT_EQ(created, QStringList({"users", "settings", "categories", "products", "stock_movements", "sales",
                                    "sale_items", "customers", "services", "sale_payments", "deliveries", "expenses",
                                    "cash_sessions", "cash_movements", "sync_state", "photo_uploads",
                                    "parked_carts"}));
    // SQLite stores NULL sql for the indexes it creates itself for PRIMARY KEY, so this counts
    // only views, triggers and explicitly created indexes.
    EXPECT_EQ(connection->selectValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('view', "
                                                     "'trigger') OR (type = 'index' AND sql IS NOT NULL)"))
                  .toInt(),
              0);
    for (const QString &table : created)
        EXPECT_EQ(connection->selectValue(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt(), 0) << table.toStdString();
}

TEST(ShopSchemaTest, TableInfoOfANewFileShowsTypesNullabilityDefaultsAndKey)
{
    QTemporaryDir dir;
    auto connection = SqlConnection::open(dir.filePath(QStringLiteral("new.sqlite")));
    shopSchema().create(*connection);

    QStringList described;
    // The default column is read as dflt_value; a missing default prints as "-", and pk gives the
    // column's position in the key, 0 when it is not part of it.
    for (const SqlRow &row : connection->select(
             QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('parked_carts')")))
        described.append(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                                  row.at(3).isValid() ? row.at(3).toString() : QStringLiteral("-"), row.at(4).toString()));
    // Each entry reads name, type, notnull, default, pk; the parked_at default is expected as the
    // bare expression, without the DEFAULT keyword or the outer parentheses.
    EXPECT_EQ(described, QStringList({"number INTEGER 1 - 1", "note TEXT 0 - 0", "cart TEXT 1 - 0",
                                      "parked_at INTEGER 1 CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER) 0"}));

    QStringList saleColumns;
    for (const SqlRow &row : connection->select(QStringLiteral("SELECT name FROM pragma_table_info('sales')")))
        saleColumns.append(row.at(0).toString());
    // 26 columns: the 5 shared SYNCED columns plus the 21 of sales itself, whose last two are
    // checked next.
    EXPECT_EQ(saleColumns.size(), 26);
    EXPECT_EQ(saleColumns.mid(24), QStringList({"additional_fees", "cancellation_reason"}));
    // A text default is reported with its single quotes.
    EXPECT_EQ(connection->selectValue(QStringLiteral("SELECT dflt_value FROM pragma_table_info('sales') WHERE name = 'kind'"))
                  .toString(),
              QStringLiteral("'product'"));
}

} // namespace
