// The cloud sign-in over the backend client, against the stand-in of the hosted backend.

#include "data/account/backend_client.h"
#include "data/account/backend_cloud_auth_service.h"
#include "data/account/backend_network_error.h"
#include "data/account/cloud_auth_error.h"
#include "data/account/cloud_auth_errors.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"
#include "support/temp_env.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>

namespace korvi::test {
namespace {

using data::CloudAuthEvent;

// Spins the event loop until the future has finished; its failure, or none.
template<class T>
std::exception_ptr outcome(QFuture<T> future, int timeoutMs = 10'000)
{
    if (!waitUntil([&future] { return future.isFinished(); }, timeoutMs))
        throw std::runtime_error("the backend did not answer in time");
    try {
        future.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// The refusal a failure holds; fails the test when it holds something else.
data::CloudAuthError refusalIn(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const data::CloudAuthError &refusal) {
        return refusal;
    } catch (const std::exception &other) {
        ADD_FAILURE() << "not a refusal: " << other.what();
    }
    ADD_FAILURE() << "no failure";
    return data::CloudAuthError(QString());
}

// Every authentication event a source gives, from the latest one at the start.
class AuthEventLog
{
public:
    explicit AuthEventLog(std::shared_ptr<core::LiveSource<CloudAuthEvent>> source)
        : m_source(std::move(source))
    {
        record();
        QObject::connect(m_source.get(), &core::LiveSourceBase::changed, &m_guard, [this] { record(); });
    }

    const std::vector<CloudAuthEvent> &events() const { return m_events; }
    qsizetype count(CloudAuthEvent event) const { return std::count(m_events.begin(), m_events.end(), event); }
    bool waitForCount(CloudAuthEvent event, qsizetype wanted, int timeoutMs = 6000) const
    {
        return waitUntil([&] { return count(event) >= wanted; }, timeoutMs);
    }

private:
    void record()
    {
        if (m_source->value().hasValue())
            m_events.push_back(m_source->value().value());
    }

    std::shared_ptr<core::LiveSource<CloudAuthEvent>> m_source;
    QObject m_guard;
    std::vector<CloudAuthEvent> m_events;
};

// Every message the program logs while it lives.
class LogCapture
{
public:
    LogCapture() { m_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { lines().append(message); }

    QtMessageHandler m_previous = nullptr;
};

class CloudAuthTest : public hosted::HostedBackendTest
{
protected:
    void SetUp() override
    {
        HostedBackendTest::SetUp();
        email = QStringLiteral("Soa.%1@Exemple.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    data::BackendConfig config() const
    {
        return data::BackendConfig{backend().baseUrl().toString(), backend().anonKey(), QStringLiteral("tel.korvi.test")};
    }
    QString sessionPath(const QString &device = QStringLiteral("device")) const
    {
        return m_dir.filePath(device + QStringLiteral(".json"));
    }
    std::unique_ptr<data::BackendClient> clientAt(const QString &path) const
    {
        return std::make_unique<data::BackendClient>(config(), path);
    }
    // Access tokens made from now on last this long.
    void setTokenLifetime(int seconds) const
    {
        hosted::PgConnection connection(backend().connectionString());
        connection.exec(QStringLiteral("update standin.settings set jwt_lifetime = $1"), {QByteArray::number(seconds)});
    }
    // A request that only a signed-in account may make.
    static int usersStatus(data::BackendClient &client, const QString &shopId)
    {
        QFuture<data::BackendReply> reply =
            client.send("GET", QStringLiteral("/rest/v1/users"), QUrlQuery({{QStringLiteral("shopId"), "eq." + shopId}}));
        if (outcome(reply))
            return -1;
        return reply.result().status;
    }
    // The stand-in's answer to a refresh with `token`, asked straight.
    static int refreshStatus(const QString &token)
    {
        const auto device = clientFor();
        return device
            ->post(QStringLiteral("/auth/v1/token"),
                   QJsonDocument(QJsonObject{{QStringLiteral("refresh_token"), token}}).toJson(),
                   QUrlQuery({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")}}))
            .status;
    }

    QString email;

private:
    QTemporaryDir m_dir;
};

TEST_F(CloudAuthTest, SignUpOpensASessionThatRequestsCarry)
{
    auto client = clientAt(sessionPath());
    data::BackendCloudAuthService service(*client);
    AuthEventLog log(service.onAuthChange());
    EXPECT_EQ(log.events(), std::vector<CloudAuthEvent>{CloudAuthEvent::InitialSession});
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_EQ(service.userId(), std::nullopt);
    EXPECT_EQ(service.email(), std::nullopt);
    EXPECT_EQ(service.phoneLoginDomain(), QStringLiteral("tel.korvi.test"));

    ASSERT_EQ(outcome(service.signUp(email, QStringLiteral("mot-de-passe"))), nullptr);
    EXPECT_TRUE(service.isSignedIn());
    ASSERT_TRUE(service.userId().has_value());
    EXPECT_FALSE(QUuid::fromString(*service.userId()).isNull());
    EXPECT_EQ(service.email(), email.toLower());
    EXPECT_EQ(log.count(CloudAuthEvent::SignedIn), 1);
    EXPECT_EQ(QFile::permissions(sessionPath()) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    // The public key and the session's token open the account's data; the key alone does not.
    EXPECT_EQ(usersStatus(*client, *service.userId()), 200);
    auto anonymous = clientAt(sessionPath(QStringLiteral("anonymous")));
    EXPECT_NE(usersStatus(*anonymous, *service.userId()), 200);

    // The same address again: the owner is told to sign in instead.
    data::BackendCloudAuthService other(*anonymous);
    const std::exception_ptr again = outcome(other.signUp(email.toUpper(), QStringLiteral("autre-mot")));
    EXPECT_TRUE(data::isEmailAlreadyRegistered(again));
    EXPECT_EQ(data::cloudAuthErrorText(again),
              QStringLiteral("Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau."));
    EXPECT_FALSE(other.isSignedIn());
}

TEST_F(CloudAuthTest, SignInWithAWrongPasswordGivesTheFrenchError)
{
    const hosted::HostedAccount account = backend().createAccount(email, QStringLiteral("bon-mot-de-passe"));
    auto client = clientAt(sessionPath());
    data::BackendCloudAuthService service(*client);
    AuthEventLog log(service.onAuthChange());

    const std::exception_ptr wrong = outcome(service.signIn(email, QStringLiteral("mauvais-mdp")));
    const data::CloudAuthError refusal = refusalIn(wrong);
    EXPECT_EQ(refusal.code(), QStringLiteral("invalid_credentials"));
    EXPECT_EQ(data::cloudAuthErrorText(wrong), QStringLiteral("E-mail ou mot de passe incorrect."));
    EXPECT_FALSE(QString::fromUtf8(refusal.what()).contains(QStringLiteral("mauvais-mdp")));
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_FALSE(QFile::exists(sessionPath()));
    EXPECT_EQ(log.count(CloudAuthEvent::SignedIn), 0);

    ASSERT_EQ(outcome(service.signIn(QStringLiteral("  ") + email.toLower(), QStringLiteral("bon-mot-de-passe"))),
              nullptr);
    EXPECT_EQ(service.userId(), account.id);
    EXPECT_EQ(log.count(CloudAuthEvent::SignedIn), 1);
}

TEST_F(CloudAuthTest, TheSessionSurvivesARestartAndIsRefreshedBeforeItsTokenEnds)
{
    LogCapture logs;
    setTokenLifetime(2);
    QStringList secrets;
    QString userId;
    {
        auto first = clientAt(sessionPath());
        ASSERT_EQ(outcome(first->signUp(email, QStringLiteral("mot-de-passe"))), nullptr);
        userId = first->userId().value_or(QString());
        const std::optional<data::BackendSession> stored = data::SessionFile(sessionPath()).read();
        ASSERT_TRUE(stored.has_value());
        secrets << stored->accessToken << stored->refreshToken;
    }
    // The program is closed long enough for its access token to end.
    waitUntil([] { return false; }, 2500);

    auto client = clientAt(sessionPath());
    AuthEventLog log(client->authChanges());
    EXPECT_EQ(log.events(), std::vector<CloudAuthEvent>{CloudAuthEvent::InitialSession});
    EXPECT_TRUE(client->hasSession());
    EXPECT_EQ(client->userId(), userId);
    EXPECT_EQ(client->email(), email.toLower());

    // Asked at once, before the refresh started at start-up has run: the request waits
    // for one refresh, which the start-up's shares (a refresh token serves only once).
    EXPECT_EQ(usersStatus(*client, userId), 200);
    EXPECT_EQ(log.count(CloudAuthEvent::TokenRefreshed), 1);
    const std::optional<data::BackendSession> refreshed = data::SessionFile(sessionPath()).read();
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_FALSE(secrets.contains(refreshed->refreshToken));
    secrets << refreshed->accessToken << refreshed->refreshToken;

    // While the program runs, the token is refreshed before it ends, again and again.
    ASSERT_TRUE(log.waitForCount(CloudAuthEvent::TokenRefreshed, 3));
    EXPECT_EQ(log.count(CloudAuthEvent::SignedOut), 0);
    EXPECT_TRUE(client->hasSession());
    EXPECT_EQ(usersStatus(*client, userId), 200);
    secrets << data::SessionFile(sessionPath()).read().value_or(data::BackendSession{}).refreshToken;

    for (const QString &line : LogCapture::lines()) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

TEST_F(CloudAuthTest, SignOutForgetsTheSessionOfThisDeviceOnly)
{
    // The owner's other device, signed in too.
    const hosted::HostedAccount account = backend().createAccount(email, QStringLiteral("mot-de-passe"));
    auto client = clientAt(sessionPath());
    data::BackendCloudAuthService service(*client);
    AuthEventLog log(service.onAuthChange());
    ASSERT_EQ(outcome(service.signIn(email, QStringLiteral("mot-de-passe"))), nullptr);
    ASSERT_TRUE(QFile::copy(sessionPath(), sessionPath(QStringLiteral("copy"))));
    const QString endedRefresh = data::SessionFile(sessionPath()).read()->refreshToken;

    const QFuture<void> signedOut = service.signOut();
    // Forgotten at once, whatever the backend answers.
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_EQ(service.userId(), std::nullopt);
    EXPECT_FALSE(QFile::exists(sessionPath()));
    EXPECT_EQ(log.events().back(), CloudAuthEvent::SignedOut);
    EXPECT_EQ(outcome(signedOut), nullptr);

    EXPECT_FALSE(clientAt(sessionPath())->hasSession());
    EXPECT_EQ(refreshStatus(endedRefresh), 400);
    EXPECT_EQ(refreshStatus(account.refreshToken), 200);

    // A device that kept the ended session learns at its next refresh that it is over.
    auto stale = clientAt(sessionPath(QStringLiteral("copy")));
    AuthEventLog staleLog(stale->authChanges());
    ASSERT_TRUE(stale->hasSession());
    EXPECT_EQ(refusalIn(outcome(stale->refreshSession())).code(), QStringLiteral("refresh_token_not_found"));
    EXPECT_FALSE(stale->hasSession());
    EXPECT_FALSE(QFile::exists(sessionPath(QStringLiteral("copy"))));
    EXPECT_EQ(staleLog.count(CloudAuthEvent::SignedOut), 1);
}

TEST_F(CloudAuthTest, TheRecoveryCodeChangesThePassword)
{
    const hosted::HostedAccount account = backend().createAccount(email, QStringLiteral("ancien-mdp"));
    auto client = clientAt(sessionPath());
    data::BackendCloudAuthService service(*client);
    AuthEventLog log(service.onAuthChange());

    ASSERT_EQ(outcome(service.sendPasswordResetCode(email.toLower())), nullptr);
    const QString code = backend().recoveryCode(email);
    ASSERT_EQ(code.size(), 6);

    const QString wrongCode = code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    const std::exception_ptr wrong = outcome(service.confirmPasswordReset(email, QStringLiteral("nouveau-mdp"), wrongCode));
    EXPECT_EQ(refusalIn(wrong).code(), QStringLiteral("otp_expired"));
    EXPECT_EQ(data::cloudAuthErrorText(wrong), QStringLiteral("Code invalide ou expiré. Demande un nouveau code."));
    EXPECT_FALSE(QString::fromUtf8(refusalIn(wrong).what()).contains(wrongCode));
    EXPECT_FALSE(service.isSignedIn());

    ASSERT_EQ(outcome(service.confirmPasswordReset(email, QStringLiteral("nouveau-mdp"), code)), nullptr);
    EXPECT_TRUE(service.isSignedIn());
    EXPECT_EQ(service.userId(), account.id);
    EXPECT_EQ(log.count(CloudAuthEvent::SignedIn), 1);
    EXPECT_EQ(log.count(CloudAuthEvent::UserUpdated), 1);

    // The code served once; the old password no longer opens the account, the new one does.
    EXPECT_EQ(refusalIn(outcome(service.confirmPasswordReset(email, QStringLiteral("autre-mdp"), code))).code(),
              QStringLiteral("otp_expired"));
    auto device = clientAt(sessionPath(QStringLiteral("other")));
    EXPECT_EQ(refusalIn(outcome(device->signInWithPassword(email, QStringLiteral("ancien-mdp")))).code(),
              QStringLiteral("invalid_credentials"));
    EXPECT_EQ(outcome(device->signInWithPassword(email, QStringLiteral("nouveau-mdp"))), nullptr);
}

// A loopback endpoint where nothing listens.
QString deadEndpoint()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

TEST(CloudAuthOfflineTest, WithoutAnAnswerTheFailureReadsAsNoConnectionAndSignOutStillForgets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.json"));
    const data::BackendConfig config{deadEndpoint(), QStringLiteral("public-key")};
    {
        data::BackendClient client(config, path);
        data::BackendCloudAuthService service(client);
        const std::exception_ptr failure = outcome(service.signIn(QStringLiteral("soa@exemple.mg"), QStringLiteral("mdp")));
        EXPECT_THROW(std::rethrow_exception(failure), data::BackendNetworkError);
        EXPECT_EQ(data::cloudAuthErrorText(failure),
                  QStringLiteral("Pas de connexion Internet. Vérifiez votre réseau, puis réessayez."));
        EXPECT_FALSE(service.isSignedIn());
    }

    const qint64 inAnHour = QDateTime::currentMSecsSinceEpoch() + 3'600'000;
    ASSERT_TRUE(data::SessionFile(path).write(data::BackendSession{QStringLiteral("a"), QStringLiteral("r"), inAnHour,
                                                                   3600, QStringLiteral("u"), std::nullopt}));
    data::BackendClient client(config, path);
    data::BackendCloudAuthService service(client);
    ASSERT_TRUE(service.isSignedIn());
    const std::exception_ptr signOut = outcome(service.signOut());
    EXPECT_THROW(std::rethrow_exception(signOut), data::BackendNetworkError);
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace korvi::test
