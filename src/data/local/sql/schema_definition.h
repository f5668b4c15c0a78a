#pragma once

#include "data/local/sql/database_file_contents.h"

#include <QtGlobal>
#include <functional>

namespace korvi::data {

class SqlConnection;

// How a database file is brought to its schema version before its first statement:
// `create` for a new file (user_version 0), `upgrade` with the old version otherwise,
// then `finish` at every opening, whatever the version found (what may be added to a
// file without changing its version, such as indexes), and the mark `applicationId`
// where it is missing, all in one transaction. All run on the database worker.
struct SchemaDefinition
{
    int version = 0;
    // The mark of this schema's files (PRAGMA application_id), written into every file
    // brought to the schema; 0 for none. A file bearing it is taken as one of this
    // schema's without looking at its tables; a file bearing another mark is another
    // program's, whatever its tables.
    qint32 applicationId = 0;
    std::function<void(SqlConnection &)> create;
    std::function<void(SqlConnection &, int fromVersion)> upgrade;
    std::function<void(SqlConnection &)> finish;
    // Whether a file found at the path without a mark, holding a schema of some
    // program's, is one of this schema's (an older version, written before the mark
    // was). When set, a file that it does not recognise is neither opened for writing
    // nor brought to the schema: every statement fails with core::ForeignShopFileError
    // and the file keeps every byte. A missing or empty file, or one that holds no schema
    // and no mark at all, is always taken. When not set, any file without another's mark
    // is taken.
    std::function<bool(const DatabaseFileContents &)> recognises;
};

} // namespace korvi::data
