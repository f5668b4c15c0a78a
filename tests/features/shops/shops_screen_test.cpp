/*
 * Drives the shops settings screen over two shop files and checks listing, switching behind a PIN,
 * slowed wrong codes, sleeping and waking, renaming, the cashier's view and adding a shop.
 * ShopsScreenTest writes shop b's administrator straight into its file and opens the routed
 * screen. Its helpers click rows, pick menu actions by object name, find visible sheets across
 * top-level windows and take snack messages. AddShopTest gives the account an owner id and shows
 * its own ShopsScreen, whose business type question resolves at once to no answer.
 * AddShopUnboundTest and AddShopSignedOutTest clear that id, without and with a backend, to read
 * the refusal.
 */
#include "features/shops/add_shop_sheet.h"
#include "features/shops/shop_row.h"
#include "features/shops/shop_switcher_sheet.h"
#include "features/shops/shops_screen.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "app/routes/shell_setup.h"
#include "features/common/header/shell_hooks.h"
#include "core/live/ready_future.h"
#include "core/security/pin_hasher.h"
#include "data/account/backend_config.h"
#include "data/repositories/settings/users_repository.h"
#include "runtime/container/shop_switcher.h"
#include "support/stock_screen_fixture.h"
#include "ui/text_input_dialog.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace korvi::test {
namespace {

using shops::ShopsScreen;
using shops::ShopSwitcherSheet;

// "/settings/shops" over shops a (active) and b, each with the administrator "Patron"
// and the PIN 1234, shop a's signed in.
class ShopsScreenTest : public StockScreenFixture
{
protected:
    void SetUp() override
    {
        StockScreenFixture::SetUp();
        // Installs the frame and its hooks on the fixture's router before the screen is opened, so
        // the More menu hook used later is in place.
        app::installShell(router(), container());
        router().view()->resize(1100, 760);
        // Shop b's file gets its administrator through its own connection, and the close is
        // awaited before the screen opens over the same files.
        auto other = data::AppDatabase::open(shopFile(QStringLiteral("shop_b")), data::shopSchema());
        adminB = await(data::UsersRepository(*other).createUser(QStringLiteral("Patron"), QStringLiteral("1234"),
                                                                QStringLiteral("admin")));
        other->close().waitForFinished();
        // open returns null when the route does not yield a ShopsScreen, which the assertion
        // catches.
        screen = open<ShopsScreen>(QStringLiteral("/settings/shops"));
        ASSERT_NE(screen, nullptr);
    }

    void TearDown() override
    {
        // Sheets and dialogs left open by a test are closed before the fixture's own teardown
        // runs.
        ui::test::closeWindowsBut(router().view());
        StockScreenFixture::TearDown();
    }

    // The message at the bottom of the window of `anchor` (the router's by default), taken
    // away once read.
    QString takeSnack(QWidget *anchor = nullptr)
    {
        QWidget *window = anchor ? anchor : router().view();
        ui::SnackBar *bar = nullptr;
        // Polls until the window has a visible snack bar; on timeout the result can still be null,
        // which gives an empty string.
        waitUntil([&] { return (bar = ui::SnackBar::current(window)) != nullptr && bar->isVisible(); });
        if (!bar)
            return QString();
        const QString text = bar->message();
        // Deleting the bar means the next call waits for a new message instead of reading this one
        // again.
        delete bar;
        return text;
    }

    shops::ShopRow *rowOf(const QString &shopId)
    {
        // Linear search by shop id; null when no row matches, which the sleep test checks before
        // using the row.
        for (shops::ShopRow *row : screen->rows()) {
            if (row->shop().id == shopId)
                return row;
        }
        return nullptr;
    }

    void chooseInMenu(const QString &shopId, const QString &action)
    {
        shops::ShopRow *row = rowOf(shopId);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        QMenu *menu = nullptr;
        // The menu is a popup, so it is found through the active popup widget rather than as a
        // child of the row.
        waitUntil([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; });
        ASSERT_NE(menu, nullptr);
        // Actions are looked up by object name, such as "shop-sleep" or "shop-rename".
        QAction *found = menu->findChild<QAction *>(action);
        ASSERT_NE(found, nullptr);
        // The popup is closed before the action fires so it does not stay above whatever the
        // action opens.
        menu->close();
        found->trigger();
    }

