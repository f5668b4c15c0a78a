#include "data/sync/sync_entity.h"

#include "data/local/rows/invalid_data_error.h"
#include "data/local/tables/cash_movements_table.h"
#include "data/local/tables/cash_sessions_table.h"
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
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/users_table.h"
#include "data/sync/cloud_row_mapping.h"

#include <stdexcept>

namespace korvi::data {

namespace {

// The values SQLite would hold for a row: two rows that give the same list are stored
// alike (date-times to the second, whatever zone their text carried).
QVariantList storedValues(const TableInfo &table, const void *row)
{
    QVariantList values;
    values.reserve(qsizetype(table.columns.size()));
    for (const ColumnInfo &column : table.columns)
        values.append(cellToSql(column.fromRow(row)));
    return values;
}

// The instants of a row as the local table gives them back: local time, whole seconds
// (a cloud row carries them in UTC, with milliseconds).
Json localInstants(Json row)
{
    for (const QString &key : cloudInstantKeys()) {
        const auto found = row.find(key.toStdString());
        if (found == row.end() || !found->is_string())
            continue;
        const QDateTime at = parseIsoDateTime(QString::fromStdString(found->get<std::string>()));
        if (at.isValid())
            *found = isoDateTimeText(QDateTime::fromSecsSinceEpoch(at.toSecsSinceEpoch()).toLocalTime()).toStdString();
    }
    return row;
}

template<class T>
struct EntityOps
{
    using Row = typename T::Row;

    static std::optional<Row> find(SqlConnection &connection, const QString &id)
    {
        return T::selectSingleOrNull(connection, QStringLiteral("\"id\" = ?"), {id});
    }

    // Insert or update of every column: an upsert of the row engine leaves the columns
    // that are null in the new row as they were, which would keep, say, a deletion or a
    // cleared phone number that the cloud row no longer has.
    static void replace(SqlConnection &connection, const Row &row)
    {
        const TableInfo &table = T::info();
        ColumnValues values(&table);
        for (size_t i = 0; i < table.columns.size(); ++i)
            values.append(int(i), table.columns[i].fromRow(&row));
        // A row from another device or the backend may hold any 64-bit value: one past
        // what the program can count is refused like any other invalid row.
        const QList<IntegrityProblem> problems
            = engine::validateIntegrity(table, values, true) + engine::validateBounds(table, values);
        if (!problems.isEmpty())
            throw InvalidDataError(engine::integrityMessage(toString(row), problems));
        engine::insert(connection, table, values, engine::InsertMode::Upsert);
    }

    static SyncEntity entity()
    {
        SyncEntity entity;
        entity.name = T::actualTableName();
        entity.pending = [](SqlConnection &connection) {
            QList<Json> rows;
            for (const Row &row : T::select(connection, QStringLiteral("\"is_synced\" = 0"), {}, QStringLiteral("rowid")))
                rows.append(toJson(row));
            return rows;
        };
        entity.findById = [](SqlConnection &connection, const QString &id) -> std::optional<Json> {
            if (std::optional<Row> row = find(connection, id))
                return toJson(*row);
            return std::nullopt;
        };
        entity.upsertLocal = [](SqlConnection &connection, const CloudRow &cloud) {
            const Row row = fromJson<Row>(fromCloudMap(cloud));
            const std::optional<Row> stored = find(connection, row.id);
            if (stored && storedValues(T::info(), &*stored) == storedValues(T::info(), &row))
                return false;
            replace(connection, row);
            return true;
        };
        entity.markSynced = [](SqlConnection &connection, const Json &sent) {
            const std::optional<Row> stored = find(connection, rowId(sent));
            if (!stored || toJson(*stored) != sent)
                return false;
            connection.execute(QStringLiteral("UPDATE \"%1\" SET \"is_synced\" = 1 WHERE \"id\" = ?").arg(T::actualTableName()),
                               {stored->id});
            return true;
        };
        entity.markUnsynced = [](SqlConnection &connection, const QString &id) {
            connection.execute(QStringLiteral("UPDATE \"%1\" SET \"is_synced\" = 0 WHERE \"id\" = ?").arg(T::actualTableName()),
                               {id});
        };
        entity.writeLocal = [](SqlConnection &connection, const Json &json) { replace(connection, fromJson<Row>(json)); };
        entity.normalize = [](const Json &json) { return localInstants(toJson(fromJson<Row>(json))); };
        const QString table = T::actualTableName();
        entity.keepsBase = table != QLatin1String("stock_movements") && table != QLatin1String("sale_items")
                           && table != QLatin1String("sale_payments") && table != QLatin1String("cash_movements");
        return entity;
    }
};

} // namespace

const std::vector<SyncEntity> &syncEntities()
{
    static const std::vector<SyncEntity> entities{
        EntityOps<UsersTable>::entity(),         EntityOps<SettingsTable>::entity(),
        EntityOps<CategoriesTable>::entity(),    EntityOps<ProductsTable>::entity(),
        EntityOps<StockMovementsTable>::entity(), EntityOps<SalesTable>::entity(),
        EntityOps<SaleItemsTable>::entity(),     EntityOps<CustomersTable>::entity(),
        EntityOps<ServicesTable>::entity(),      EntityOps<SalePaymentsTable>::entity(),
        EntityOps<DeliveriesTable>::entity(),    EntityOps<ExpensesTable>::entity(),
        EntityOps<CashSessionsTable>::entity(),  EntityOps<CashMovementsTable>::entity(),
    };
    return entities;
}

const SyncEntity &syncEntity(const QString &name)
{
    for (const SyncEntity &entity : syncEntities()) {
        if (entity.name == name)
            return entity;
    }
    throw std::invalid_argument("not a synchronised table: " + name.toStdString());
}

} // namespace korvi::data
