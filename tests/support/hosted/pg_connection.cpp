/*
 * Wraps one libpq connection for tests. The constructor connects or throws. exec sends one
 * parameterized statement and copies every result cell into PgRow lists. execScript sends a text
 * of several statements, and value takes the first cell of exec's result. Every PGresult passes
 * through throwIfFailed, which turns a failed status into a PgError carrying SQLSTATE, message,
 * detail and hint, while ResultPtr frees the result even when that throws.
 */
#include "pg_connection.h"

#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace korvi::test::hosted {

namespace {

struct ResultDeleter
{
    // Lets unique_ptr release a PGresult with PQclear, so a result is freed on every exit path of
    // exec and execScript, exceptions included.
    void operator()(PGresult *result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

QString field(const PGresult *result, int code)
{
    const char *text = PQresultErrorField(result, code);
    // A field the server did not send comes back as an empty QString.
    return text ? QString::fromUtf8(text) : QString();
}

void throwIfFailed(const PGresult *result, pg_conn *conn)
{
    // A null result means libpq produced no result at all; it is treated like a fatal error.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return;
    if (!result)
        throw PgError("08006", QString::fromUtf8(PQerrorMessage(conn)).trimmed(), {}, {});
    const QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // The primary message field is preferred; when it is empty, the full error text of the result
    // is used instead.
    throw PgError(field(result, PG_DIAG_SQLSTATE).toLatin1(),
                  message.isEmpty() ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : message,
                  field(result, PG_DIAG_MESSAGE_DETAIL), field(result, PG_DIAG_MESSAGE_HINT));
}

} // namespace

PgConnection::PgConnection(const QString &connectionString)
    : m_conn(PQconnectdb(connectionString.toUtf8().constData()))
{
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        // The connection is freed before throwing, because a constructor that throws never reaches
        // the destructor.
        PQfinish(m_conn);
        m_conn = nullptr;
        throw PgError("08001", message, {}, {});
    }
}

PgConnection::~PgConnection()
{
    if (m_conn)
        PQfinish(m_conn);
}

QList<PgRow> PgConnection::exec(const QString &sql, const QList<std::optional<QByteArray>> &params)
{
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const std::optional<QByteArray> &param : params) {
        // A missing optional becomes a null pointer, which libpq sends as SQL null, and its length
        // is then ignored.
        values.push_back(param ? param->constData() : nullptr);
        lengths.push_back(param ? int(param->size()) : 0);
        // Format 0 sends every value as text, and the null types pointer in the call leaves each
        // parameter's type to the server.
        formats.push_back(0);
    }
    // The final 0 asks for text results, so every cell arrives in its text form.
    const ResultPtr result(PQexecParams(m_conn, sql.toUtf8().constData(), int(params.size()), nullptr,
                                        values.data(), lengths.data(), formats.data(), 0));
    throwIfFailed(result.get(), m_conn);
    QList<PgRow> rows;
    const int rowCount = PQntuples(result.get());
    const int columnCount = PQnfields(result.get());
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        PgRow row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            // SQL null becomes nullopt, distinct from an empty text value; PQgetlength gives the
            // size instead of scanning for a terminator.
            if (PQgetisnull(result.get(), r, c))
                row.append(std::nullopt);
            else
                row.append(QByteArray(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c)));
        }
        rows.append(std::move(row));
    }
    return rows;
}

void PgConnection::execScript(const QString &sql)
{
    // PQexec runs every statement of the text; the last result tells whether all passed,
    // since the server stops at the first failing one.
    PGresult *next = PQexec(m_conn, sql.toUtf8().constData());
    const ResultPtr result(next);
    throwIfFailed(result.get(), m_conn);
}

std::optional<QByteArray> PgConnection::value(const QString &sql, const QList<std::optional<QByteArray>> &params)
{
    const QList<PgRow> rows = exec(sql, params);
    // An empty result, or a first row with no columns, gives nullopt, the same as an SQL null in
    // the first cell.
    if (rows.isEmpty() || rows.first().isEmpty())
        return std::nullopt;
    return rows.first().first();
}

} // namespace korvi::test::hosted