    ShopSwitcherSheet *switcher() { return shownSheet<ShopSwitcherSheet>(); }

    template<class T>
    T *shownSheet(int timeoutMs = 3000)
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                // Every top-level window is scanned and the last visible match wins; null comes
                // back on timeout, so callers pass a short timeout (100 or 300 ms) to check that
                // no sheet shows.
                for (QWidget *top : QApplication::topLevelWidgets())
                    for (T *candidate : top->findChildren<T *>())
                        if (candidate->isVisible())
                            found = candidate;
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    void typeCode(ShopSwitcherSheet *sheet, const QString &code)
    {
        // The field is cleared first so a retry does not add to the previous code; Return submits
        // it.
        sheet->codeField()->clear();
        QTest::keyClicks(sheet->codeField(), code);
        QTest::keyClick(sheet->codeField(), Qt::Key_Return);
    }

    void putToSleep(const QString &shopId)
    {
        // Marks the given shop asleep and leaves any already asleep shop as it was, then hands the
        // whole state back to the account controller and waits for it on the loop.
        core::AccountState state = accounts().current;
        for (core::ShopEntry &shop : state.shops)
            shop.sleeping = shop.sleeping || shop.id == shopId;
        awaitOnLoop(container().accountControllerProvider().replaceForCloudAccount(state));
    }

    ShopsScreen *screen = nullptr;
    // Shop b's administrator, whose id the switch test expects as the signed-in user afterwards.
    data::User adminB;
};

TEST_F(ShopsScreenTest, ListsTheShopsAndEntersAnotherOneBehindThePin)
{
    ASSERT_EQ(screen->rows().size(), 2);
    // Only the active shop's row carries the "shop-active" label.
    EXPECT_NE(rowOf(QStringLiteral("a"))->findChild<QLabel *>(QStringLiteral("shop-active")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("b"))->findChild<QLabel *>(QStringLiteral("shop-active")), nullptr);
    grab(QStringLiteral("shops_list"));
    // A line in the cart lets the test see that a wrong code keeps it and a right one empties it.
    const data::Product product = addProduct(QStringLiteral("Savon"), 5000);
    common::cartControllerProvider(container()).addProduct(product);

    // The active shop's row does not react.
    QTest::mouseClick(rowOf(QStringLiteral("a")), Qt::LeftButton);
    // A 300 ms wait that finds no sheet shows the click did nothing.
    EXPECT_EQ(shownSheet<ShopSwitcherSheet>(300), nullptr);

    // Another shop's row goes straight to its code, without the warning.
    QTest::mouseClick(rowOf(QStringLiteral("b")), Qt::LeftButton);
    ShopSwitcherSheet *sheet = switcher();
    ASSERT_NE(sheet, nullptr);
    // Clicking b's row opens the switcher with b already chosen, so the list step is skipped.
    ASSERT_TRUE(sheet->chosen().has_value());
    EXPECT_EQ(sheet->chosen()->id, QStringLiteral("b"));
    EXPECT_TRUE(waitUntil([&] { return sheet->codeField()->hasFocus(); }));
    // Digits only.
    QTest::keyClicks(sheet->codeField(), QStringLiteral("12ab"));
    // "12ab" leaves "12": letters are refused as typed.
    EXPECT_EQ(sheet->codeField()->text(), QStringLiteral("12"));

    // A wrong code shows the error and changes nothing: shop a stays active and the cart keeps its
    // one line.
    typeCode(sheet, QStringLiteral("9999"));
    EXPECT_TRUE(waitUntil([&] { return sheet->codeError()->isVisible(); }));
    EXPECT_EQ(sheet->codeError()->text(), QStringLiteral("Code incorrect"));
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    EXPECT_EQ(common::cartControllerProvider(container()).state().lines().size(), 1);
    grab(QStringLiteral("shops_switcher_wrong_code"));

    // The right code switches to b, signs in b's own administrator, empties the cart and closes
    // the sheet.
    typeCode(sheet, QStringLiteral("1234"));
    EXPECT_EQ(takeSnack(), QStringLiteral("Tu es dans Boutique B"));
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
    EXPECT_EQ(container().authControllerProvider().state().user->id, adminB.id);
    EXPECT_TRUE(common::cartControllerProvider(container()).state().lines().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return shownSheet<ShopSwitcherSheet>(100) == nullptr; }));
}

