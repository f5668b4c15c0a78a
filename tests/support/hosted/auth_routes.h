#pragma once

#include "pg_connection.h"
#include "stand_in_http.h"

#include <QString>

namespace korvi::test::hosted {

// The password authentication of the hosted service: "signup", "token" (grant types
// "password" and "refresh_token"), "logout", "recover", "verify" (type "recovery") and
// "user" (PUT, password update). Errors answer {"code", "error_code", "msg"}. A recovery
// code is written to a file of the mail folder named after the address, in place of an
// e-mail.
class AuthRoutes
{
public:
    AuthRoutes(PgConnection &connection, QString mailFolder);

    StandInReply handle(const StandInRequest &request);

    // The file in which the last recovery code sent to the address is written.
    static QString mailFile(const QString &mailFolder, const QString &email);

private:
    StandInReply route(const StandInRequest &request);
    QByteArray callFunction(const QString &sql, const QList<std::optional<QByteArray>> &params);
    QByteArray userClaims(const StandInRequest &request);

    PgConnection &m_connection;
    QString m_mailFolder;
};

} // namespace korvi::test::hosted
