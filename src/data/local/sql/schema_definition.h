#pragma once

#include <functional>

namespace korvi::data {

class SqlConnection;

// How a database file is brought to its schema version before its first statement:
// `create` for a new file (user_version 0), `upgrade` with the old version otherwise.
// Both run on the database worker.
struct SchemaDefinition
{
    int version = 0;
    std::function<void(SqlConnection &)> create;
    std::function<void(SqlConnection &, int fromVersion)> upgrade;
};

} // namespace korvi::data