TEST_F(ShopsScreenTest, FromTheMoreMenuTheListComesFirstAndASaleInProgressIsWarnedOf)
{
    // The hook the More menu uses; its presence shows the shell wired it in.
    const auto &open = common::shellHooks(container()).showShopSwitcherSheet;
    ASSERT_TRUE(bool(open));

    // An empty cart: choosing asks nothing.
    open(router().view());
    ShopSwitcherSheet *sheet = switcher();
    ASSERT_NE(sheet, nullptr);
    // Opened from the hook, the sheet starts on the list with no shop chosen.
    EXPECT_FALSE(sheet->chosen().has_value());
    grab(QStringLiteral("shops_switcher_list"));
    auto *rowB = sheet->findChild<QAbstractButton *>(QStringLiteral("shop-switcher-row-b"));
    auto *rowA = sheet->findChild<QAbstractButton *>(QStringLiteral("shop-switcher-row-a"));
    ASSERT_NE(rowA, nullptr);
    ASSERT_NE(rowB, nullptr);
    // The active shop's row is disabled in the list.
    EXPECT_FALSE(rowA->isEnabled());
    // With an empty cart, choosing b sets the choice with no warning in between.
    QTest::mouseClick(rowB, Qt::LeftButton);
    ASSERT_TRUE(sheet->chosen().has_value());
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shownSheet<ShopSwitcherSheet>(100) == nullptr; }));

    // A sale in progress: the warning says what becomes of it and of the parked sales.
    common::cartControllerProvider(container()).addProduct(addProduct(QStringLiteral("Savon"), 5000));
    open(router().view());
    sheet = switcher();
    ASSERT_NE(sheet, nullptr);
    // With a product in the cart, the same choice raises a confirmation instead of going on.
    QTest::mouseClick(sheet->findChild<QAbstractButton *>(QStringLiteral("shop-switcher-row-b")), Qt::LeftButton);
    ui::ConfirmDialog *warning = surface<ui::ConfirmDialog>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->messageLabel()->text(),
              QStringLiteral("Ta vente en cours sera abandonnée. Tes tickets en attente restent dans cette boutique : "
                             "tu les retrouveras en y revenant."));
    grab(QStringLiteral("shops_switcher_warning"));
    QTest::mouseClick(warning->cancelButton(), Qt::LeftButton);
    // Cancelling the warning drops the choice, leaving the sheet on its list.
    EXPECT_FALSE(sheet->chosen().has_value());
}

TEST_F(ShopsScreenTest, WrongCodesAreSlowedAndTheWaitOutlivesTheSheet)
{
    QTest::mouseClick(rowOf(QStringLiteral("b")), Qt::LeftButton);
    ShopSwitcherSheet *sheet = switcher();
    ASSERT_NE(sheet, nullptr);
    // Each of the free attempts waits until the sheet is idle and shows its error, so the next
    // code is not typed over a pending check.
    for (int attempt = 0; attempt < app::ShopSwitcher::kFreeAttempts; ++attempt) {
        typeCode(sheet, QStringLiteral("0000"));
        ASSERT_TRUE(waitUntil([&] { return !sheet->isBusy() && sheet->codeError()->isVisible(); }));
    }
    EXPECT_EQ(sheet->codeError()->text(), QStringLiteral("Trop d'essais. Réessaie dans 30 s."));
    // After the free attempts the continue button is disabled while the wait runs.
    EXPECT_FALSE(sheet->continueButton()->isEnabled());
    grab(QStringLiteral("shops_switcher_wait"));

    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shownSheet<ShopSwitcherSheet>(100) == nullptr; }));
    // Reopening the sheet for b still finds the wait, so it is not held by the closed sheet.
    QTest::mouseClick(rowOf(QStringLiteral("b")), Qt::LeftButton);
    sheet = switcher();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->continueButton()->isEnabled());
    EXPECT_TRUE(sheet->codeError()->text().startsWith(QStringLiteral("Trop d'essais.")));
    // Even the right code waits.
    typeCode(sheet, QStringLiteral("1234"));
    // Gives the right code time to act; the shop staying a shows it was not accepted during the
    // wait.
    QTest::qWait(200);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
}

