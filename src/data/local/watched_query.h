#pragma once

#include <QSet>
#include <QString>

namespace korvi::data::detail {

// What a database tells its live queries, whatever their result type. Called on the
// database's own thread.
class WatchedQuery
{
public:
    virtual ~WatchedQuery() = default;
    // `tables` (lower case) were written by a committed job, the `noticeNumber`th
    // notice of the database.
    virtual void onTablesWritten(const QSet<QString> &tables, quint64 noticeNumber) = 0;
    // The database was closed: the query ends.
    virtual void onDatabaseClosed() = 0;
};

} // namespace korvi::data::detail
