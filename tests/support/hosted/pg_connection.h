#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

struct pg_conn;

namespace korvi::test::hosted {

// An error answered by PostgreSQL, with the fields the stand-in turns into HTTP answers.
class PgError : public std::runtime_error
{
public:
    PgError(QByteArray state, QString text, QString details, QString hints)
        : std::runtime_error(text.toStdString())
        , sqlState(std::move(state))
        , message(std::move(text))
        , detail(std::move(details))
        , hint(std::move(hints))
    {
    }

    QByteArray sqlState;
    QString message;
    QString detail;
    QString hint;
};

// Rows of a result as text, a missing value for SQL null.
using PgRow = QList<std::optional<QByteArray>>;

// One libpq connection, used by one thread. Parameters are sent as text with their type
// left to the server, which infers it from where they are used.
class PgConnection
{
public:
    explicit PgConnection(const QString &connectionString);
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // Runs one statement; throws PgError when the server refuses it.
    QList<PgRow> exec(const QString &sql, const QList<std::optional<QByteArray>> &params = {});
    // Runs a script of several statements (no parameters).
    void execScript(const QString &sql);
    // The first value of the first row, or none.
    std::optional<QByteArray> value(const QString &sql, const QList<std::optional<QByteArray>> &params = {});

private:
    pg_conn *m_conn = nullptr;
};

} // namespace korvi::test::hosted