TEST_F(ShopsScreenTest, SleepAndWake)
{
    // The only awake shop cannot sleep.
    putToSleep(QStringLiteral("b"));
    // Putting b to sleep leaves a as the only awake shop; b's row stops reacting and shows
    // "shop-asleep".
    ASSERT_TRUE(waitUntil([&] { return rowOf(QStringLiteral("b")) && !rowOf(QStringLiteral("b"))->isTappable(); }));
    EXPECT_NE(rowOf(QStringLiteral("b"))->findChild<QLabel *>(QStringLiteral("shop-asleep")), nullptr);
    grab(QStringLiteral("shops_list_sleeping"));
    // Sleeping the only awake shop is refused with a message, and a stays awake.
    chooseInMenu(QStringLiteral("a"), QStringLiteral("shop-sleep"));
    EXPECT_EQ(takeSnack(), QStringLiteral("Impossible : c'est ta seule boutique ouverte."));
    EXPECT_FALSE(container().accountControllerProvider().state().activeShop()->sleeping);

    // A sleeping row ignores clicks; waking asks nothing.
    QTest::mouseClick(rowOf(QStringLiteral("b")), Qt::LeftButton);
    EXPECT_EQ(shownSheet<ShopSwitcherSheet>(300), nullptr);
    // Waking b needs no confirmation; two awake shops result.
    chooseInMenu(QStringLiteral("b"), QStringLiteral("shop-sleep"));
    EXPECT_TRUE(waitUntil([&] { return container().accountControllerProvider().state().awakeShops().size() == 2; }));

    // With two awake shops, the active one may sleep after a confirmation; b takes over.
    chooseInMenu(QStringLiteral("a"), QStringLiteral("shop-sleep"));
    ui::ConfirmDialog *ask = surface<ui::ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->messageLabel()->text(),
              QStringLiteral("Ses données sont conservées : tu la retrouveras telle quelle en la réveillant."));
    QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return container().activeShopIdProvider() == QStringLiteral("b"); }));
    // Shop a's administrator is no user of shop b: its PIN sign-in shows.
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    EXPECT_TRUE(waitUntil([&] { return router().location() == QStringLiteral("/login"); }));
    grab(QStringLiteral("shops_after_active_slept"));
}

TEST_F(ShopsScreenTest, RenameTrimsTheName)
{
    chooseInMenu(QStringLiteral("b"), QStringLiteral("shop-rename"));
    ui::TextInputDialog *dialog = surface<ui::TextInputDialog>();
    ASSERT_NE(dialog, nullptr);
    // The dialog opens holding the current name; the spaces typed around the new one are dropped
    // on saving. Shop b is the second entry of the account's shops.
    EXPECT_EQ(dialog->lineEdit()->text(), QStringLiteral("Boutique B"));
    dialog->lineEdit()->setText(QStringLiteral("  Épicerie du port "));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return accounts().current.shops.at(1).name == QStringLiteral("Épicerie du port"); }));
}

TEST_F(ShopsScreenTest, ACashierSeesOnlyThatTheScreenIsReserved)
{
    const data::User cashier = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Bako"), QStringLiteral("1111"), QStringLiteral("cashier")));
    container().authControllerProvider().setUser(cashier);
    // The screen is built outside the router and shown alone; for a cashier only the reserved
    // label shows and the add button stays hidden.
    ShopsScreen direct(container(), router());
    direct.resize(900, 600);
    direct.show();
    const QLabel *reserved = direct.findChild<QLabel *>(QStringLiteral("shops-admin-only"));
    ASSERT_NE(reserved, nullptr);
    EXPECT_TRUE(reserved->isVisible());
    EXPECT_EQ(reserved->text(), QStringLiteral("Réservé à l'administrateur"));
    EXPECT_FALSE(direct.addButton()->isVisible());
}

