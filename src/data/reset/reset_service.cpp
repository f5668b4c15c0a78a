#include "data/reset/reset_service.h"

#include "data/local/app_database.h"
#include "data/local/tables/cash_movements_table.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/expenses_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/stock_movements_table.h"

namespace korvi::data {

namespace {

// The three values of a deletion, made once per reset from its time stamp.
struct SoftDelete
{
    QDateTime at;

    template<typename Companion>
    Companion companion() const
    {
        Companion values;
        values.deletedAt = at;
        return values;
    }
};

// Every row of the table, already deleted or not, takes the deletion.
template<typename T>
void wipe(SqlConnection &connection, const SoftDelete &deletion)
{
    T::update(connection, deletion.companion<typename T::Companion>(), QString(), {}, deletion.at);
}

// A reset leaves no expense in any month: a deleted fixed monthly expense would
// still count in the months before its deletion, so it also stops being monthly.
void wipeExpenses(SqlConnection &connection, const SoftDelete &deletion)
{
    ExpensesCompanion values = deletion.companion<ExpensesCompanion>();
    values.isFixedMonthly = false;
    ExpensesTable::update(connection, values, QString(), {}, deletion.at);
}

void emptyStock(SqlConnection &connection, const QDateTime &at)
{
    ProductsCompanion values;
    values.stockQty = qint64(0);
    values.stockQtyMilli = qint64(0);
    ProductsTable::update(connection, values, QStringLiteral("\"deleted_at\" IS NULL"), {}, at);
}

} // namespace

ResetService::ResetService(AppDatabase &db, core::Clock clock)
    : m_db(db)
    , m_clock(std::move(clock))
{
}

QFuture<void> ResetService::resetData(bool deleteProducts)
{
    const SoftDelete deletion{m_clock().toLocalTime()};
    return m_db.transaction([deletion, deleteProducts](SqlConnection &connection) {
        wipe<SalePaymentsTable>(connection, deletion);
        wipe<SaleItemsTable>(connection, deletion);
        wipe<SalesTable>(connection, deletion);
        wipe<CustomersTable>(connection, deletion);
        wipe<StockMovementsTable>(connection, deletion);
        wipeExpenses(connection, deletion);
        wipe<CashMovementsTable>(connection, deletion);
        wipe<CashSessionsTable>(connection, deletion);
        if (deleteProducts)
            wipe<ProductsTable>(connection, deletion);
        else
            emptyStock(connection, deletion.at);
    });
}

} // namespace korvi::data
