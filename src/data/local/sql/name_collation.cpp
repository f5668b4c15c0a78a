/*
 * Registers the korvi_name collation on an SQLite connection. Each connection gets a collator of
 * its own, which SQLite passes back as the first argument of every comparison and hands to
 * destroyCollator when the connection closes.
 */
#include "data/local/sql/name_collation.h"

#include "core/format/name_collator.h"
#include "data/local/sql/sql_error.h"

#include <sqlite3.h>

namespace korvi::data {

namespace {

int compareUtf8Names(void *collator, int lengthA, const void *a, int lengthB, const void *b)
{
    // SQLite passes text that is not NUL-terminated, so the given byte lengths bound each name.
    const QString nameA = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString nameB = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    // SQLite orders the two texts by the sign of the collator's result.
    return static_cast<const core::NameCollator *>(collator)->compare(nameA, nameB);
}

void destroyCollator(void *collator)
{
    delete static_cast<core::NameCollator *>(collator);
}

} // namespace

void registerNameCollation(sqlite3 *db)
{
    auto *collator = new core::NameCollator;
    // The connection deletes the collator when it closes; not when the registration fails.
    const int rc
        = sqlite3_create_collation_v2(db, "korvi_name", SQLITE_UTF8, collator, &compareUtf8Names, &destroyCollator);
    if (rc != SQLITE_OK) {
        delete collator;
        throw SqlError(QStringLiteral("cannot register korvi_name: ") + QString::fromUtf8(sqlite3_errstr(rc)), rc);
    }
}

} // namespace korvi::data
