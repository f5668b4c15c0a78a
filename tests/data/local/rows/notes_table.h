/*
 * Declares a test table for the row engine. Note is the full row, NotesCompanion is a partial
 * write, and NotesTable ties them to SQL through one TableInfo built on first use. Optional fields
 * in Note map to nullable columns and plain fields to NOT NULL ones. Each companion Value can be
 * absent, present with a value, or present and empty. The row engine tests depend on the column
 * order and defaults set here.
 */
#pragma once

// A small table used to exercise the row engine: every value type, a NULL and a NOT NULL
// column of each, SQL defaults, two required columns and a masked one. It lives in the
// namespace of the real tables, where the generic operators are found.

#include "data/local/rows/synced_columns.h"
#include "data/local/rows/table.h"
#include "data/local/rows/table_info.h"

namespace korvi::data {

class NotesTable;

// The row as read. Its first five fields are the synced columns that withSyncedRowColumns adds
// ahead of the listed ones (id, created_at, updated_at, is_synced, deleted_at).
struct Note
{
    using Table = NotesTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString title;
    qint64 quantity = 0;
    std::optional<QString> body;
    qint64 amount = 0;
    std::optional<qint64> priority;
    // Matches the SQL default of true, so a Note built in C++ starts as the table would fill it.
    bool pinned = true;
    QString status;
    QString secretCode;
};

// One Value per column, plus rowid, which withCompanionRowid allows on writes. Absent fields are
// left out of the statement, and fields set to std::nullopt write NULL.
struct NotesCompanion
{
    using Table = NotesTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> title;
    Value<qint64> quantity;
    Value<QString> body;
    Value<qint64> amount;
    Value<qint64> priority;
    Value<bool> pinned;
    Value<QString> status;
    Value<QString> secretCode;
    Value<qint64> rowid;

    // Sets only the two columns that have neither a default nor NULL allowed. Every other column
    // falls back to its SQL default or NULL.
    static NotesCompanion insert(QString title, qint64 quantity)
    {
        NotesCompanion companion;
        companion.title = std::move(title);
        companion.quantity = quantity;
        return companion;
    }
};

class NotesTable : public Table<NotesTable, Note, NotesCompanion>
{
public:
    // The static local is built once, on the first call, and C++ makes that first initialisation
    // thread-safe. The list order sets the column order: after the five synced columns,
    // secret_code is index 12.
    static const TableInfo &info()
    {
        static const TableInfo table = withCompanionRowid<NotesCompanion>(makeTableInfo(
            QStringLiteral("notes"), QStringLiteral("Note"), QStringLiteral("NotesCompanion"),
            withSyncedRowColumns<Note, NotesCompanion>({
                column<&Note::title, &NotesCompanion::title>(QStringLiteral("title")),
                column<&Note::quantity, &NotesCompanion::quantity>(QStringLiteral("quantity")),
                column<&Note::body, &NotesCompanion::body>(QStringLiteral("body")),
                column<&Note::amount, &NotesCompanion::amount>(QStringLiteral("amount")).defaultInteger(0),
                column<&Note::priority, &NotesCompanion::priority>(QStringLiteral("priority")),
                column<&Note::pinned, &NotesCompanion::pinned>(QStringLiteral("pinned")).defaultBool(true),
                column<&Note::status, &NotesCompanion::status>(QStringLiteral("status")).defaultText(QStringLiteral("it's new")),
                column<&Note::secretCode, &NotesCompanion::secretCode>(QStringLiteral("secret_code"))
                    .defaultText(QString())
                    .masked(),
            }),
            QStringLiteral("id")));
        return table;
    }
};

} // namespace korvi::data
