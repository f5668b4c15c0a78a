#pragma once

#include <QtGlobal>

namespace korvi::data {
struct ChangeSet;
}

namespace korvi::data::detail {

// What a database tells its live queries, whatever their result type. Called on the
// database's own thread.
class WatchedQuery
{
public:
    virtual ~WatchedQuery() = default;
    // A committed job wrote `changes`, the `noticeNumber`th notice of the database.
    virtual void onChanged(const ChangeSet &changes, quint64 noticeNumber) = 0;
    // The database was closed: the query ends.
    virtual void onDatabaseClosed() = 0;
};

} // namespace korvi::data::detail
