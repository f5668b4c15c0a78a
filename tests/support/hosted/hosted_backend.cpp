/*
 * Brings the test backend up and down: start() launches a PostgreSQL cluster, loads the SQL
 * folders and a fresh signing key over a short-lived connection, then creates the HTTP server on a
 * thread of its own and records its port. stop() deletes the server and its thread context on that
 * thread, joins the thread and stops the cluster; the destructor calls it. createAccount() signs
 * up straight through SQL, not over HTTP, and recoveryCode() reads back the file that AuthRoutes
 * writes for an address.
 */
#include "hosted_backend.h"

#include "auth_routes.h"
#include "pg_connection.h"
#include "stand_in_server.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <stdexcept>

namespace korvi::test::hosted {

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// Runs the .sql files of a folder in the order of their names.
void loadFolder(PgConnection &connection, const QString &folder)
{
    // Files run in name order, so "01_schema.sql" runs before "02_policies.sql"; a folder with no
    // .sql file throws.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw std::runtime_error("no SQL file in " + folder.toStdString());
    for (const QString &file : files) {
        try {
            connection.execScript(readFile(QDir(folder).filePath(file)));
        } catch (const PgError &error) {
            // A SQL error is rethrown as a runtime_error prefixed with the failing file's name.
            throw std::runtime_error(QString(file + u": " + error.message).toStdString());
        }
    }
}

} // namespace

HostedBackend::HostedBackend()
    : HostedBackend(Options{})
{
}

HostedBackend::HostedBackend(Options options)
    : m_options(options)
{
}

HostedBackend::~HostedBackend()
{
    stop();
}

void HostedBackend::start()
{
    m_cluster.start();
    {
        // This connection lives only in this block and is closed before the server thread starts.
        PgConnection connection(m_cluster.connectionString());
        connection.execScript(QStringLiteral("set client_min_messages = warning"));
        loadFolder(connection, QStringLiteral(KORVI_STAND_IN_SQL_DIR));
        loadFolder(connection, QStringLiteral(KORVI_BACKEND_SQL_DIR));
        // A fresh signing key for every start: the stand-in's tokens are worth nothing
        // outside this cluster.
        connection.exec(QStringLiteral("insert into standin.settings (jwt_secret, jwt_lifetime, max_rows) "
                                       "values (encode(extensions.gen_random_bytes(32), 'hex'), $1, $2)"),
                        {QByteArray::number(m_options.tokenLifetimeSeconds), QByteArray::number(m_options.maxRows)});
        m_anonKey = QString::fromUtf8(connection.value(QStringLiteral("select standin.anon_key()")).value_or(""));
    }

    StandInSettings settings{m_cluster.connectionString(), m_anonKey, m_mail.path(), m_faults};
    m_threadContext = new QObject;
    m_threadContext->moveToThread(&m_thread);
    m_thread.start();
    QString failure;
    // The blocking queued call makes this thread wait until the lambda has run on m_thread, which
    // is why it can capture settings and failure by reference.
    QMetaObject::invokeMethod(
        m_threadContext,
        [&] {
            try {
                m_server = new StandInServer(settings);
                // Port 0 lets the system pick a free port; a returned 0 means listening failed.
                m_port = m_server->listen(QHostAddress::LocalHost, 0);
                if (m_port == 0)
                    failure = QStringLiteral("the stand-in cannot listen on 127.0.0.1");
            } catch (const std::exception &error) {
                failure = QString::fromUtf8(error.what());
            }
        },
        Qt::BlockingQueuedConnection);
    if (!failure.isEmpty()) {
        // stop() takes down the thread and the cluster before the error propagates.
        stop();
        throw std::runtime_error(failure.toStdString());
    }
}

void HostedBackend::stop()
{
    if (m_thread.isRunning()) {
        QMetaObject::invokeMethod(
            m_threadContext,
            [this] {
                // The server and its context are deleted on the thread they live on, before that
                // thread is quit and joined.
                delete m_server;
                m_server = nullptr;
                delete m_threadContext;
                m_threadContext = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    m_cluster.stop();
}

QUrl HostedBackend::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

HostedAccount HostedBackend::createAccount(const QString &email, const QString &password)
{
    // Without an address, a UUID in 32 hex digits makes one unique per call.
    const QString address = email.isEmpty()
                                ? QStringLiteral("owner-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128))
                                : email;
    PgConnection connection(m_cluster.connectionString());
    const QJsonObject session = QJsonDocument::fromJson(
                                    connection.value(QStringLiteral("select standin.sign_up($1, $2)::text"),
                                                     {address.toUtf8(), password.toUtf8()})
                                        .value_or("{}"))
                                    .object();
    // A null reply or a missing field leaves the matching account field empty; the returned
    // address is lower-cased.
    return {session.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toString(),
            address.toLower(),
            password,
            session.value(QStringLiteral("access_token")).toString(),
            session.value(QStringLiteral("refresh_token")).toString()};
}

QString HostedBackend::recoveryCode(const QString &email) const
{
    QFile mail(AuthRoutes::mailFile(m_mail.path(), email));
    if (!mail.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(mail.readAll()).trimmed();
}

} // namespace korvi::test::hosted
