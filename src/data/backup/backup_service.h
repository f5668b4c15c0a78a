#pragma once

#include "core/time/clock.h"
#include "data/backup/backup_data.h"
#include "data/backup/backup_exception.h"

#include <QFuture>
#include <QString>
#include <QStringList>

namespace korvi::data {

class AppDatabase;

// Writes the trading data of one shop as a backup text, checks such a text and puts its
// content back in place of the shop's. The backup holds PIN hashes and customers'
// details: nothing of its content is ever logged.
//
// The text is one JSON object without whitespace: "format" "pallimora-backup",
// "schemaVersion" (the shop schema's version), "appVersion", "exportedAt" (local time,
// 2024-05-01T14:03:22.000) and "tables": every row, deleted ones included, of twelve
// tables in their row JSON. Cash sessions and movements, parked carts, synchronisation
// cursors, uploaded photos and photo files are not part of it.
class BackupService
{
public:
    explicit BackupService(AppDatabase &db, core::Clock clock = core::systemClock());

    // The keys of "tables", in the order of the file and of the restore.
    static const QStringList &tableKeys();

    // The backup text of the shop now. The twelve tables are read in one read
    // transaction, so a sale recorded meanwhile is in all of them or in none.
    QFuture<QString> exportToJson();

    // The content of a backup text, or BackupException with the first reason to refuse
    // it. Reads and writes nothing. A backed-up table present in the file must be a list
    // of objects (invalidFile otherwise); one that is absent is listed in missingTables.
    static BackupData parseAndValidate(const QString &text);

    // Replaces the twelve tables with the backup's rows, each kept as it is (id, dates,
    // synchronisation flag, deletion). A refused text fails with BackupException before
    // anything is written; a row that cannot be read or stored fails with its own error
    // after the transaction was rolled back, the shop left exactly as it was. The other
    // tables keep what they hold.
    QFuture<void> importFromJson(const QString &text);

private:
    AppDatabase &m_db;
    core::Clock m_clock;
};

} // namespace korvi::data
