/*
 * Checks the users repository: creating users with hashed PINs, signing in by id and PIN, listing
 * and soft-deleting, editing, and resetting an administrator's PIN. Tests create users through the
 * repository and sometimes alter rows with raw SQL through exec to reach states the repository
 * doesn't offer, such as inactive or synced. They then read back with getById or verifyPin. The
 * fixture's clock and advance let updatedAt and deletedAt be compared with now(). Refusals arrive
 * as ArgumentError, whose name() names the argument at fault.
 */
#include "support/repository_fixture.h"

#include "core/security/pin_hasher.h"
#include "data/repositories/settings/argument_error.h"
#include "data/repositories/settings/initial_shop_ids.h"
#include "data/repositories/settings/users_repository.h"
#include "support/french_names.h"

using namespace korvi::data;
using korvi::core::PinHasher;
using korvi::test::await;
using korvi::test::awaitValue;
using korvi::test::failureOf;
using korvi::test::valueWhen;

namespace {

// Role strings passed to createUser; the cashier role is the default for create().
const QString kAdmin = QStringLiteral("admin");
const QString kCashier = QStringLiteral("cashier");

class UsersRepositoryTest : public korvi::test::RepositoryFixture
{
protected:
    UsersRepository repo{db(), clock()};

    // Creates a user through the repository and waits for the stored record.
    User create(const QString &name, const QString &pin, const QString &role = kCashier)
    {
        return await(repo.createUser(name, pin, role));
    }
    // Dereferences the optional result, so call it only with ids known to exist, deleted ones
    // included.
    User row(const QString &id) { return *await(repo.getById(id)); }
    // Signing in succeeds when verifyPin yields a user; a wrong PIN and an unknown id both give no
    // user.
    bool signsIn(const QString &id, const QString &pin) { return await(repo.verifyPin(id, pin)).has_value(); }

