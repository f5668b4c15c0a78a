#pragma once

// Shops as earlier versions of the program left them, made from today's tables with the
// history of the schema written out here by hand: apart from the upgrade steps, so that
// it can check them.

#include "data/local/sql/sql_connection.h"
#include "data/local/tables/shop_schema.h"

#include <QSet>
#include <QString>
#include <utility>

namespace korvi::test {

// The version that created each table after version 1.
inline constexpr std::pair<int, const char *> kShopTablesCreated[] = {
    {2, "categories"},  {2, "products"},       {2, "stock_movements"}, {3, "sales"},     {3, "sale_items"},
    {4, "expenses"},    {5, "sync_state"},     {6, "cash_sessions"},   {6, "cash_movements"},
    {13, "customers"},  {13, "sale_payments"}, {14, "photo_uploads"},  {16, "parked_carts"},
    {20, "services"},   {22, "deliveries"},
};

struct ShopColumnAdded
{
    int version;
    const char *table;
    const char *column;
};

// The version that added each column to a table that existed before it.
inline constexpr ShopColumnAdded kShopColumnsAdded[] = {
    {6, "sales", "session_id"},
    {6, "expenses", "paid_from_cash"},
    {6, "expenses", "session_id"},
    {7, "categories", "icon"},
    {10, "sales", "payment_split"},
    {10, "sales", "customer_name"},
    {11, "cash_sessions", "close_sales_card"},
    {12, "products", "attributes"},
    {13, "sales", "customer_id"},
    {15, "sales", "cash_received"},
    {17, "settings", "tax_rate_bp"},
    {18, "products", "stock_qty_milli"},
    {18, "sale_items", "qty_milli"},
    {18, "stock_movements", "qty_milli"},
    {19, "settings", "loyalty_tiers"},
    {19, "sales", "loyalty_percent_bp"},
    {20, "settings", "shop_address"},
    {20, "settings", "shop_nif"},
    {20, "settings", "shop_stat"},
    {20, "customers", "address"},
    {20, "customers", "nif"},
    {20, "sales", "kind"},
    {21, "sale_items", "line_discount"},
    {22, "settings", "invoice_header"},
    {22, "settings", "invoice_logo_base64"},
    {22, "sales", "due_date"},
    {22, "sales", "next_payment_reminder_at"},
    {22, "sales", "invoice_remarks"},
    {23, "expenses", "is_fixed_monthly"},
    {24, "sales", "additional_fees"},
    {25, "sales", "cancellation_reason"},
};

// Gives the file the tables of a shop of `version` as that version left them: today's
// tables without those created later, each without the columns added later. Writes no
// row, no version and no mark.
inline void makeShopTablesOfVersion(data::SqlConnection &connection, int version)
{
    data::createShopTables(connection);
    QSet<QString> dropped;
    for (const auto &[created, table] : kShopTablesCreated) {
        if (created > version) {
            connection.executeScript(QStringLiteral("DROP TABLE \"%1\";").arg(QLatin1String(table)));
            dropped.insert(QLatin1String(table));
        }
    }
    for (const ShopColumnAdded &added : kShopColumnsAdded) {
        if (added.version > version && !dropped.contains(QLatin1String(added.table)))
            connection.executeScript(QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\";")
                                         .arg(QLatin1String(added.table), QLatin1String(added.column)));
    }
}

// The shop file at `path` as `version` of the program left it, a first user and the
// shop's settings in it: its tables, its version and no mark, in rollback-journal mode.
inline void makeEarlierShopFile(const QString &path, int version)
{
    auto connection = data::SqlConnection::open(path);
    makeShopTablesOfVersion(*connection, version);
    connection->executeScript(
        QStringLiteral("INSERT INTO users (id, name, role, pin_hash) VALUES ('u1', 'Patron', 'admin', 'h');"
                       "INSERT INTO settings (id, shop_name) VALUES ('s1', 'Épicerie Rova');"));
    connection->setUserVersion(version);
}

} // namespace korvi::test
