#include "data/local/tables/shop_schema.h"

#include "data/local/tables/cash_movements_table.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/deliveries_table.h"
#include "data/local/tables/expenses_table.h"
#include "data/local/tables/parked_carts_table.h"
#include "data/local/tables/photo_uploads_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/services_table.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/shop_migrations.h"
#include "data/local/tables/shop_row_tracking.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/sync_state_table.h"
#include "data/local/tables/users_table.h"
#include "data/local/sql/sql_connection.h"

#include <functional>
#include <vector>

namespace korvi::data {

namespace {

// One change of an upgrade step, with what it gives the file: a table (with the columns
// it has today), a column of a table, or, for a back-fill, rows only.
struct Change
{
    std::function<void(SqlConnection &, const QDateTime &now)> apply;
    const TableInfo *table = nullptr; // the table created, or given a column
    QString column;                   // the column added; empty when the table is created
};

template<typename T>
Change create()
{
    return {[](SqlConnection &connection, const QDateTime &) { createTable(connection, T::info()); }, &T::info(), {}};
}

template<typename T>
Change add(const char16_t *column)
{
    return {[column](SqlConnection &connection, const QDateTime &) {
                addColumnIfMissing(connection, T::info(), QString::fromUtf16(column));
            },
            &T::info(), QString::fromUtf16(column)};
}

Change backfill(std::function<void(SqlConnection &, const QDateTime &now)> apply)
{
    return {std::move(apply), nullptr, {}};
}

struct Step
{
    int number; // runs when the old version is below it
    std::vector<Change> changes;
};

// The upgrade steps in the order in which they run: 25 comes before 24, so a file at
// version 23 gets cancellation_reason before additional_fees.
const std::vector<Step> &upgradeSteps()
{
    static const std::vector<Step> steps = {
        {2, {create<CategoriesTable>(), create<ProductsTable>(), create<StockMovementsTable>()}},
        {3, {create<SalesTable>(), create<SaleItemsTable>()}},
        {4, {create<ExpensesTable>()}},
        {5, {create<SyncStateTable>()}},
        {6,
         {create<CashSessionsTable>(), create<CashMovementsTable>(), add<SalesTable>(u"session_id"),
          add<ExpensesTable>(u"paid_from_cash"), add<ExpensesTable>(u"session_id")}},
        {7,
         {add<CategoriesTable>(u"icon"),
          backfill([](SqlConnection &connection, const QDateTime &now) { applyF1CategoryBackfill(connection, now); })}},
        {10, {add<SalesTable>(u"payment_split"), add<SalesTable>(u"customer_name")}},
        {11, {add<CashSessionsTable>(u"close_sales_card")}},
        {12, {add<ProductsTable>(u"attributes")}},
        {13, {create<CustomersTable>(), create<SalePaymentsTable>(), add<SalesTable>(u"customer_id")}},
        {14, {create<PhotoUploadsTable>()}},
        {15, {add<SalesTable>(u"cash_received")}},
        {16, {create<ParkedCartsTable>()}},
        {17, {add<SettingsTable>(u"tax_rate_bp")}},
        {18,
         {add<ProductsTable>(u"stock_qty_milli"), add<SaleItemsTable>(u"qty_milli"),
          add<StockMovementsTable>(u"qty_milli"),
          backfill([](SqlConnection &connection, const QDateTime &) { applyQuantityMilliBackfill(connection); })}},
        {19, {add<SettingsTable>(u"loyalty_tiers"), add<SalesTable>(u"loyalty_percent_bp")}},
        {20,
         {create<ServicesTable>(), add<SettingsTable>(u"shop_address"), add<SettingsTable>(u"shop_nif"),
          add<SettingsTable>(u"shop_stat"), add<CustomersTable>(u"address"), add<CustomersTable>(u"nif"),
          add<SalesTable>(u"kind")}},
        {21, {add<SaleItemsTable>(u"line_discount")}},
        {22,
         {add<SettingsTable>(u"invoice_header"), add<SettingsTable>(u"invoice_logo_base64"),
          add<SalesTable>(u"due_date"), add<SalesTable>(u"next_payment_reminder_at"),
          add<SalesTable>(u"invoice_remarks"), create<DeliveriesTable>()}},
        {23, {add<ExpensesTable>(u"is_fixed_monthly")}},
        {25, {add<SalesTable>(u"cancellation_reason")}},
        {24, {add<SalesTable>(u"additional_fees")}},
    };
    return steps;
}

// Whether a file without a mark (the database worker tells marked files apart) is a
// shop of a version that wrote none: when it has a version and every table, with every
// column, that a shop of that version has. A file of another program's may share a few
// table names, and a version besides, but not a shop's every column. A file without a
// version is no shop at all, as the first version already wrote one.
bool isShopFile(const DatabaseFileContents &contents)
{
    if (contents.userVersion < 1)
        return false;
    const QHash<QString, QSet<QString>> wanted = shopTablesOfVersion(contents.userVersion);
    for (auto table = wanted.cbegin(); table != wanted.cend(); ++table) {
        const auto found = contents.tables.constFind(table.key());
        if (found == contents.tables.cend() || !found->contains(table.value()))
            return false;
    }
    return true;
}

} // namespace

const QList<const TableInfo *> &allSchemaEntities()
{
    static const QList<const TableInfo *> tables = {
        &UsersTable::info(),        &SettingsTable::info(),      &CategoriesTable::info(),
        &ProductsTable::info(),     &StockMovementsTable::info(), &SalesTable::info(),
        &SaleItemsTable::info(),    &CustomersTable::info(),     &ServicesTable::info(),
        &SalePaymentsTable::info(), &DeliveriesTable::info(),    &ExpensesTable::info(),
        &CashSessionsTable::info(), &CashMovementsTable::info(), &SyncStateTable::info(),
        &PhotoUploadsTable::info(), &ParkedCartsTable::info(),
    };
    return tables;
}

void createShopTables(SqlConnection &connection)
{
    for (const TableInfo *table : allSchemaEntities())
        createTable(connection, *table);
}

const QStringList &shopIndexColumns()
{
    static const QStringList columns = {
        QStringLiteral("sales(sold_at)"),
        QStringLiteral("sales(receipt_number)"),
        QStringLiteral("sales(customer_id)"),
        QStringLiteral("sales(session_id)"),
        QStringLiteral("sale_items(sale_id)"),
        QStringLiteral("sale_items(product_id)"),
        QStringLiteral("sale_payments(sale_id)"),
        QStringLiteral("sale_payments(paid_at)"),
        QStringLiteral("stock_movements(product_id)"),
        QStringLiteral("stock_movements(occurred_at)"),
        QStringLiteral("expenses(spent_at)"),
        QStringLiteral("expenses(session_id)"),
        QStringLiteral("expenses(is_fixed_monthly)"),
        QStringLiteral("cash_movements(session_id)"),
        QStringLiteral("cash_sessions(status)"),
        QStringLiteral("deliveries(scheduled_at)"),
        QStringLiteral("products(barcode)"),
    };
    return columns;
}

void createShopIndexes(SqlConnection &connection)
{
    QString script;
    for (const QString &entry : shopIndexColumns()) {
        const qsizetype open = entry.indexOf(QLatin1Char('('));
        const QString table = entry.left(open);
        const QString column = entry.mid(open + 1, entry.size() - open - 2);
        script += QStringLiteral("CREATE INDEX IF NOT EXISTS \"idx_%1_%2\" ON \"%1\" (\"%2\");\n").arg(table, column);
    }
    connection.executeScript(script);
}

void upgradeShopTables(SqlConnection &connection, int fromVersion, const QDateTime &now)
{
    for (const Step &step : upgradeSteps()) {
        if (fromVersion >= step.number)
            continue;
        for (const Change &change : step.changes)
            change.apply(connection, now);
    }
}

QHash<QString, QSet<QString>> shopTablesOfVersion(int version)
{
    // Today's tables and columns, less what the steps above `version` add: each step
    // creates its tables with the columns they have today, and a later step adds the
    // columns a table has gained since.
    QHash<QString, QSet<QString>> tables;
    for (const TableInfo *table : allSchemaEntities()) {
        QSet<QString> &columns = tables[table->name];
        for (const ColumnInfo &column : table->columns)
            columns.insert(column.name);
    }
    for (const Step &step : upgradeSteps()) {
        if (version >= step.number)
            continue;
        for (const Change &change : step.changes) {
            if (!change.table)
                continue;
            if (change.column.isEmpty())
                tables.remove(change.table->name);
            else if (tables.contains(change.table->name))
                tables[change.table->name].remove(change.column);
        }
    }
    return tables;
}

SchemaDefinition shopSchema()
{
    SchemaDefinition schema;
    schema.version = schemaVersion;
    schema.applicationId = shopFileMark;
    schema.create = [](SqlConnection &connection) { createShopTables(connection); };
    schema.upgrade = [](SqlConnection &connection, int fromVersion) {
        upgradeShopTables(connection, fromVersion, QDateTime::currentDateTime());
    };
    schema.finish = [](SqlConnection &connection) {
        createShopIndexes(connection);
        trackShopRowChanges(connection);
    };
    schema.recognises = &isShopFile;
    return schema;
}

} // namespace korvi::data
