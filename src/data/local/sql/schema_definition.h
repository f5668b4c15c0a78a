#pragma once

#include "data/local/sql/database_file_contents.h"

#include <functional>

namespace korvi::data {

class SqlConnection;

// How a database file is brought to its schema version before its first statement:
// `create` for a new file (user_version 0), `upgrade` with the old version otherwise,
// then `finish` at every opening, whatever the version found (what may be added to a
// file without changing its version, such as indexes). All run on the database worker.
struct SchemaDefinition
{
    int version = 0;
    std::function<void(SqlConnection &)> create;
    std::function<void(SqlConnection &, int fromVersion)> upgrade;
    std::function<void(SqlConnection &)> finish;
    // Whether a file found at the path, holding a schema of some program's, is one of
    // this schema's (an older version included). When set, a file that it does not
    // recognise is neither opened for writing nor brought to the schema: every statement
    // fails with core::ForeignShopFileError and the file keeps every byte. A missing or
    // empty file, or one that holds no schema at all, is always taken. When not set, any
    // file is taken.
    std::function<bool(const DatabaseFileContents &)> recognises;
};

} // namespace korvi::data
