/*
 * Opens a transaction that runs with one request's identity. The constructor checks the role in
 * the claims, begins, stores the claims as a transaction-local setting and switches to that role.
 * commit ends the transaction; otherwise the destructor rolls it back and ignores a PgError. The
 * static helpers check a token through standin.verify_jwt and read the role from the claims JSON.
 */
#include "request_transaction.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace korvi::test::hosted {

RequestTransaction::RequestTransaction(PgConnection &connection, const QByteArray &claimsJson)
    : m_connection(connection)
{
    const QByteArray role = roleOf(claimsJson);
    // The role is checked before begin, so refused claims leave no open transaction.
    if (role.isEmpty())
        throw PgError("28000", QStringLiteral("invalid JWT: the role claim is not one of the request roles"), {}, {});
    m_connection.exec(QStringLiteral("begin"));
    try {
        // The third argument, true, makes the setting local to this transaction, so it is gone
        // after commit or rollback.
        m_connection.exec(QStringLiteral("select set_config('request.jwt.claims', $1, true)"), {claimsJson});
        // The role is one of two fixed names, never text from the request.
        m_connection.exec(QStringLiteral("set local role ") + QString::fromLatin1(role));
    } catch (...) {
        // A failed setup step is rolled back here before rethrowing, because the destructor does
        // not run when the constructor throws.
        m_connection.exec(QStringLiteral("rollback"));
        throw;
    }
}

RequestTransaction::~RequestTransaction()
{
    if (!m_done) {
        try {
            m_connection.exec(QStringLiteral("rollback"));
        } catch (const PgError &) {
            // The connection is gone; nothing is left to undo.
        }
    }
}

void RequestTransaction::commit()
{
    m_connection.exec(QStringLiteral("commit"));
    m_done = true;
}

void RequestTransaction::leaveRequestRole()
{
    m_connection.exec(QStringLiteral("reset role"));
}

QByteArray RequestTransaction::verifiedClaims(PgConnection &connection, const QByteArray &token)
{
    // A null result becomes {}, which has no role, so a RequestTransaction built from it refuses
    // with 28000.
    return connection.value(QStringLiteral("select standin.verify_jwt($1)::text"), {token}).value_or(QByteArray("{}"));
}

QByteArray RequestTransaction::roleOf(const QByteArray &claimsJson)
{
    const QString role = QJsonDocument::fromJson(claimsJson).object().value(QStringLiteral("role")).toString();
    if (role == QStringLiteral("authenticated") || role == QStringLiteral("anon"))
        return role.toLatin1();
    return {};
}

} // namespace korvi::test::hosted