// The add sheet, with a business type question that answers "none" at once.
class AddShopTest : public ShopsScreenTest
{
protected:
    void SetUp() override
    {
        ShopsScreenTest::SetUp();
        core::AccountState bound = accounts().current;
        // An owner id makes the account count as bound, which adding a shop needs.
        bound.ownerAccountId = QStringLiteral("6f1c1a52-8f0e-4f59-9a43-3d0c1e9b7a10");
        awaitOnLoop(container().accountControllerProvider().replaceForCloudAccount(bound));
        // No sale in progress hook is given, and the business type picker answers an empty
        // optional at once, so adding never waits on a question.
        direct = std::make_unique<ShopsScreen>(
            container(), router(),
            shops::ShopsHooks{.saleInProgress = {}, .pickBusinessType = [](QWidget *) {
                                  return core::readyFuture(std::optional<core::BusinessType>());
                              }});
        direct->resize(1000, 700);
        direct->show();
    }

    void TearDown() override
    {
        ui::test::closeWindowsBut(router().view());
        // The directly built screen is destroyed before the fixture tears down the container it
        // was built over.
        direct.reset();
        ShopsScreenTest::TearDown();
    }

    std::unique_ptr<ShopsScreen> direct;
};

TEST_F(AddShopTest, FailedAttemptsAndTheSuccessfulOneMakeOneShopWithOneDatabase)
{
    direct->add();
    auto *sheet = shownSheet<shops::AddShopSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(waitUntil([&] { return sheet->nameField()->hasFocus(); }));

    // Submitting with no name stops at the name error.
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->nameError()->text(), QStringLiteral("Saisis le nom de la boutique."));

    // The new shop's file already holds someone else: two attempts fail on it.
    const QString dbName = QStringLiteral("pallimora-") + sheet->shopId();
    {
        // A user already in the future file makes creation fail, and the tests see two failures on
        // it.
        auto blocking = data::AppDatabase::open(shopFile(dbName), data::shopSchema());
        await(data::UsersRepository(*blocking).createUser(QStringLiteral("Intrus"), QStringLiteral("4444"),
                                                          QStringLiteral("admin")));
        blocking->close().waitForFinished();
    }
    sheet->nameField()->setText(QStringLiteral("  Boutique C "));
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !sheet->isBusy() && sheet->errorLabel()->isVisible(); })) << attempt;
        EXPECT_EQ(sheet->errorLabel()->text(), QStringLiteral("La boutique n'a pas pu être créée. Réessaie."));
    }
    ui::test::grabForLooking(direct.get(), QStringLiteral("shops_add_failed"));
    // Neither failed attempt added a shop to the account.
    EXPECT_EQ(accounts().current.shops.size(), 2);
    {
        auto unblocking = data::AppDatabase::open(shopFile(dbName), data::shopSchema());
        // Emptying the users table removes the obstacle, and the next submit succeeds.
        await(unblocking->run([](data::SqlConnection &c) { c.execute(QStringLiteral("DELETE FROM users")); }));
        unblocking->close().waitForFinished();
    }

    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    // The id is the one dbName was built from before the failures, so the retries keep the same
    // shop id.
    const QString shopId = sheet->shopId();
    EXPECT_EQ(takeSnack(direct.get()), QStringLiteral("Boutique créée"));
    const QList<core::ShopEntry> shopsNow = accounts().current.shops;
    ASSERT_EQ(shopsNow.size(), 3);
    // The new shop goes last in the list, trimmed, with its photos under "photos/" plus its id,
    // awake, unregistered, and not made active.
    const core::ShopEntry added = shopsNow.last();
    EXPECT_EQ(added.name, QStringLiteral("Boutique C"));
    EXPECT_EQ(added.dbName, dbName);
    EXPECT_EQ(added.photoDir, QStringLiteral("photos/") + shopId);
    EXPECT_FALSE(added.sleeping);
    EXPECT_FALSE(added.registered);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    EXPECT_TRUE(QFileInfo::exists(shopFile(dbName)));
    // The new file holds exactly one user, the administrator, and one settings row.
    EXPECT_EQ(rowsIn(dbName, QStringLiteral("users")), 1);
    EXPECT_EQ(rowsIn(dbName, QStringLiteral("settings")), 1);
}

