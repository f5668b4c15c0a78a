/*
 * Drives the users settings screen through its real widgets, dialogs and menus, checking results
 * in the users repository and, for PIN resets, in a second shop database. The fixture opens the
 * screen under the signed-in administrator and waits for its first rows. Helpers open the add
 * dialog, read and discard the next snack bar, and open a row's menu to list or trigger its
 * actions by object name. Tests await the repository rather than trusting the screen. TearDown
 * closes every leftover window except the router's view, so no dialog or menu reaches the next
 * test.
 */
#include "features/users/user_form_dialog.h"
#include "features/users/user_management_screen.h"
#include "features/users/user_row.h"
#include "core/security/pin_hasher.h"
#include "data/repositories/settings/users_repository.h"
#include "support/stock_screen_fixture.h"
#include "ui/app_top_bar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace korvi::test {
namespace {

using users::UserFormDialog;
using users::UserManagementScreen;

// "/settings/users" over shop a, its administrator "Patron" (PIN 1234) signed in.
class UserManagementTest : public StockScreenFixture
{
protected:
    void SetUp() override
    {
        StockScreenFixture::SetUp();
        router().view()->resize(1100, 760);
        screen = open<UserManagementScreen>(QStringLiteral("/settings/users"));
        ASSERT_NE(screen, nullptr);
        // The rows appear only after the screen opens, so tests start once at least one row, the
        // administrator's, is shown.
        ASSERT_TRUE(waitUntil([this] { return !screen->rows().isEmpty(); }));
    }

    void TearDown() override
    {
        ui::test::closeWindowsBut(router().view());
        StockScreenFixture::TearDown();
    }

    // Opens the add dialog and saves it with these texts; the message that follows.
    QString addCashier(const QString &name, const QString &pin, const QString &phone = QString())
    {
        // Fields are taken by position: 0 is the name, 1 the phone and 2 the PIN.
        click(screen->addButton());
        UserFormDialog *dialog = surface<UserFormDialog>();
        // Returns a text rather than failing here, so the caller's EXPECT on the message shows
        // what went wrong.
        if (!dialog)
            return QStringLiteral("no dialog");
        dialog->field(0)->setText(name);
        dialog->field(1)->setText(phone);
        dialog->field(2)->setText(pin);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        return snackAfterChange();
    }

    // The next message at the bottom of the window, taken away once read so that the
    // one after it is a new one.
    QString snackAfterChange()
    {
        ui::SnackBar *bar = nullptr;
        // If no bar appears before the wait ends, bar stays null and an empty text is returned.
        waitUntil([&] { return (bar = ui::SnackBar::current(router().view())) != nullptr && bar->isVisible(); });
        if (!bar)
            return QString();
        const QString text = bar->message();
        // Deleting the bar once read means SnackBar::current can only find a later one.
        delete bar;
        return text;
    }

    QList<data::User> activeUsers()
    {
        // Read straight from the repository, so a test checks what was stored and not what the
        // screen shows.
        return await(container().usersRepositoryProvider()->getActiveUsers());
    }

    std::optional<data::User> userNamed(const QString &name)
    {
        // Returns the first active user with exactly this name, or none; the comparison is on the
        // name as stored.
        for (const data::User &u : activeUsers()) {
            if (u.name == name)
                return u;
        }
        return std::nullopt;
    }

    users::UserRow *rowOf(const QString &userId)
    {
        for (users::UserRow *row : screen->rows()) {
            if (row->user().id == userId)
                return row;
        }
        return nullptr;
    }

    // The menu of a user's row, opened by its button; its actions' names.
    QStringList menuOf(const QString &userId, QMenu **opened = nullptr)
    {
        users::UserRow *row = rowOf(userId);
        // Sentinel lists rather than failures, so the comparison in the test reports a missing row
        // or menu.
        if (!row)
            return {QStringLiteral("no row")};
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        QMenu *menu = nullptr;
        // Waits until a QMenu is the application's active popup and takes that as the row's menu.
        waitUntil([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; });
        if (!menu)
            return {QStringLiteral("no menu")};
        QStringList names;
        // Actions are identified by their object names, not by their shown texts.
        for (const QAction *action : menu->actions())
            names.append(action->objectName());
        // When opened is given, the menu stays open for the caller, which must close it.
        if (opened)
            *opened = menu;
        else
            menu->close();
        return names;
    }

