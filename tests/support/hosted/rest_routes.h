#pragma once

#include "pg_connection.h"
#include "stand_in_http.h"

#include <QHash>
#include <QStringList>

namespace korvi::test::hosted {

// The REST surface of the hosted service over the tables and functions of the schema
// "public": reads with "select", column filters ("eq.", "neq.", "gt.", "gte.", "lt.",
// "lte.", "is.", "in."), "order", "limit"/"offset" or a "Range" header (at most the rows
// per answer of standin.settings, 1000 as on the hosted service unless a test lowers it), inserts and upserts ("on_conflict", "columns" and the "Prefer" header),
// and remote procedures under "rpc/". Everything runs inside the request's transaction, so
// the database's grants and access rules decide what the caller may do.
class RestRoutes
{
public:
    explicit RestRoutes(PgConnection &connection);

    StandInReply handle(const StandInRequest &request, const QByteArray &claims);

private:
    struct Table
    {
        QStringList columns;
        QStringList primaryKey;
    };

    void loadTables();
    const Table &table(const QString &name) const;
    StandInReply read(const StandInRequest &request, const QString &name, const QByteArray &claims);
    StandInReply write(const StandInRequest &request, const QString &name, const QByteArray &claims);
    StandInReply call(const StandInRequest &request, const QString &function, const QByteArray &claims);

    PgConnection &m_connection;
    QHash<QString, Table> m_tables;
};

} // namespace korvi::test::hosted
