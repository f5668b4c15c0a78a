#pragma once

#include "postgres_cluster.h"
#include "stand_in_faults.h"

#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <memory>

namespace korvi::test::hosted {

class StandInServer;

// A cloud account made on the stand-in, with an open session.
struct HostedAccount
{
    QString id;
    QString email;
    QString password;
    QString accessToken;
    QString refreshToken;
};

// The hosted backend for tests: a throw-away PostgreSQL cluster with the platform's
// stand-in objects and the backend's SQL files loaded, and the stand-in of the service's
// HTTP surface on 127.0.0.1 and a free port, served from a thread of its own. start()
// brings both up; stop() (or the destructor) takes both down.
class HostedBackend
{
public:
    struct Options
    {
        int maxRows = 1000; // rows per REST answer at most, as on the hosted service
        int tokenLifetimeSeconds = 3600;
    };

    HostedBackend();
    explicit HostedBackend(Options options);
    ~HostedBackend();
    HostedBackend(const HostedBackend &) = delete;
    HostedBackend &operator=(const HostedBackend &) = delete;

    void start();
    void stop();

    // The deployment's endpoint: "/rest/v1", "/auth/v1" and "/storage/v1" lie below it.
    QUrl baseUrl() const;
    // The deployment's public key, sent as "apikey" with every request.
    QString anonKey() const { return m_anonKey; }
    // Superuser connection string, for checks made straight in the database.
    QString connectionString() const { return m_cluster.connectionString(); }

    // Signs a new account up (a unique address unless one is given) and returns its session.
    HostedAccount createAccount(const QString &email = {}, const QString &password = QStringLiteral("secret-pass"));
    // The last recovery code "mailed" to the address, or empty.
    QString recoveryCode(const QString &email) const;

    // Plays a bad link on the requests of the tables and procedures from now on (none:
    // every request is served).
    void setFaults(StandInFaults::Rule rule) { m_faults->setRule(std::move(rule)); }

private:
    Options m_options;
    PostgresCluster m_cluster;
    QTemporaryDir m_mail;
    QString m_anonKey;
    std::shared_ptr<StandInFaults> m_faults = std::make_shared<StandInFaults>();
    QThread m_thread;
    QObject *m_threadContext = nullptr;
    StandInServer *m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace korvi::test::hosted