    void choose(const QString &userId, const QString &action)
    {
        QMenu *menu = nullptr;
        menuOf(userId, &menu);
        // ASSERT_ in a void helper only returns from the helper; the failure is recorded and the
        // calling test continues.
        ASSERT_NE(menu, nullptr);
        QAction *found = menu->findChild<QAction *>(action);
        ASSERT_NE(found, nullptr) << action.toStdString();
        // The popup is closed first, and the action is then triggered directly rather than
        // clicked.
        menu->close();
        found->trigger();
    }

    UserManagementScreen *screen = nullptr;
};

TEST_F(UserManagementTest, ACashierIsAddedOnlyWithANameAndAPinOfFourToSixDigits)
{
    grab(QStringLiteral("users_list"));
    // A PIN needs four to six digits after trimming. Blanks around it are accepted, a blank inside
    // is not, and the empty PIN is refused.
    const struct
    {
        const char *pin;
        bool accepted;
    } cases[] = {{"1234", true},  {"123456", true}, {" 4321 ", true}, {"123", false},
                 {"1234567", false}, {"12 34", false}, {"", false}};
    int added = 0;
    for (const auto &c : cases) {
        // The number follows the count of stored cashiers, so a refused attempt's name is used
        // again by the next attempt. After the three accepted PINs, all four refused ones try
        // "Caissier 4".
        const QString name = QStringLiteral("Caissier %1").arg(added + 1);
        const QString message = addCashier(name, QString::fromLatin1(c.pin));
        EXPECT_EQ(message, c.accepted ? QStringLiteral("Utilisateur enregistré")
                                      : QStringLiteral("Le PIN doit avoir 4 à 6 chiffres"))
            << c.pin;
        const std::optional<data::User> stored = userNamed(name);
        EXPECT_EQ(stored.has_value(), c.accepted) << c.pin;
        if (stored) {
            ++added;
            EXPECT_EQ(stored->role, QStringLiteral("cashier"));
            // The stored hash is of the trimmed PIN, so " 4321 " verifies as 4321.
            EXPECT_TRUE(core::PinHasher::verify(QString::fromLatin1(c.pin).trimmed(), stored->pinHash)) << c.pin;
            // A phone left blank is stored as none.
            EXPECT_EQ(stored->phone, std::nullopt);
        }
    }
    // Expects the administrator plus each accepted cashier, first in the repository and then in
    // the rows once they refresh.
    EXPECT_EQ(activeUsers().size(), 1 + added);
    EXPECT_TRUE(waitUntil([&] { return screen->rows().size() == 1 + added; }));
}

TEST_F(UserManagementTest, AMissingNameIsSaidAsSuchAndNothingIsCreated)
{
    click(screen->addButton());
    UserFormDialog *dialog = surface<UserFormDialog>();
    ASSERT_NE(dialog, nullptr);
    // The name field takes the focus when the dialog opens.
    EXPECT_TRUE(waitUntil([&] { return dialog->field(0)->hasFocus(); }));
    grab(QStringLiteral("users_add_dialog"));
    // A name made only of blanks counts as missing.
    dialog->field(0)->setText(QStringLiteral("   "));
    dialog->field(2)->setText(QStringLiteral("1234"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(snackAfterChange(), QStringLiteral("Indique le nom du caissier."));
    // Only the administrator remains.
    EXPECT_EQ(activeUsers().size(), 1);
}

TEST_F(UserManagementTest, AnAdministratorWithoutPinSetsOneBeforeAddingACashier)
{
    // Both the stored hash and the signed-in copy are cleared. The wait below makes sure the
    // screen's row shows the empty hash before the add button is pressed.
    await(container().appDatabaseProvider()->run(
        [](data::SqlConnection &c) { c.execute(QStringLiteral("UPDATE users SET pin_hash = ''")); }));
    // The signed-in copy has no PIN either, as after a first run without one.
    data::User withoutPin = user;
    withoutPin.pinHash.clear();
    container().authControllerProvider().setUser(withoutPin);
    ASSERT_TRUE(waitUntil([&] { return rowOf(user.id) && rowOf(user.id)->user().pinHash.isEmpty(); }));

    click(screen->addButton());
    ui::ConfirmDialog *ask = surface<ui::ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    // With no PIN on the signed-in account, the add button asks for one first instead of opening
    // the cashier form.
    EXPECT_EQ(ask->titleLabel()->text(), QStringLiteral("Protège d'abord ton accès"));
    grab(QStringLiteral("users_pin_first"));
    QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);

    UserFormDialog *pin = surface<UserFormDialog>();
    ASSERT_NE(pin, nullptr);
    // The PIN form uses only field 0.
    pin->field(0)->setText(QStringLiteral("2468"));
    QTest::mouseClick(pin->saveButton(), Qt::LeftButton);
    EXPECT_EQ(snackAfterChange(), QStringLiteral("PIN réinitialisé"));
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("2468"), userNamed(QStringLiteral("Patron"))->pinHash));

