#pragma once

#include "data/local/sql/schema_definition.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

namespace korvi::data {

struct TableInfo;

// The current version of a shop database's schema.
inline constexpr int schemaVersion = 25;

// The mark of a shop's file (SQLite's application_id), "KRVP" in ASCII: written into
// every shop that the program creates or upgrades, so that a shop is told from another
// program's file whatever tables that file has. Shops written before it came are told
// by their tables (shopTablesOfVersion).
inline constexpr qint32 shopFileMark = 0x4B525650;

// The seventeen tables of a shop, in the order in which a new file creates them.
const QList<const TableInfo *> &allSchemaEntities();

// The schema of a shop database: version 25 and the mark shopFileMark, the creation of
// every table of `allSchemaEntities` for a new file, the upgrade steps for an older one,
// and at every opening the indexes and the following of changed rows
// (trackShopRowChanges). A file that holds tables is a shop when it bears the mark, or,
// without any mark, when it has a version and every table and column that a shop of
// that version has (shopTablesOfVersion); any other is left untouched.
SchemaDefinition shopSchema();

// The tables that a shop of `version` has, each with its columns, as the upgrade steps
// tell them: today's tables without those created by a later step, each with today's
// columns without those added by a later step. Version 1 has users and settings; a
// version above the current one, today's tables.
QHash<QString, QSet<QString>> shopTablesOfVersion(int version);

// The indexes of the columns that the repositories filter, join or sort on, each as
// "table(column)".
const QStringList &shopIndexColumns();

// Creates each index of shopIndexColumns that the file does not have yet. Indexes are
// not part of the versioned schema: any build reads a file with or without them, and a
// file without them gets them at its next opening.
void createShopIndexes(SqlConnection &connection);

// Creates the seventeen tables in order; writes no row. Tables that exist are left alone.
void createShopTables(SqlConnection &connection);

// Brings a file of `fromVersion` to the tables and columns of the current version: each
// numbered step whose number is above `fromVersion` runs, step 25 before step 24. Every
// change can run again over a file where it was made, so a failed upgrade (the version
// left as it was by the caller) resumes at the next opening. `now` dates the rows that
// the version-7 back-fill changes or adds.
void upgradeShopTables(SqlConnection &connection, int fromVersion, const QDateTime &now);

} // namespace korvi::data