    // The argument error that a future ends with; fails the test when there is none.
    ArgumentError argumentErrorOf(QFuture<User> future)
    {
        try {
            await(future);
        } catch (const ArgumentError &error) {
            return error;
        }
        ADD_FAILURE() << "no ArgumentError";
        // After recording the failure, returns an error with an empty name, so the caller's checks
        // still run and report mismatches.
        return ArgumentError(QString(), QString());
    }
};

TEST_F(UsersRepositoryTest, ACreatedUserSignsInWithItsPinOnly)
{
    // The arguments are name, PIN, role, optional fixed id and phone; here no id is given, so one
    // is generated.
    const User user = await(repo.createUser(QStringLiteral("Hery"), QStringLiteral("2580"), kCashier, std::nullopt,
                                            QStringLiteral("034 12 345 67")));
    EXPECT_EQ(user.id.size(), 36);
    EXPECT_EQ(user.phone, QStringLiteral("034 12 345 67"));
    EXPECT_TRUE(user.active);
    EXPECT_FALSE(user.isSynced);
    EXPECT_EQ(user.createdAt, now());
    // The stored hash must not contain the PIN. PinHasher can still read the PIN's length, 4, back
    // from the hash.
    EXPECT_FALSE(user.pinHash.contains(QStringLiteral("2580")));
    EXPECT_EQ(PinHasher::expectedLength(user.pinHash), 4);

    // A correct sign-in returns the same record that creation returned.
    const std::optional<User> signedIn = await(repo.verifyPin(user.id, QStringLiteral("2580")));
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(*signedIn, user);
    // Every near miss is refused: one digit off, too short, too long, a trailing space, a leading
    // space, and empty. Sign-in does not trim, unlike administrator creation further down.
    for (const QString &wrong : {QStringLiteral("2581"), QStringLiteral("258"), QStringLiteral("25800"),
                                 QStringLiteral("2580 "), QStringLiteral(" 2580"), QString()})
        EXPECT_FALSE(signsIn(user.id, wrong)) << wrong.toStdString();
    EXPECT_FALSE(signsIn(QStringLiteral("unknown"), QStringLiteral("2580")));
}

TEST_F(UsersRepositoryTest, DeletedOrInactiveUsersCannotSignIn)
{
    const User deleted = create(QStringLiteral("Ancien"), QStringLiteral("1111"));
    await(repo.softDelete(deleted.id));
    const User inactive = create(QStringLiteral("Pause"), QStringLiteral("2222"));
    // Raw SQL sets the user inactive without deleting it, which the repository offers no method
    // for.
    exec(QStringLiteral("UPDATE users SET active = 0 WHERE id = ?"), {inactive.id});
    EXPECT_FALSE(signsIn(deleted.id, QStringLiteral("1111")));
    EXPECT_FALSE(signsIn(inactive.id, QStringLiteral("2222")));
}

TEST_F(UsersRepositoryTest, AnAdministratorNeedsFourToSixDigits)
{
    // These PINs are too short, too long, contain a letter, contain an inner space, are empty, or
    // use digits from a non-Latin script. Each is refused for an administrator.
    for (const QString &bad : {QStringLiteral("123"), QStringLiteral("1234567"), QStringLiteral("12a4"),
                               QStringLiteral("12 34"), QString(), QStringLiteral("١٢٣٤")}) {
        const ArgumentError error = argumentErrorOf(repo.createUser(QStringLiteral("Patron"), bad, kAdmin));
        EXPECT_EQ(error.name(), QStringLiteral("pin")) << bad.toStdString();
        EXPECT_STREQ(error.what(), "PIN administrateur invalide");
    }
    // None of the refused attempts created a row.
    EXPECT_FALSE(await(repo.hasAnyUser()));

    // Surrounding spaces are trimmed on creation, leaving six digits. Sign-in with the same padded
    // string still fails.
    const User admin = create(QStringLiteral("Patron"), QStringLiteral(" 482913 "), kAdmin);
    EXPECT_EQ(PinHasher::expectedLength(admin.pinHash), 6);
    EXPECT_TRUE(signsIn(admin.id, QStringLiteral("482913")));
    EXPECT_FALSE(signsIn(admin.id, QStringLiteral(" 482913 ")));
}

TEST_F(UsersRepositoryTest, ACashierMayHaveNoPinAndAFixedIdMayBeGiven)
{
    // A cashier with a whitespace-only PIN gets an empty hash instead of a refusal. That cashier
    // cannot then sign in, even with an empty PIN.
    const User cashier = create(QStringLiteral(" Lala "), QStringLiteral("   "));
    EXPECT_EQ(cashier.pinHash, QString());
    EXPECT_EQ(cashier.name, QStringLiteral(" Lala ")); // stored as given
    EXPECT_EQ(cashier.phone, std::nullopt);
    EXPECT_FALSE(signsIn(cashier.id, QString()));

    // A fixed id derived from the shop id is used as given instead of a generated one.
    const QString id = initialAdminId(QStringLiteral("shop-1"));
    const User admin = await(repo.createUser(QStringLiteral("Patron"), QStringLiteral("1234"), kAdmin, id));
    EXPECT_EQ(admin.id, id);
    EXPECT_EQ(row(id).role, kAdmin);
}

TEST_F(UsersRepositoryTest, HasAnyUserCountsInactiveUsersButNotDeletedOnes)
{
    // No users at first. An inactive user still counts for hasAnyUser but is missing from the
    // active list; only soft deletion makes hasAnyUser false again.
    EXPECT_FALSE(await(repo.hasAnyUser()));
    const User user = create(QStringLiteral("Hery"), QStringLiteral("2580"));
    exec(QStringLiteral("UPDATE users SET active = 0"));
    EXPECT_TRUE(await(repo.hasAnyUser()));
    EXPECT_TRUE(await(repo.getActiveUsers()).isEmpty());
    await(repo.softDelete(user.id));
    EXPECT_FALSE(await(repo.hasAnyUser()));
}

TEST_F(UsersRepositoryTest, ActiveUsersAreListedByNameAndFollowDeletions)
{
    // Created in non-alphabetical order, so the listing's order must come from sorting by name.
    const User zo = create(QStringLiteral("Zo"), QStringLiteral("1111"));
    create(QStringLiteral("Andry"), QStringLiteral("2222"), kAdmin);
    create(QStringLiteral("Miora"), QStringLiteral("3333"));
    auto live = repo.watchActiveUsers();
    const QList<User> first = awaitValue(*live);
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0].name, QStringLiteral("Andry"));
    EXPECT_EQ(first[2].name, QStringLiteral("Zo"));

    // The clock moves so the deletion's stamps differ from the creation time.
    advance(60);
    // softDelete reports the number of rows it changed, here 1.
    EXPECT_EQ(await(repo.softDelete(zo.id)), 1);
    // The live list must drop the deleted user without being asked again.
    const QList<User> after = valueWhen(*live, [](const auto &l) { return l.size() == 2; });
    EXPECT_EQ(after[1].name, QStringLiteral("Miora"));
    EXPECT_EQ(await(repo.getActiveUsers()).size(), 2);

    // Soft deletion stamps deletedAt and updatedAt with now(), clears active and marks the row
    // unsynced. The row stays readable by id.
    const User deleted = row(zo.id);
    EXPECT_EQ(deleted.deletedAt, now());
    EXPECT_EQ(deleted.updatedAt, now());
    EXPECT_FALSE(deleted.active);
    EXPECT_FALSE(deleted.isSynced);
}

