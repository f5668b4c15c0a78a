#pragma once

#include <QProcess>
#include <QString>
#include <memory>

namespace korvi::test::hosted {

// A throw-away PostgreSQL 15 cluster: made by initdb in a temporary folder, reachable only
// on a Unix socket in that folder, stopped and removed with the object. PostgreSQL refuses
// to run as root, so under root its programs run as the unprivileged user "nobody".
class PostgresCluster
{
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    // Creates and starts the cluster; throws std::runtime_error with the server's output
    // when it cannot. Call it from a thread that outlives the cluster (the main thread in
    // tests): the server is stopped when the thread that started it ends, so that a test
    // process that dies leaves no server behind.
    void start();
    void stop();

    // libpq connection string of the superuser "postgres" on the database "postgres".
    QString connectionString() const;
    QString folder() const { return m_folder; }

private:
    QStringList command(const QString &program, const QStringList &arguments) const;
    void waitUntilReady();

    QString m_folder;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_server;
};

} // namespace korvi::test::hosted