TEST_F(AddShopTest, TheNewShopGetsTheAdministratorPinAsItIsNowNotAsItWasAtSignIn)
{
    // The PIN changed after the sign-in: the signed-in copy still holds the old hash.
    await(container().usersRepositoryProvider()->resetPin(user.id, QStringLiteral("8080")));
    direct->add();
    auto *sheet = shownSheet<shops::AddShopSheet>();
    ASSERT_NE(sheet, nullptr);
    const QString dbName = QStringLiteral("pallimora-") + sheet->shopId();
    sheet->nameField()->setText(QStringLiteral("Boutique D"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    EXPECT_EQ(takeSnack(direct.get()), QStringLiteral("Boutique créée"));

    auto database = data::AppDatabase::open(shopFile(dbName), data::shopSchema());
    const QList<data::User> admins = await(data::UsersRepository(*database).getActiveUsers());
    database->close().waitForFinished();
    ASSERT_EQ(admins.size(), 1);
    // The new shop's only active user checks against the new PIN, so the administrator is read
    // again when the shop is created.
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("8080"), admins.first().pinHash));
}

// An account not bound to the cloud cannot add a shop: the sheet says what is missing,
// the sign-in or, on a computer without a backend, the cloud itself.
class AddShopUnboundTest : public AddShopTest
{
protected:
    QString refusal(const QString &grabName)
    {
        // setState swaps in the account without its owner id, leaving the rest unchanged.
        core::AccountState unbound = accounts().current;
        unbound.ownerAccountId.reset();
        container().accountControllerProvider().setState(unbound);
        direct->add();
        auto *sheet = shownSheet<shops::AddShopSheet>();
        // Placeholder texts make a failed comparison show which step did not happen.
        if (!sheet)
            return QStringLiteral("(no sheet)");
        sheet->nameField()->setText(QStringLiteral("Boutique E"));
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        if (!waitUntil([&] { return sheet->errorLabel()->isVisible(); }))
            return QStringLiteral("(no message)");
        ui::test::grabForLooking(sheet->window(), grabName);
        return sheet->errorLabel()->text();
    }
};

TEST_F(AddShopUnboundTest, WithoutABackendTheCloudIsSaidToBeMissing)
{
    // The base fixture configures no backend, so the message names the missing cloud and no shop
    // is added.
    ASSERT_FALSE(container().cloudConfigured());
    EXPECT_EQ(refusal(QStringLiteral("add_shop_no_cloud")),
              QStringLiteral("Ajouter une boutique passe par le cloud, qui n'est pas configuré sur cet ordinateur."));
    EXPECT_EQ(container().accountControllerProvider().state().shops.size(), 2);
}

class AddShopSignedOutTest : public AddShopUnboundTest
{
protected:
    void configure(app::AppContainer::Options &options) override
    {
        // A backend set before the container is built makes the cloud configured, so the only
        // thing missing is the sign-in.
        options.backend = data::BackendConfig{QStringLiteral("https://backend.example"), QStringLiteral("public-key")};
    }
};

TEST_F(AddShopSignedOutTest, WithABackendTheSignInIsAskedFor)
{
    ASSERT_TRUE(container().cloudConfigured());
    EXPECT_EQ(refusal(QStringLiteral("add_shop_signed_out")),
              QStringLiteral("Connecte d'abord ce poste à ton compte en ligne pour ajouter une boutique."));
    EXPECT_EQ(container().accountControllerProvider().state().shops.size(), 2);
}

} // namespace
} // namespace korvi::test