    // The next tap opens the cashier form.
    EXPECT_TRUE(waitUntil([&] { return screen->addButton()->isEnabled(); }));
    click(screen->addButton());
    UserFormDialog *form = surface<UserFormDialog>();
    ASSERT_NE(form, nullptr);
    // Three texts: name, phone and PIN, the same positions addCashier fills.
    EXPECT_EQ(form->texts().size(), 3);
}

TEST_F(UserManagementTest, OnlyCashiersOtherThanTheSignedInUserCanBeDeleted)
{
    // Adds a second administrator and a cashier. The wait makes sure all three rows are shown
    // before any menu is read.
    const data::User other = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Associée"), QStringLiteral("5555"), QStringLiteral("admin")));
    const data::User cashier = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Bako"), QStringLiteral("1111"), QStringLiteral("cashier")));
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 3; }));

    const QStringList kept{QStringLiteral("user-edit"), QStringLiteral("user-reset-pin")};
    // Neither the signed-in user nor another administrator offers delete; only the cashier does.
    EXPECT_EQ(menuOf(user.id), kept);
    EXPECT_EQ(menuOf(other.id), kept);
    QMenu *opened = nullptr;
    EXPECT_EQ(menuOf(cashier.id, &opened), kept + QStringList{QStringLiteral("user-delete")});
    // A QPointer becomes null if the menu is destroyed before the grab, so the menu is closed only
    // while it still exists.
    QPointer<QMenu> menu = opened;
    grab(QStringLiteral("users_menu"));
    if (menu)
        menu->close();

    choose(cashier.id, QStringLiteral("user-delete"));
    ui::ConfirmDialog *ask = surface<ui::ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->messageLabel()->text(), QStringLiteral("Supprimer « Bako » ?"));
    QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(snackAfterChange(), QStringLiteral("Utilisateur supprimé"));
    EXPECT_TRUE(waitUntil([&] { return rowOf(cashier.id) == nullptr; }));
    // Deletion is soft: the user is still found by id, with deletedAt set and active false, though
    // its row is gone.
    const std::optional<data::User> gone = await(container().usersRepositoryProvider()->getById(cashier.id));
    ASSERT_TRUE(gone.has_value());
    EXPECT_TRUE(gone->deletedAt.has_value());
    EXPECT_FALSE(gone->active);
}

TEST_F(UserManagementTest, EditingChangesNameAndPhoneButNeverTheRole)
{
    const data::User cashier = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Bako"), QStringLiteral("1111"), QStringLiteral("cashier"), std::nullopt,
        QStringLiteral("0340000000")));
    ASSERT_TRUE(waitUntil([&] { return rowOf(cashier.id) != nullptr; }));
    choose(cashier.id, QStringLiteral("user-edit"));
    UserFormDialog *dialog = surface<UserFormDialog>();
    ASSERT_NE(dialog, nullptr);
    // The edit form shows the name and phone only, with no PIN or role field.
    EXPECT_EQ(dialog->texts(), (QStringList{QStringLiteral("Bako"), QStringLiteral("0340000000")}));
    // Blanks around the name are trimmed, and a phone of only blanks is stored as none.
    dialog->field(0)->setText(QStringLiteral("  Bako Rabe "));
    dialog->field(1)->setText(QStringLiteral("  "));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(snackAfterChange(), QStringLiteral("Utilisateur enregistré"));
    const data::User stored = *await(container().usersRepositoryProvider()->getById(cashier.id));
    EXPECT_EQ(stored.name, QStringLiteral("Bako Rabe"));
    EXPECT_EQ(stored.phone, std::nullopt);
    EXPECT_EQ(stored.role, QStringLiteral("cashier"));
    // Saving an edit marks the record as not synced.
    EXPECT_FALSE(stored.isSynced);
}