TEST_F(UsersRepositoryTest, ActiveUsersComeInFrenchOrder)
{
    // PINs count up from 1001, giving each user a distinct four-digit PIN.
    int pin = 1000;
    for (const QString &name : korvi::test::kUnsortedNames)
        create(name, QString::number(++pin));
    QStringList names;
    for (const User &user : awaitValue(*repo.watchActiveUsers()))
        names.append(user.name);
    // The expected order is the shared French-collation list, so accents and case must sort as
    // that list does.
    EXPECT_EQ(names, korvi::test::kNamesInFrenchOrder);
}

TEST_F(UsersRepositoryTest, EditsTouchOneRowAndReportHowMany)
{
    const User hery = create(QStringLiteral("Hery"), QStringLiteral("2580"));
    const User other = create(QStringLiteral("Lala"), QStringLiteral("1357"));
    // Marking every row synced lets the test see which rows each edit makes unsynced again.
    exec(QStringLiteral("UPDATE users SET is_synced = 1"));
    advance(60);

    // Only name and phone change; an empty phone is stored as empty, not null. Role and PIN hash
    // are kept.
    EXPECT_EQ(await(repo.updateUser(hery.id, QStringLiteral("Hery R."), QString())), 1);
    User after = row(hery.id);
    EXPECT_EQ(after.name, QStringLiteral("Hery R."));
    EXPECT_EQ(after.phone, QString());
    EXPECT_EQ(after.role, kCashier);
    EXPECT_EQ(after.pinHash, hery.pinHash);
    EXPECT_FALSE(after.isSynced);
    EXPECT_EQ(after.updatedAt, now());

    // A five-digit PIN is accepted for a cashier, and it replaces the old one for sign-in.
    EXPECT_EQ(await(repo.resetPin(hery.id, QStringLiteral("97531"))), 1);
    EXPECT_TRUE(signsIn(hery.id, QStringLiteral("97531")));
    EXPECT_FALSE(signsIn(hery.id, QStringLiteral("2580")));
    // The other user is untouched: still synced, and its own PIN still signs in.
    EXPECT_TRUE(row(other.id).isSynced);
    EXPECT_TRUE(signsIn(other.id, QStringLiteral("1357")));

    // An unknown or empty id changes zero rows and raises no error, for each of the three edits.
    for (const QString &unknown : {QStringLiteral("nope"), QString()}) {
        EXPECT_EQ(await(repo.updateUser(unknown, QStringLiteral("X"), std::nullopt)), 0);
        EXPECT_EQ(await(repo.resetPin(unknown, QStringLiteral("0000"))), 0);
        EXPECT_EQ(await(repo.softDelete(unknown)), 0);
    }
}

