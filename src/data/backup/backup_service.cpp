#include "data/backup/backup_service.h"

#include "core/appinfo/app_version.h"
#include "core/json/bounded_json.h"
#include "data/local/app_database.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/deliveries_table.h"
#include "data/local/tables/expenses_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/services_table.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/users_table.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvi::data {

namespace {

const char kFormat[] = "pallimora-backup";

[[noreturn]] void refuse(BackupError error)
{
    throw BackupException(error);
}

// One table of a backup: its key (its SQL name), how its rows are read out as row JSON
// and how rows are read back from JSON and stored as they are.
struct BackupTable
{
    const char *key;
    Json (*exportRows)(SqlConnection &connection);
    void (*restoreRows)(SqlConnection &connection, const std::vector<Json> &rows);
    const TableInfo &(*info)();
};

template<typename T>
Json exportRows(SqlConnection &connection)
{
    Json rows = Json::array();
    for (const typename T::Row &row : T::select(connection))
        rows.push_back(toJson(row));
    return rows;
}

template<typename T>
void restoreRows(SqlConnection &connection, const std::vector<Json> &rows)
{
    // Every value is bound by the insert; a reader error or a key taken twice stops the
    // restore, and the caller's transaction undoes it.
    for (const Json &object : rows)
        T::insert(connection, fromJson<typename T::Row>(object));
}

template<typename T>
constexpr BackupTable backupTable(const char *key)
{
    return {key, &exportRows<T>, &restoreRows<T>, &T::info};
}

// The order of the "tables" object and of the restore's inserts.
const std::array<BackupTable, 12> &backupTables()
{
    static const std::array<BackupTable, 12> tables{
        backupTable<UsersTable>("users"),
        backupTable<SettingsTable>("settings"),
        backupTable<CategoriesTable>("categories"),
        backupTable<ProductsTable>("products"),
        backupTable<StockMovementsTable>("stock_movements"),
        backupTable<SalesTable>("sales"),
        backupTable<SaleItemsTable>("sale_items"),
        backupTable<ExpensesTable>("expenses"),
        backupTable<CustomersTable>("customers"),
        backupTable<SalePaymentsTable>("sale_payments"),
        backupTable<ServicesTable>("services"),
        backupTable<DeliveriesTable>("deliveries"),
    };
    return tables;
}

const BackupTable *backupTableNamed(const std::string &key)
{
    for (const BackupTable &table : backupTables()) {
        if (key == table.key)
            return &table;
    }
    return nullptr;
}

// The restore empties the tables that refer to others first.
constexpr std::array<const char *, 12> kDeleteOrder{
    "sale_payments", "deliveries", "sale_items", "sales",    "customers", "services",
    "stock_movements", "expenses", "products",   "categories", "settings", "users",
};

// True when an integer of the row is past its column's bound: a file edited by hand or
// written by a damaged program, whose values the reports would count wrong.
bool holdsValuePastBound(const TableInfo &table, const Json &row)
{
    for (const ColumnInfo &column : table.columns) {
        if (column.bound <= 0)
            continue;
        const auto value = row.find(column.field.toStdString());
        if (value == row.end())
            continue;
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(column.bound))
            return true;
        if (value->is_number_integer() && !value->is_number_unsigned()
            && (value->get<std::int64_t>() > column.bound || value->get<std::int64_t>() < -column.bound))
            return true;
    }
    return false;
}

bool isActiveUser(const Json &row)
{
    const auto active = row.find("active");
    if (active == row.end() || !active->is_boolean() || !active->get<bool>())
        return false;
    const auto deletedAt = row.find("deletedAt");
    return deletedAt == row.end() || deletedAt->is_null();
}

} // namespace

BackupService::BackupService(AppDatabase &db, core::Clock clock)
    : m_db(db)
    , m_clock(std::move(clock))
{
}

const QStringList &BackupService::tableKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const BackupTable &table : backupTables())
            list.append(QLatin1String(table.key));
        return list;
    }();
    return keys;
}

