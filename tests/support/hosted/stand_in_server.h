#pragma once

#include "auth_routes.h"
#include "pg_connection.h"
#include "rest_routes.h"
#include "stand_in_faults.h"
#include "storage_routes.h"

#include <QAbstractHttpServer>
#include <memory>

namespace korvi::test::hosted {

struct StandInSettings
{
    QString connectionString;
    QString anonKey;
    QString mailFolder;
    std::shared_ptr<StandInFaults> faults;
};

// The HTTP surface of the hosted service over one PostgreSQL connection, for tests: the
// gateway's "apikey" check, then "/rest/v1/", "/auth/v1/" and "/storage/v1/". Requests are
// served one at a time on the thread that owns the server.
class StandInServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    explicit StandInServer(const StandInSettings &settings, QObject *parent = nullptr);
    ~StandInServer() override;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    StandInReply dispatch(const StandInRequest &request, const QString &service);

    StandInSettings m_settings;
    PgConnection m_connection;
    RestRoutes m_rest;
    AuthRoutes m_auth;
    StorageRoutes m_storage;
};

} // namespace korvi::test::hosted