TEST_F(UsersRepositoryTest, SecureLegacyAdminSetsTheNewPinOfAnActiveAdministrator)
{
    const User admin = create(QStringLiteral("Patron"), QStringLiteral("1234"), kAdmin);
    exec(QStringLiteral("UPDATE users SET is_synced = 1"));
    advance(60);

    // The new PIN is trimmed of its surrounding spaces, and the result reports which user was
    // repaired.
    const LegacyAdminRepairResult result = await(repo.secureLegacyAdmin(admin.id, QStringLiteral(" 864209 ")));
    EXPECT_EQ(result.userId, admin.id);
    EXPECT_TRUE(signsIn(admin.id, QStringLiteral("864209")));
    EXPECT_FALSE(signsIn(admin.id, QStringLiteral("1234")));
    EXPECT_FALSE(row(admin.id).isSynced);
    EXPECT_EQ(row(admin.id).updatedAt, now());
}

TEST_F(UsersRepositoryTest, SecureLegacyAdminRefusesEveryoneButAnActiveAdministrator)
{
    // Three users that must not qualify: a cashier, a deleted administrator and an inactive
    // administrator. An unknown id is added in the cases below.
    const User cashier = create(QStringLiteral("Lala"), QStringLiteral("1357"));
    const User deletedAdmin = create(QStringLiteral("Ancien patron"), QStringLiteral("2468"), kAdmin);
    await(repo.softDelete(deletedAdmin.id));
    const User inactiveAdmin = create(QStringLiteral("Patron en pause"), QStringLiteral("3579"), kAdmin);
    exec(QStringLiteral("UPDATE users SET active = 0 WHERE id = ?"), {inactiveAdmin.id});

    struct Case
    {
        const char *what;
        QString id;
        QString pin;
    };
    const Case cases[] = {{"cashier", cashier.id, QStringLiteral("1357")},
                          {"deleted admin", deletedAdmin.id, QStringLiteral("2468")},
                          {"inactive admin", inactiveAdmin.id, QStringLiteral("3579")},
                          {"unknown", QStringLiteral("nope"), QString()}};
    for (const Case &c : cases) {
        // Snapshot the record, or its absence, so the test can show the refused call wrote
        // nothing.
        const std::optional<User> before = await(repo.getById(c.id));
        // Every case fails with the same message, whichever reason made the user ineligible.
        EXPECT_EQ(failureOf(repo.secureLegacyAdmin(c.id, QStringLiteral("999999"))), "Administrateur actif introuvable")
            << c.what;
        EXPECT_EQ(await(repo.getById(c.id)), before) << c.what; // nothing written
    }
    EXPECT_TRUE(signsIn(cashier.id, QStringLiteral("1357")));
}

TEST_F(UsersRepositoryTest, SecureLegacyAdminChecksTheNewPinFirst)
{
    const User admin = create(QStringLiteral("Patron"), QStringLiteral("1234"), kAdmin);
    // A new PIN that is too short, too long or non-numeric is refused, with the error naming
    // newPin.
    for (const QString &bad : {QStringLiteral("12"), QStringLiteral("1234567"), QStringLiteral("abcd")}) {
        try {
            await(repo.secureLegacyAdmin(admin.id, bad));
            ADD_FAILURE() << bad.toStdString();
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.name(), QStringLiteral("newPin"));
            EXPECT_STREQ(error.what(), "PIN invalide");
        }
    }
    // An unknown user with a bad PIN is told about the PIN: nothing was looked up.
    EXPECT_EQ(failureOf(repo.secureLegacyAdmin(QStringLiteral("nope"), QStringLiteral("1"))), "PIN invalide");
    // The refused attempts left the old PIN working.
    EXPECT_TRUE(signsIn(admin.id, QStringLiteral("1234")));
}

} // namespace