QFuture<QString> BackupService::exportToJson()
{
    const QString appVersion = core::AppVersion::current();
    const QString exportedAt = formatDateTime(m_clock().toLocalTime(), QLatin1Char('T'));
    return m_db.run([appVersion, exportedAt](SqlConnection &connection) {
        Json tables = Json::object();
        {
            // One read transaction: a sale written between two of these reads would
            // otherwise be in some tables and missing from others.
            TransactionGuard snapshot(connection, TransactionGuard::Intent::Read);
            for (const BackupTable &table : backupTables())
                tables[table.key] = table.exportRows(connection);
            snapshot.commit();
        }
        Json backup = Json::object();
        backup["format"] = kFormat;
        backup["schemaVersion"] = schemaVersion;
        backup["appVersion"] = jsonFromText(appVersion);
        backup["exportedAt"] = jsonFromText(exportedAt);
        backup["tables"] = std::move(tables);
        return QString::fromStdString(backup.dump());
    });
}

BackupData BackupService::parseAndValidate(const QString &text)
{
    std::optional<Json> document = core::parseBoundedJson(text);
    if (!document || !document->is_object())
        refuse(BackupError::invalidFile);
    Json &value = *document;
    const auto format = value.find("format");
    if (format == value.end() || !format->is_string() || format->get_ref<const std::string &>() != kFormat)
        refuse(BackupError::invalidFile);
    const auto version = value.find("schemaVersion");
    if (version == value.end() || !version->is_number_integer())
        refuse(BackupError::invalidFile);
    const auto tables = value.find("tables");
    if (tables == value.end() || !tables->is_object())
        refuse(BackupError::invalidFile);
    // A negative version reads as a huge unsigned one in the other accessor: test the sign.
    if (version->is_number_unsigned() ? version->get<std::uint64_t>() > std::uint64_t(schemaVersion)
                                      : version->get<std::int64_t>() > schemaVersion)
        refuse(BackupError::tooNewVersion);

    BackupData data;
    for (auto &[key, list] : tables->items()) {
        // A table of the backup that is not a list, or holds something else than rows,
        // makes a damaged file: restoring what is left of it would empty that table of
        // the shop while reporting success.
        const BackupTable *table = backupTableNamed(key);
        const bool backedUp = table != nullptr;
        if (!list.is_array()) {
            if (backedUp)
                refuse(BackupError::invalidFile);
            continue;
        }
        std::vector<Json> rows;
        rows.reserve(list.size());
        // Moved, not copied: a large backup is held in memory once.
        for (Json &element : list) {
            if (element.is_object()) {
                if (table && holdsValuePastBound(table->info(), element))
                    refuse(BackupError::valueOutOfRange);
                rows.push_back(std::move(element));
            } else if (backedUp) {
                refuse(BackupError::invalidFile);
        }
        }
        data.tables[QString::fromStdString(key)] = std::move(rows);
    }
    for (const QString &key : tableKeys()) {
        if (data.tables.find(key) == data.tables.end())
            data.missingTables.append(key);
    }

    bool hasActiveUser = false;
    if (const auto users = data.tables.find(QStringLiteral("users")); users != data.tables.end()) {
        for (const Json &row : users->second)
            hasActiveUser = hasActiveUser || isActiveUser(row);
    }
    if (!hasActiveUser)
        refuse(BackupError::noActiveUser);
    return data;
}

QFuture<void> BackupService::importFromJson(const QString &text)
{
    return m_db.run([text](SqlConnection &connection) {
        const BackupData data = parseAndValidate(text);
        TransactionGuard guard(connection);
        for (const char *table : kDeleteOrder)
            connection.execute(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(table)));
        for (const BackupTable &table : backupTables()) {
            const auto rows = data.tables.find(QLatin1String(table.key));
            if (rows != data.tables.end())
                table.restoreRows(connection, rows->second);
        }
        guard.commit();
    });
}

} // namespace korvi::data
