/*
 * Builds the shared state of the backup tests. seedShop fills every table of a shop database, and
 * BackupFixture runs it once at construction. Its BackupService always exports at exportMoment, so
 * exports are repeatable. fullState writes the whole database as text for before and after
 * comparisons. The export helpers return the backup as text or as parsed JSON, and all database
 * work is awaited on the database's own worker.
 */
#include "backup_fixture.h"

#include "support/sample_rows.h"

#include "data/local/sql/sql_connection.h"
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
#include "data/local/tables/shop_schema.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/sync_state_table.h"
#include "data/local/tables/users_table.h"

namespace korvi::test {

using namespace korvi::data;

namespace {

// Inserts sample rows 0 and 1 of table T, the full row and the row with its optional columns left
// empty.
template<typename T>
void insertSamples(SqlConnection &connection)
{
    T::insert(connection, korvi::test::sampleRow<T>(0));
    T::insert(connection, korvi::test::sampleRow<T>(1));
}

} // namespace

QDateTime exportMoment()
{
    // A fixed local time with milliseconds, which exports show as "2024-05-01T14:03:22.750".
    return QDateTime(QDate(2024, 5, 1), QTime(14, 3, 22, 750), Qt::LocalTime);
}

void seedShop(SqlConnection &connection)
{
    // The administrator gets a fixed id, "admin-1", which the cash session and movement below
    // refer to, and is marked synchronised.
    UsersCompanion admin = UsersCompanion::insert(QStringLiteral("Patron"), QStringLiteral("admin"),
                                                  QStringLiteral("v2:4:c2FsdA==:abc"));
    admin.id = QStringLiteral("admin-1");
    admin.isSynced = true;
    UsersTable::insert(connection, admin);

    // The same order as the tables of a backup.
    insertSamples<UsersTable>(connection);
    insertSamples<SettingsTable>(connection);
    insertSamples<CategoriesTable>(connection);
    insertSamples<ProductsTable>(connection);
    insertSamples<StockMovementsTable>(connection);
    insertSamples<SalesTable>(connection);
    insertSamples<SaleItemsTable>(connection);
    insertSamples<ExpensesTable>(connection);
    insertSamples<CustomersTable>(connection);
    insertSamples<SalePaymentsTable>(connection);
    insertSamples<ServicesTable>(connection);
    insertSamples<DeliveriesTable>(connection);

    // Rows in tables outside the backup, which an import must leave as they are: an open session
    // with a float of 20000, a movement of 5000 into it, a parked cart, a sync cursor and a photo
    // upload.
    CashSessionsCompanion session = CashSessionsCompanion::insert(QStringLiteral("admin-1"), QStringLiteral("Patron"));
    session.id = QStringLiteral("session-open");
    session.openingFloat = qint64(20000);
    CashSessionsTable::insert(connection, session);
    CashMovementsCompanion movement = CashMovementsCompanion::insert(QStringLiteral("session-open"),
                                                                     QStringLiteral("in"), 5000,
                                                                     QStringLiteral("admin-1"));
    CashMovementsTable::insert(connection, movement);
    ParkedCartsCompanion parked = ParkedCartsCompanion::insert(QStringLiteral("{\"lines\":[]}"));
    parked.note = QStringLiteral("Table 4");
    ParkedCartsTable::insert(connection, parked);
    // sync_state gets a raw INSERT of one cursor for "sales".
    connection.execute(QStringLiteral("INSERT INTO sync_state (entity, cursor) VALUES (?, ?)"),
                       {QStringLiteral("sales"), QStringLiteral("2024-05-01T00:00:00Z")});
    PhotoUploadsTable::insert(connection, PhotoUploadsCompanion::insert(QStringLiteral("product_1.jpg")));
}

BackupFixture::BackupFixture()
    : m_service(m_shop.db(), [] { return exportMoment(); })
{
    write(seedShop);
}

void BackupFixture::write(const std::function<void(SqlConnection &)> &fn)
{
    // fn runs inside a transaction on the database worker, and await blocks until that transaction
    // ends.
    await(m_shop.db().transaction([fn](SqlConnection &connection) { fn(connection); }));
}

QString BackupFixture::fullState()
{
    return await(m_shop.db().run([](SqlConnection &connection) {
        QString state;
        // Each table is written as its name, then one line per row in rowid order. Each value is
        // written as type name, colon, text and bar, so a changed type shows even when the text is
        // the same.
        for (const TableInfo *table : allSchemaEntities()) {
            state += table->name + QLatin1Char('\n');
            const QList<SqlRow> rows = connection.select(
                QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table->name));
            for (const SqlRow &row : rows) {
                for (const QVariant &value : row.values())
                    state += QLatin1String(value.typeName() ? value.typeName() : "null") + QLatin1Char(':')
                             + value.toString() + QLatin1Char('|');
                state += QLatin1Char('\n');
            }
        }
        return state;
    }));
}

QString BackupFixture::exportText()
{
    return await(m_service.exportToJson());
}

Json BackupFixture::exportJson()
{
    // Parses the exported text; a text that is not JSON throws here.
    return Json::parse(exportText().toStdString());
}

} // namespace korvi::test
