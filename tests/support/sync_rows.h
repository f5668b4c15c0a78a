#pragma once

#include "data/local/app_database.h"
#include "data/local/rows/json_conversions.h"

#include <QList>
#include <QMap>
#include <QString>

namespace korvi::test {

// What two synchronised shop files are compared by. Each reads on the database's
// worker and blocks until it has.

// Every row of the synchronised tables, without the synchronisation flag, by table
// and in the order of their ids.
QMap<QString, QList<data::Json>> syncedRows(data::AppDatabase &db);

// How many rows of the synchronised tables wait to be sent.
qint64 waitingRows(data::AppDatabase &db);

// The receipt numbers of the sales, in increasing order.
QList<qint64> receiptNumbers(data::AppDatabase &db);

} // namespace korvi::test