TEST_F(UserManagementTest, ANewAdministratorPinReachesTheOtherShopAndCashiersKeepTheirs)
{
    const data::User cashier = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Bako"), QStringLiteral("1111"), QStringLiteral("cashier")));
    // Opens a second shop file directly and gives it its own administrator named Patron and a
    // cashier. It is closed before the screen resets the PIN.
    auto other = data::AppDatabase::open(shopFile(QStringLiteral("shop_b")), data::shopSchema());
    const data::User adminB = await(data::UsersRepository(*other).createUser(
        QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin")));
    const data::User cashierB = await(data::UsersRepository(*other).createUser(
        QStringLiteral("Soa"), QStringLiteral("2222"), QStringLiteral("cashier")));
    other->close().waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return rowOf(cashier.id) != nullptr; }));

    // The reset is started from the signed-in administrator's own row.
    choose(user.id, QStringLiteral("user-reset-pin"));
    UserFormDialog *dialog = surface<UserFormDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->field(0)->setText(QStringLiteral("975310"));
    grab(QStringLiteral("users_new_pin"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(snackAfterChange(), QStringLiteral("PIN réinitialisé"));

    // Opens a shop file, reads one user's hash and closes the file again, so each check reads what
    // is on disk.
    auto hashIn = [this](const QString &db, const QString &id) {
        auto database = data::AppDatabase::open(shopFile(db), data::shopSchema());
        const QString hash = await(data::UsersRepository(*database).getById(id))->pinHash;
        database->close().waitForFinished();
        return hash;
    };
    // The new administrator PIN is in both shops, while each cashier keeps the PIN it was created
    // with.
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("975310"), hashIn(QStringLiteral("shop_a"), user.id)));
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("975310"), hashIn(QStringLiteral("shop_b"), adminB.id)));
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("1111"), hashIn(QStringLiteral("shop_a"), cashier.id)));
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("2222"), hashIn(QStringLiteral("shop_b"), cashierB.id)));
}

TEST_F(UserManagementTest, AShopThatKeptTheOldPinIsNamedInsteadOfSayingDone)
{
    auto other = data::AppDatabase::open(shopFile(QStringLiteral("shop_b")), data::shopSchema());
    await(data::UsersRepository(*other).createUser(QStringLiteral("Patron"), QStringLiteral("1234"),
                                                   QStringLiteral("admin")));
    // A trigger in shop_b aborts every update on users, so the PIN change fails there.
    await(other->run([](data::SqlConnection &c) {
        c.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON users BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }));
    other->close().waitForFinished();

    choose(user.id, QStringLiteral("user-reset-pin"));
    UserFormDialog *dialog = surface<UserFormDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->field(0)->setText(QStringLiteral("8642"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The message names the shop that kept the old PIN instead of reporting success.
    EXPECT_EQ(snackAfterChange(), QStringLiteral("Le PIN n'a pas pu être changé dans : Boutique B. Réessaie."));
}

TEST_F(UserManagementTest, ACashierReachingTheScreenSeesOnlyThatItIsReserved)
{
    const data::User cashier = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Bako"), QStringLiteral("1111"), QStringLiteral("cashier")));
    // Signed in as a cashier, the test builds the screen directly rather than opening it through
    // the router.
    container().authControllerProvider().setUser(cashier);
    UserManagementScreen direct(container(), router());
    direct.resize(900, 600);
    direct.show();
    // Only the reserved label shows: there is no add button and no rows are loaded.
    const QLabel *reserved = direct.findChild<QLabel *>(QStringLiteral("users-admin-only"));
    ASSERT_NE(reserved, nullptr);
    EXPECT_TRUE(reserved->isVisible());
    EXPECT_EQ(reserved->text(), QStringLiteral("Réservé à l'administrateur"));
    EXPECT_FALSE(direct.addButton()->isVisible());
    EXPECT_TRUE(direct.rows().isEmpty());
    ui::test::keepForLooking(direct.grab().toImage(), QStringLiteral("users_cashier"));
}

} // namespace
} // namespace korvi::test
