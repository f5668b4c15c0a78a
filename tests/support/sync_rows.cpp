/*
 * Reads a shop file into a form that can be compared. Each helper runs one job on the database's
 * worker and blocks on its result, walking every entity that syncEntities lists.
 */
#include "support/sync_rows.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/sql/sql_row.h"
#include "data/local/tables/sales_table.h"
#include "data/sync/sync_entity.h"

namespace korvi::test {

QMap<QString, QList<data::Json>> syncedRows(data::AppDatabase &db)
{
    return db.run([](data::SqlConnection &c) {
                 QMap<QString, QList<data::Json>> tables;
                 for (const data::SyncEntity &entity : data::syncEntities()) {
                     QList<data::Json> rows;
                     // Fetching the ids in order and reading each row through its entity gives the
                     // same JSON for the same data on either device.
                     const QString ids = QStringLiteral("SELECT \"id\" FROM \"%1\" ORDER BY \"id\"").arg(entity.name);
                     for (const data::SqlRow &row : c.select(ids)) {
                         data::Json json = *entity.findById(c, row.at(0).toString());
                         // isSynced depends on what each device has sent, so it is left out of the
                         // comparison.
                         json.erase("isSynced");
                         rows.append(json);
                     }
                     tables.insert(entity.name, rows);
                 }
                 return tables;
             })
        .result();
}

qint64 waitingRows(data::AppDatabase &db)
{
    return db.run([](data::SqlConnection &c) {
                 qint64 waiting = 0;
                 for (const data::SyncEntity &entity : data::syncEntities())
                     waiting += c.selectValue(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"is_synced\" = 0")
                                                  .arg(entity.name))
                                    .toLongLong();
                 return waiting;
             })
        .result();
}

QList<qint64> receiptNumbers(data::AppDatabase &db)
{
    return db.run([](data::SqlConnection &c) {
                 QList<qint64> numbers;
                 for (const data::Sale &sale :
                      data::SalesTable::select(c, {}, {}, QStringLiteral("\"receipt_number\"")))
                     numbers.append(sale.receiptNumber);
                 return numbers;
             })
        .result();
}

} // namespace korvi::test
