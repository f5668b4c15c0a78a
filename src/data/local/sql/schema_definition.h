#pragma once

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
};

} // namespace korvi::data
