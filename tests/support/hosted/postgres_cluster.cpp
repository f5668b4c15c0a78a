/*
 * Runs a private PostgreSQL 15 server for tests. start makes a temporary folder, runs initdb in it
 * and launches postgres with its socket inside that folder, then polls with PQping until the
 * server answers. stop sends an immediate shutdown, waits and deletes the folder, and the
 * destructor calls stop. Every server program is launched through command(), which wraps it in
 * setpriv so that it dies with its parent and, under root, runs as nobody. connectionString names
 * the folder's socket, so it is only meaningful between start and stop.
 */
#include "postgres_cluster.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <libpq-fe.h>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace korvi::test::hosted {

namespace {

const QString kBinaries = QStringLiteral("/usr/lib/postgresql/15/bin/");

bool runningAsRoot()
{
    // The effective user id decides, so a setuid run also counts as root.
    return geteuid() == 0;
}

// Under root the cluster's folder must be reachable by "nobody": every folder above it
// must let others through.
bool othersCanEnter(const QString &path)
{
    QDir dir(path);
    while (true) {
        const QFileInfo info(dir.absolutePath());
        // The walk starts at the folder itself and goes up one level at a time; a folder that does
        // not exist, or any level without the execute bit for others, fails the check.
        if (!info.exists() || !(info.permissions() & QFileDevice::ExeOther))
            return false;
        // The root folder is checked before the loop returns, so / itself must also let others
        // through.
        if (dir.isRoot())
            return true;
        dir.cdUp();
    }
}

QString makeFolder()
{
    // Under root, when the usual temporary folder cannot be entered by others, /tmp is used so
    // that nobody can reach the cluster.
    QString base = QDir::tempPath();
    if (runningAsRoot() && !othersCanEnter(base))
        base = QStringLiteral("/tmp");
    QByteArray pattern = QDir(base).filePath(QStringLiteral("korvi-pg-XXXXXX")).toLocal8Bit();
    // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the path it created, which
    // is readable only by its owner.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a folder for the PostgreSQL cluster");
    const QString folder = QString::fromLocal8Bit(pattern);
    if (runningAsRoot()) {
        // The folder belongs to root when it is made, so it is given to nobody; otherwise initdb
        // and postgres running as nobody could not write in it.
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || chown(pattern.constData(), nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error("cannot give the cluster's folder to the user nobody");
    }
    return folder;
}

quint16 freePort()
{
    // Port 0 lets the system pick an unused port. The number is read before the probe closes, and
    // since the server listens on no TCP address, it only has to make the socket file name
    // distinct.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString runOrThrow(const QStringList &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The first item is the program and the rest are its arguments, so command must not be empty.
    process.start(command.first(), command.mid(1));
    process.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(process.readAll());
    // A crash or a nonzero exit throws with the whole command line and the merged stdout and
    // stderr output.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(QString("command failed: " + command.join(u' ') + "\n" + output).toStdString());
    return output;
}

} // namespace

PostgresCluster::PostgresCluster() = default;

PostgresCluster::~PostgresCluster()
{
    // stop does nothing for a cluster that was never started or was already stopped, so destroying
    // such an object is harmless.
    stop();
}

QStringList PostgresCluster::command(const QString &program, const QStringList &arguments) const
{
    // setpriv changes the user without a login session; --pdeathsig stops the server when
    // the test process dies without stopping it.
    QStringList line{QStringLiteral("setpriv")};
    // Under root the user, the group and the supplementary groups are all dropped, since
    // PostgreSQL will not run as root.
    if (runningAsRoot())
        line << QStringLiteral("--reuid=nobody") << QStringLiteral("--regid=nogroup") << QStringLiteral("--clear-groups");
    // The program is named by its full path in the fixed binaries folder, so no PATH lookup
    // decides which installation runs.
    line << QStringLiteral("--pdeathsig") << QStringLiteral("KILL") << QStringLiteral("--") << kBinaries + program;
    return line + arguments;
}

void PostgresCluster::start()
{
    m_folder = makeFolder();
    const QString data = m_folder + QStringLiteral("/data");
    // Trust authentication lets tests connect as postgres without a password, and skipping sync
    // speeds up a cluster whose data is thrown away.
    runOrThrow(command(QStringLiteral("initdb"),
                       {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"),
                        QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                        QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync"),
                        QStringLiteral("--no-instructions")}));

    // No TCP at all: the socket in the private folder is the only way in, so clusters of
    // tests that run side by side never meet. The port only names the socket file.
    m_port = freePort();
    // The QProcess is kept so that stop can signal the server and waitUntilReady can see whether
    // the server has exited.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    // Server output goes to a file in the folder, which waitUntilReady puts into its exception
    // when startup fails.
    m_server->setStandardOutputFile(m_folder + QStringLiteral("/server.log"));
    // An empty listen_addresses turns TCP off and -k puts the socket in the private folder. fsync,
    // synchronous_commit and full_page_writes are turned off for speed, TimeZone=UTC fixes how
    // times are shown, and the connection and buffer limits keep memory small.
    const QStringList line = command(
        QStringLiteral("postgres"),
        {QStringLiteral("-D"), data, QStringLiteral("-k"), m_folder, QStringLiteral("-p"), QString::number(m_port),
         QStringLiteral("-c"), QStringLiteral("listen_addresses="), QStringLiteral("-c"), QStringLiteral("fsync=off"),
         QStringLiteral("-c"), QStringLiteral("synchronous_commit=off"), QStringLiteral("-c"),
         QStringLiteral("full_page_writes=off"), QStringLiteral("-c"), QStringLiteral("TimeZone=UTC"),
         QStringLiteral("-c"), QStringLiteral("max_connections=40"), QStringLiteral("-c"),
         QStringLiteral("shared_buffers=16MB")});
    m_server->start(line.first(), line.mid(1));
    // waitForStarted only confirms that the process launched; whether the server accepts
    // connections is checked separately.
    if (!m_server->waitForStarted(10000))
        throw std::runtime_error("cannot start postgres");
    waitUntilReady();
}

void PostgresCluster::waitUntilReady()
{
    // The host in the connection string is the folder path, which libpq takes as a socket
    // directory because it begins with a slash.
    const QByteArray info = connectionString().toUtf8();
    QDeadlineTimer deadline(20000);
    // PQping reports whether the server accepts connections without having to log in; each failed
    // attempt is retried after 10 ms.
    while (PQping(info.constData()) != PQPING_OK) {
        // Polling gives up after 20 s, or as soon as the process has exited, and the server's log
        // goes into the exception.
        if (deadline.hasExpired() || m_server->state() == QProcess::NotRunning) {
            QFile log(m_folder + QStringLiteral("/server.log"));
            log.open(QIODevice::ReadOnly);
            throw std::runtime_error("postgres did not start:\n" + log.readAll().toStdString());
        }
        QThread::msleep(10);
    }
}

void PostgresCluster::stop()
{
    if (m_server && m_server->state() != QProcess::NotRunning) {
        // SIGQUIT: immediate shutdown; the cluster is thrown away.
        // setpriv replaced itself with the server, so the process is the server.
        ::kill(pid_t(m_server->processId()), SIGQUIT);
        // If the server is still running 10 s after SIGQUIT, QProcess kills it outright.
        if (!m_server->waitForFinished(10000))
            m_server->kill();
    }
    // The process is released before the folder is removed, so a running server has already been
    // stopped when its data is deleted.
    m_server.reset();
    if (!m_folder.isEmpty()) {
        QDir(m_folder).removeRecursively();
        m_folder.clear();
    }
}

QString PostgresCluster::connectionString() const
{
    // Both host and port are needed, because the socket file inside the host folder is named after
    // the port.
    return QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres connect_timeout=10")
        .arg(m_folder)
        .arg(m_port);
}

} // namespace korvi::test::hosted
