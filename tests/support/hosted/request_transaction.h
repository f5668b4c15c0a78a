#pragma once

#include "pg_connection.h"

#include <QByteArray>

namespace korvi::test::hosted {

// One request's transaction, as the hosted service runs it: the role named by the access
// token ("anon" or "authenticated") and the token's claims, which auth.uid() reads, hold
// until the end. Rolled back unless commit() ran.
class RequestTransaction
{
public:
    RequestTransaction(PgConnection &connection, const QByteArray &claimsJson);
    ~RequestTransaction();
    RequestTransaction(const RequestTransaction &) = delete;
    RequestTransaction &operator=(const RequestTransaction &) = delete;

    void commit();
    // Back to the stand-in's own rights for the rest of the transaction (the bytes of
    // stored objects live outside the access rules, like the hosted service's files).
    void leaveRequestRole();

    // The claims of a token signed with the stand-in's key, as JSON text; throws PgError
    // 28000 for a token that is forged, malformed or expired.
    static QByteArray verifiedClaims(PgConnection &connection, const QByteArray &token);
    // The role of verified claims: "authenticated", "anon", or empty for any other.
    static QByteArray roleOf(const QByteArray &claimsJson);

private:
    PgConnection &m_connection;
    bool m_done = false;
};

} // namespace korvi::test::hosted
