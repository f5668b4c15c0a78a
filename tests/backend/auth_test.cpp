// Password accounts: sign-up, sign-in, refresh, sign-out and recovery by a mailed code.

#include "support/hosted/hosted_backend_test.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace korvi::test::hosted {
namespace {

// Each test gets a fresh client and a new address, so the accounts one test makes cannot meet
// another's.
class AuthTest : public HostedBackendTest
{
protected:
    void SetUp() override
    {
        HostedBackendTest::SetUp();
        client = clientFor();
        // The random 128-bit id keeps addresses distinct across runs. The mixed case lets the
        // tests check that the backend stores the address lowercased.
        email = QStringLiteral("Soa.%1@Example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    // Posts the body as JSON to /auth/v1/<endpoint> through the fixture's client. The optional
    // query carries grant_type for the token endpoint.
    HostedReply call(const QString &endpoint, const QJsonObject &body, const QUrlQuery &query = {})
    {
        return client->post(QStringLiteral("/auth/v1/") + endpoint, QJsonDocument(body).toJson(), query);
    }
    // signIn and refresh both use the token endpoint and differ only in grant_type and in what the
    // body carries.
    HostedReply signIn(const QString &password)
    {
        return call(QStringLiteral("token"), {{"email", email}, {"password", password}},
                    QUrlQuery({{"grant_type", "password"}}));
    }
    HostedReply refresh(const QString &token)
    {
        return call(QStringLiteral("token"), {{"refresh_token", token}}, QUrlQuery({{"grant_type", "refresh_token"}}));
    }
    // Both helpers read a top-level string from the reply's JSON, so an error code is compared as
    // plain text.
    static QString errorCode(const HostedReply &reply) { return reply.json()[QStringLiteral("error_code")].toString(); }
    static QString field(const HostedReply &reply, const char *key) { return reply.json()[QLatin1String(key)].toString(); }

    std::unique_ptr<HostedClient> client;
    QString email;
};

TEST_F(AuthTest, SignUpOpensASessionThatSignInRefreshAndSignOutCarryOn)
{
    // Sign-up answers with a session at once: the user, a bearer token and a 3600-second lifetime,
    // with no separate sign-in needed.
    const HostedReply signedUp = call(QStringLiteral("signup"), {{"email", email}, {"password", "mot-de-passe"}});
    ASSERT_EQ(signedUp.status, 200) << signedUp.body.constData();
    const QJsonObject user = signedUp.json()[QStringLiteral("user")].toObject();
    EXPECT_EQ(user[QStringLiteral("email")].toString(), email.toLower());
    EXPECT_FALSE(QUuid::fromString(user[QStringLiteral("id")].toString()).isNull());
    EXPECT_EQ(field(signedUp, "token_type"), QStringLiteral("bearer"));
    EXPECT_EQ(signedUp.json()[QStringLiteral("expires_in")].toInt(), 3600);

    // The session's token opens the account's data; its first shop is its own id.
    const auto device = clientFor();
    device->setAccessToken(field(signedUp, "access_token"));
    EXPECT_EQ(device->get(QStringLiteral("/rest/v1/shops")).status, 200);
    // Filters users on shopId equal to the new user's id, since the account's first shop takes
    // that id.
    EXPECT_EQ(device->get(QStringLiteral("/rest/v1/users"),
                          QUrlQuery({{"shopId", "eq." + user[QStringLiteral("id")].toString()}}))
                  .status,
              200);

    // Uppercasing the same address must still hit the existing account, so the duplicate check
    // ignores case even with another password.
    const HostedReply again = call(QStringLiteral("signup"), {{"email", email.toUpper()}, {"password", "autre-mot"}});
    EXPECT_EQ(again.status, 422);
    EXPECT_EQ(errorCode(again), QStringLiteral("user_already_exists"));
    // The 'x' prefix gives an unused address, so the refusal can only come from the five-character
    // password and not from the account above.
    const HostedReply weak = call(QStringLiteral("signup"), {{"email", QString(u'x' + email)}, {"password", "12345"}});
    EXPECT_EQ(weak.status, 422);
    EXPECT_EQ(errorCode(weak), QStringLiteral("weak_password"));

    const HostedReply wrong = signIn(QStringLiteral("pas-le-bon"));
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(errorCode(wrong), QStringLiteral("invalid_credentials"));
    const HostedReply signedIn = signIn(QStringLiteral("mot-de-passe"));
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(signedIn.json()[QStringLiteral("user")][QStringLiteral("id")], user[QStringLiteral("id")]);

    // A refresh token serves once and hands on the next one.
    const HostedReply refreshed = refresh(field(signedIn, "refresh_token"));
    ASSERT_EQ(refreshed.status, 200);
    // Each refresh hands out a new refresh token and spends the one it used. Reusing the spent one
    // gives refresh_token_already_used, not the not-found code seen after sign-out.
    EXPECT_NE(field(refreshed, "refresh_token"), field(signedIn, "refresh_token"));
    const HostedReply reused = refresh(field(signedIn, "refresh_token"));
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(errorCode(reused), QStringLiteral("refresh_token_already_used"));

    // Signing out ends every session of the user: no refresh token is left.
    device->setAccessToken(field(refreshed, "access_token"));
    // Logout is authorised by the refreshed access token and answers 204.
    EXPECT_EQ(device->post(QStringLiteral("/auth/v1/logout"), {}).status, 204);
    EXPECT_EQ(errorCode(refresh(field(refreshed, "refresh_token"))), QStringLiteral("refresh_token_not_found"));
    // The sign-up session never called logout, yet its refresh token is gone too, so logout ends
    // every session of the user.
    EXPECT_EQ(errorCode(refresh(field(signedUp, "refresh_token"))), QStringLiteral("refresh_token_not_found"));
    // A client that sets no access token is refused by logout with 401.
    EXPECT_EQ(clientFor()->post(QStringLiteral("/auth/v1/logout"), {}).status, 401);
}

TEST_F(AuthTest, AMailedCodeOpensASessionOnceAndThePasswordChanges)
{
    ASSERT_EQ(call(QStringLiteral("signup"), {{"email", email}, {"password", "ancien-mot"}}).status, 200);

    // An unknown address is answered 200 like a known one, and no code is recorded for it.
    EXPECT_EQ(call(QStringLiteral("recover"), {{"email", "nobody@example.test"}}).status, 200);
    EXPECT_TRUE(backend().recoveryCode(QStringLiteral("nobody@example.test")).isEmpty());

    ASSERT_EQ(call(QStringLiteral("recover"), {{"email", email}}).status, 200);
    // The tests expect recoveryCode to read the code the backend would mail, and that code to be
    // exactly six digits.
    const QString code = backend().recoveryCode(email);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6}$")).match(code).hasMatch()) << code.toStdString();

    // Chooses a code certain to differ from the real one: 000000, or 000001 when the real code is
    // 000000.
    const QString wrongCode = code == QStringLiteral("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
    const HostedReply refused = call(QStringLiteral("verify"), {{"type", "recovery"}, {"email", email}, {"token", wrongCode}});
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(errorCode(refused), QStringLiteral("otp_expired"));

    // The real code still works after the wrong one was refused, so a failed attempt does not use
    // it up.
    const HostedReply verified = call(QStringLiteral("verify"), {{"type", "recovery"}, {"email", email}, {"token", code}});
    ASSERT_EQ(verified.status, 200) << verified.body.constData();
    // A verified code opens a session only once: the same code sent again is refused with 403.
    EXPECT_EQ(call(QStringLiteral("verify"), {{"type", "recovery"}, {"email", email}, {"token", code}}).status, 403);

    const auto session = clientFor();
    session->setAccessToken(field(verified, "access_token"));
    const HostedReply same = session->send("PUT", QStringLiteral("/auth/v1/user"), {},
                                           QJsonDocument(QJsonObject{{"password", "ancien-mot"}}).toJson(), {});
    // Setting the current password again is refused with same_password. Only the error code is
    // checked, not the status.
    EXPECT_EQ(errorCode(same), QStringLiteral("same_password"));
    const HostedReply updated = session->send("PUT", QStringLiteral("/auth/v1/user"), {},
                                              QJsonDocument(QJsonObject{{"password", "nouveau-mot"}}).toJson(), {});
    ASSERT_EQ(updated.status, 200) << updated.body.constData();
    EXPECT_EQ(field(updated, "email"), email.toLower());

    // After the change, the old password fails with 400 and the new one signs in.
    EXPECT_EQ(signIn(QStringLiteral("ancien-mot")).status, 400);
    EXPECT_EQ(signIn(QStringLiteral("nouveau-mot")).status, 200);
    // Without an access token, updating the user is refused with 401.
    EXPECT_EQ(clientFor()->send("PUT", QStringLiteral("/auth/v1/user"), {}, "{}", {}).status, 401);
}

} // namespace
} // namespace korvi::test::hosted
