/*
 * Fuzzes backup restores against a real shop database holding an administrator and two sample rows
 * each of products, sales, sale items and sale payments. The export of that shop is the only seed.
 * Each input first goes through parseAndValidate, and only accepted texts are imported. When the
 * import throws anything other than BackupException, the full table contents before and after must
 * match. The database is not reset between inputs, so a successful restore becomes the shop that
 * the next input starts from.
 */
#include "data/backup/backup_service.h"
#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/local/tables/users_table.h"
#include "fuzz_driver.h"
#include "support/sample_rows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace korvi::data;
using korvi::test::fuzz::require;

namespace {

// Two rows per table, built from indices 0 and 1 of the shared sample rows.
template<typename T>
void insertSamples(SqlConnection &connection)
{
    T::insert(connection, korvi::test::sampleRow<T>(0));
    T::insert(connection, korvi::test::sampleRow<T>(1));
}

// Every row of the backed-up tables, as text: equal texts mean an untouched shop.
QString stateOf(AppDatabase &db)
{
    // Tables are read in BackupService::tableKeys order, with values joined by '|' and rows by a
    // newline. result() blocks until the database has run the queries.
    return db
        .run([](SqlConnection &connection) {
            QString state;
            for (const QString &table : BackupService::tableKeys()) {
                for (const SqlRow &row : connection.select(QStringLiteral("SELECT * FROM \"%1\"").arg(table))) {
                    for (const QVariant &value : row.values())
                        state += value.toString() + u'|';
                    state += u'\n';
                }
            }
            return state;
        })
        .result();
}

} // namespace

// parseAndValidate throws BackupException and nothing else. A text it accepts is
// restored into a shop, or refused by the restore with the shop left as it was.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<AppDatabase> db =
        AppDatabase::open(folder.filePath(QStringLiteral("shop.sqlite")), shopSchema());
    db->run([](SqlConnection &connection) {
          UsersCompanion admin = UsersCompanion::insert(QStringLiteral("Patron"), QStringLiteral("admin"),
                                                        QStringLiteral("v2:4:c2FsdA==:abc"));
          UsersTable::insert(connection, admin);
          insertSamples<ProductsTable>(connection);
          insertSamples<SalesTable>(connection);
          insertSamples<SaleItemsTable>(connection);
          insertSamples<SalePaymentsTable>(connection);
      }).waitForFinished();
    BackupService service(*db);
    // Exporting the filled shop gives the fuzzer a complete backup text to mutate from.
    const QList<QByteArray> seeds{service.exportToJson().result().toUtf8()};

    const int result = korvi::test::fuzz::runFuzz(argc, argv, seeds, [&](const QByteArray &input) {
        const QString text = QString::fromUtf8(input);
        try {
            BackupService::parseAndValidate(text);
        } catch (const BackupException &) {
            // A refused text is an allowed outcome and ends this input.
            return;
        }
        // The state is taken for each input, since earlier successful restores change the shop.
        const QString before = stateOf(*db);
        try {
            service.importFromJson(text).waitForFinished();
        } catch (const BackupException &) {
            throw korvi::test::fuzz::FuzzFailure("the restore refused a text that the check accepted");
        } catch (const std::exception &) {
            // Any other failure is allowed only if the shop is left exactly as it was.
            require(stateOf(*db) == before, "a failed restore changed the shop");
        }
    });
    db->close().waitForFinished();
    return result;
}
