/*
 * Tests the local PIN sign-in against a fixture container that holds two users, an admin and a
 * cashier, created again for each test. Each test drives the controller's login, logout and
 * setUser, then checks the resulting state and the futures' results. Several tests start a login
 * and change the state before awaiting it, to show that only the latest request takes effect.
 * AuthState's admin check is also tested on its own, without the container.
 */
#include "support/container_fixture.h"

namespace korvi::test {
namespace {

class AuthControllerTest : public ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        auto users = container().usersRepositoryProvider();
        // await blocks on the repository's future, so both users exist with their ids before any
        // test body runs.
        admin = await(users->createUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin")));
        cashier = await(users->createUser(QStringLiteral("Aina"), QStringLiteral("5678"), QStringLiteral("cashier")));
    }

    app::AuthController &auth() { return container().authControllerProvider(); }
    // Gives an empty string when no one is signed in, so comparing it with a user's id simply
    // fails.
    QString signedInId() { return auth().state().user ? auth().state().user->id : QString(); }

    data::User admin;
    data::User cashier;
};

TEST(AuthStateTest, OnlyASignedInAdminIsAdmin)
{
    data::User user;
    user.role = QStringLiteral("admin");
    EXPECT_TRUE(app::AuthState{user}.isAdmin());
    user.role = QStringLiteral("cashier");
    EXPECT_FALSE(app::AuthState{user}.isAdmin());
    // The role comparison is case-sensitive, so "Admin" does not count as an admin.
    user.role = QStringLiteral("Admin");
    EXPECT_FALSE(app::AuthState{user}.isAdmin());
    // A default state has no user, so it is neither admin nor signed in.
    EXPECT_FALSE(app::AuthState{}.isAdmin());
    EXPECT_FALSE(app::AuthState{}.isSignedIn());
}

TEST_F(AuthControllerTest, ARightPinSignsInAndAWrongOneChangesNothing)
{
    EXPECT_TRUE(awaitOnLoop(auth().login(admin.id, QStringLiteral("1234"))));
    EXPECT_EQ(signedInId(), admin.id);
    EXPECT_TRUE(auth().state().isAdmin());

    // Three attempts must each fail: a right PIN for the wrong user, an unknown user id, and an
    // empty PIN. The PIN is streamed into the failure message to show which case broke.
    for (const auto &[userId, pin] : {std::pair{cashier.id, QStringLiteral("1234")},
                                      std::pair{QStringLiteral("unknown"), QStringLiteral("5678")},
                                      std::pair{cashier.id, QString()}})
        EXPECT_FALSE(awaitOnLoop(auth().login(userId, pin))) << pin.toStdString();
    // The failed attempts leave the earlier admin session in place.
    EXPECT_EQ(signedInId(), admin.id);

    auth().logout();
    EXPECT_FALSE(auth().state().isSignedIn());
}

TEST_F(AuthControllerTest, ALogoutDuringALoginWins)
{
    QFuture<bool> login = auth().login(cashier.id, QStringLiteral("5678"));
    // logout runs before the pending login is awaited, so the login must resolve false and leave
    // no one signed in.
    auth().logout();
    EXPECT_FALSE(awaitOnLoop(login));
    EXPECT_FALSE(auth().state().isSignedIn());
}

TEST_F(AuthControllerTest, OfTwoLoginsInFlightOnlyTheLastSignsIn)
{
    QFuture<bool> first = auth().login(admin.id, QStringLiteral("1234"));
    QFuture<bool> second = auth().login(cashier.id, QStringLiteral("5678"));
    // The second login is awaited first. The first one has been superseded, so it resolves false
    // even though its PIN is right.
    EXPECT_TRUE(awaitOnLoop(second));
    EXPECT_FALSE(awaitOnLoop(first));
    EXPECT_EQ(signedInId(), cashier.id);
}

TEST_F(AuthControllerTest, ASetUserDuringALoginWins)
{
    QFuture<bool> login = auth().login(cashier.id, QStringLiteral("5678"));
    // setUser lands while the cashier's PIN check is pending, so the check must not overwrite the
    // admin it set.
    auth().setUser(admin);
    EXPECT_FALSE(awaitOnLoop(login));
    EXPECT_EQ(signedInId(), admin.id);
}

TEST_F(AuthControllerTest, APinCheckedOnOneShopNeverSignsIntoAnother)
{
    QFuture<bool> login = auth().login(cashier.id, QStringLiteral("5678"));
    // The active shop moves to "b" while the PIN check against shop a's users is still pending, so
    // the login must fail.
    activate(QStringLiteral("b"));
    EXPECT_FALSE(awaitOnLoop(login));
    EXPECT_FALSE(auth().state().isSignedIn());
}

TEST_F(AuthControllerTest, EveryChangeIsTold)
{
    int told = 0;
    QObject::connect(&auth(), &app::AuthController::stateChanged, [&told] { ++told; });
    awaitOnLoop(auth().login(admin.id, QStringLiteral("1234")));
    auth().setUser(cashier);
    auth().logout();
    // Exactly three emissions are expected: login, setUser and logout each emit once, and the
    // count would be higher if any of them emitted twice.
    EXPECT_EQ(told, 3);
}

} // namespace
} // namespace korvi::test
