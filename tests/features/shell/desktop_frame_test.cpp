/*
 * Exercises the desktop shell frame that a signed-in user gets: the sidebar's tiles, the
 * highlighted tile, the function keys, the session badge and the user card with its menu. Each
 * test signs in through the `ShellTest` fixture, which puts the router at the role's start
 * location. It then reads the frame back through `chrome()` and drives it with key presses, mouse
 * clicks and router calls. Hooks in `common::shellHooks` are swapped for counters, so taps that
 * would open sheets are recorded instead of shown. The `waitUntil` calls cover changes that reach
 * the widgets only after a provider publishes a new value.
 */
#include "features/shell/desktop_sidebar.h"
#include "features/shell/nav_tile.h"
#include "features/shell/session_badge.h"
#include "features/common/header/shell_hooks.h"
#include "features/shell/user_card.h"
#include "shell_test_support.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

namespace korvi::shell::test {
namespace {

// Collects each tile's text in sidebar order, so a comparison checks both which entries are
// present and their order.
QStringList labelsOf(const DesktopSidebar &sidebar)
{
    QStringList labels;
    for (NavTile *tile : sidebar.tiles())
        labels.append(tile->text());
    return labels;
}

// Returns the ids of the selected tiles. An empty list means the location highlights nothing, and
// a single entry means exactly one tile was chosen.
QStringList selectedOf(const DesktopSidebar &sidebar)
{
    QStringList ids;
    for (NavTile *tile : sidebar.tiles()) {
        if (tile->isSelected())
            ids.append(tile->id());
    }
    return ids;
}

using DesktopFrameTest = ShellTest;

// A cashier starts at /cashier with seven tiles, and only F2, F3 and F4 are bound. F1 and F5
// belong to the administrator, so pressing them must leave the location unchanged.
TEST_F(DesktopFrameTest, ACashierReachesTheTillSideAndOnlyItsKeysWork)
{
    signIn(cashier);
    ASSERT_EQ(router().location(), "/cashier");
    DesktopChrome *frame = chrome();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName(), "desktopShell");
    DesktopSidebar &sidebar = *frame->sidebar();
    EXPECT_EQ(sidebar.width(), 216);
    EXPECT_EQ(labelsOf(sidebar), QStringList({"Caisse", "Services", "Produits", "Stock", "Historique des ventes",
                                              "Dépenses", "Plus"}));
    EXPECT_EQ(selectedOf(sidebar), QStringList({"cashier"}));
    EXPECT_EQ(sidebar.userCard()->name(), "Aina Rakoto");
    // The initials take the first letter of each of the first two words of the name.
    EXPECT_EQ(sidebar.userCard()->initials(), "AR");
    EXPECT_EQ(sidebar.userCard()->roleText(), "Caissier");
    EXPECT_EQ(sidebar.userCard()->toolTip(), "Aina Rakoto");
    grab("frame_cashier");

    // The frame has the keyboard focus from the start: no click is needed.
    ASSERT_TRUE(frame->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == frame);
    press(Qt::Key_F3);
    EXPECT_EQ(router().location(), "/products");
    // F1 and F5 have no binding for this role, so /products must still be the location after each
    // of them.
    press(Qt::Key_F1);
    EXPECT_EQ(router().location(), "/products");
    press(Qt::Key_F5);
    EXPECT_EQ(router().location(), "/products");
    press(Qt::Key_F4);
    EXPECT_EQ(router().location(), "/stock");
    // A depth of 1 after several key presses shows that each key replaced the location instead of
    // stacking pages.
    EXPECT_EQ(router().depth(), 1); // the keys go, they never push
    // Stock is outside the shell: its own frame took the focus and answers F2.
    EXPECT_EQ(selectedOf(*chrome()->sidebar()), QStringList({"stock"}));
    press(Qt::Key_F2);
    EXPECT_EQ(router().location(), "/cashier");
}

// An administrator starts at /home with eleven tiles and all five function keys.
TEST_F(DesktopFrameTest, AnAdministratorHasElevenEntriesAndEveryKey)
{
    signIn(admin);
    ASSERT_EQ(router().location(), "/home");
    DesktopSidebar &sidebar = *chrome()->sidebar();
    EXPECT_EQ(labelsOf(sidebar),
              QStringList({"Accueil", "Caisse", "Services", "Produits", "Stock", "Rapports", "Historique des ventes",
                           "Dépenses", "Coaching", "Plus", "Réglages"}));
    // A one-word name gives a single initial.
    EXPECT_EQ(sidebar.userCard()->initials(), "P");
    EXPECT_EQ(sidebar.userCard()->roleText(), "Administrateur");
    grab("frame_admin");
    // Every label is read whole, "Historique des ventes" too.
    for (NavTile *tile : sidebar.tiles())
        EXPECT_EQ(tile->shownLabel(), tile->text());

    // The order makes each key go somewhere other than the current location: /home to /reports to
    // /cashier to /products to /stock and back to /home. Every press therefore proves a real move.
    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_F5, "/reports"}, {Qt::Key_F2, "/cashier"}, {Qt::Key_F3, "/products"},
        {Qt::Key_F4, "/stock"},   {Qt::Key_F1, "/home"},
    };
    for (const auto &[key, location] : keys) {
        press(key);
        EXPECT_EQ(router().location(), location);
    }
}

TEST_F(DesktopFrameTest, SigningInAsAnotherRoleRebindsTheKeysAtOnce)
{
    signIn(admin);
    DesktopChrome *frame = chrome();
    // The administrator has five shortcuts. After signing in as the cashier the same frame must
    // drop to three, without being rebuilt.
    EXPECT_EQ(frame->shortcuts().size(), 5);
    signIn(cashier);
    ASSERT_EQ(router().location(), "/cashier"); // the home page is the administrator's
    ASSERT_EQ(chrome(), frame);                 // the same shell, drawn for the new role
    EXPECT_EQ(frame->shortcuts().size(), 3);
    EXPECT_EQ(labelsOf(*frame->sidebar()).size(), 7);
    EXPECT_EQ(selectedOf(*frame->sidebar()), QStringList({"cashier"}));
    // F5 was bound a moment ago for the administrator; now it must do nothing.
    press(Qt::Key_F5);
    EXPECT_EQ(router().location(), "/cashier");
    press(Qt::Key_F3);
    EXPECT_EQ(router().location(), "/products");
}

// Clicking a tile replaces the location, and the location alone decides which tile is highlighted,
// including locations reached without a click.
TEST_F(DesktopFrameTest, TilesGoToTheirSectionAndTheLocationChoosesTheHighlight)
{
    signIn(admin);
    DesktopSidebar *shellSidebar = chrome()->sidebar();
    QTest::mouseClick(shellSidebar->tile("more"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/more");
    EXPECT_EQ(selectedOf(*shellSidebar), QStringList({"more"}));

    QTest::mouseClick(shellSidebar->tile("settings"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/settings");
    // Depth stays 1 because a tile replaces the location instead of pushing.
    EXPECT_EQ(router().depth(), 1);
    EXPECT_EQ(selectedOf(*chrome()->sidebar()), QStringList({"settings"}));

    QTest::mouseClick(chrome()->sidebar()->tile("history"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/history");
    EXPECT_EQ(router().depth(), 1);

    // A location that is not exactly a section path still highlights the reports tile, as
    // `desktopSectionForLocation` maps it.
    router().go("/reports-page");
    EXPECT_EQ(selectedOf(*chrome()->sidebar()), QStringList({"reports"}));

    // A deeper page over the shell highlights nothing in the shell's sidebar.
    router().go("/products");
    // The shell's sidebar is kept before the push. After the pop, the same object must highlight
    // products again.
    shellSidebar = chrome()->sidebar();
    router().push("/products/new");
    EXPECT_TRUE(selectedOf(*shellSidebar).isEmpty());
    router().pop();
    EXPECT_EQ(selectedOf(*shellSidebar), QStringList({"products"}));
}

// The badge mirrors the open-session provider. A tap opens the open-session sheet while no session
// is open, and the current session's sheet once one is open.
TEST_F(DesktopFrameTest, TheSessionBadgeFollowsTheOpenSessionAndOpensItsSheets)
{
    signIn(cashier);
    DesktopSidebar &sidebar = *chrome()->sidebar();
    SessionBadge *badge = sidebar.sessionBadge();
    // Waiting until loading ends makes "closed" a real result, not the state shown while the
    // provider has no value yet.
    waitUntil([&] { return !container().openSessionProvider()->value().isLoading(); });
    EXPECT_FALSE(badge->isOpen());
    EXPECT_EQ(badge->text(), "Session fermée");

    int openSheets = 0;
    std::optional<QString> shownSession;
    common::ShellHooks &hooks = common::shellHooks(container());
    hooks.showOpenCashSessionSheet = [&openSheets](QWidget *) { ++openSheets; };
    hooks.showCashSessionSheet = [&shownSession](QWidget *, const data::CashSession &s) { shownSession = s.id; };
    // With no session open, the tap goes to the open-session hook only; `shownSession` stays
    // empty.
    QTest::mouseClick(badge, Qt::LeftButton);
    EXPECT_EQ(openSheets, 1);
    EXPECT_FALSE(shownSession);

    // The session is opened through the repository, not the badge. The badge learns of it only
    // through the provider, hence the wait below.
    const data::CashSession session =
        await(container().cashSessionRepositoryProvider()->openSession("Aina Rakoto", 20000, cashier.id));
    ASSERT_TRUE(waitUntil([&] { return badge->isOpen(); }));
    EXPECT_EQ(badge->text(), "Session ouverte");
    grab("frame_session_open");
    QTest::mouseClick(badge, Qt::LeftButton);
    // With a session open, the tap shows that session's sheet, and the open-session counter stays
    // at 1.
    EXPECT_EQ(shownSession, session.id);
    EXPECT_EQ(openSheets, 1);

    await(container().cashSessionRepositoryProvider()->closeSession(20000, session.id));
    EXPECT_TRUE(waitUntil([&] { return !badge->isOpen(); }));
}

// Built directly, without signing in, so no user exists. The card is blank with a dash for
// initials, the role falls back to the cashier's with its seven tiles, and the badge ignores taps.
TEST_F(DesktopFrameTest, WithNobodySignedInTheCardIsBlankAndTheBadgeIgnoresTaps)
{
    int taps = 0;
    common::shellHooks(container()).showOpenCashSessionSheet = [&taps](QWidget *) { ++taps; };
    // The frame gets a fresh parent widget and shares the fixture's container and router.
    DesktopChrome frame(new QWidget, container(), router());
    frame.resize(900, 600);
    frame.show();
    UserCard *card = frame.sidebar()->userCard();
    EXPECT_EQ(card->name(), "");
    EXPECT_EQ(card->initials(), "–");
    EXPECT_EQ(card->roleText(), "Caissier");
    EXPECT_EQ(frame.sidebar()->tiles().size(), 7);
    QTest::mouseClick(frame.sidebar()->sessionBadge(), Qt::LeftButton);
    EXPECT_EQ(taps, 0);
}

// Both menu entries must end signed out at /login. Each case first signs in again as the
// administrator.
TEST_F(DesktopFrameTest, TheUserMenuSwitchesUserOrSignsOutCompletely)
{
    struct Case
    {
        const char *action;
        const char *location;
    };
    // No cloud on this computer: signing out completely leads to the PIN sign-in too.
    for (const Case &c : {Case{"user-menu-switch", "/login"}, Case{"user-menu-sign-out", "/login"}}) {
        signIn(admin);
        router().go("/home");
        UserCard *card = chrome()->sidebar()->userCard();
        QTest::mouseClick(card, Qt::LeftButton);
        QMenu *menu = card->menu();
        ASSERT_NE(menu, nullptr) << c.action;
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
        QStringList texts;
        for (QAction *action : menu->actions())
            texts.append(action->text());
        EXPECT_EQ(texts, QStringList({"Changer d'utilisateur", "Se déconnecter"}));
        // The menu's bottom lies above the card's top in global coordinates, so the menu opens
        // upward.
        EXPECT_LT(menu->geometry().bottom(), card->mapToGlobal(QPoint(0, 0)).y()); // above the card
        if (QString::fromUtf8(c.action) == "user-menu-switch")
            grab("frame_user_menu");

        // The action is found by object name and triggered directly; the menu is then closed. The
        // navigation is awaited rather than assumed to happen at once.
        menu->findChild<QAction *>(c.action)->trigger();
        menu->close();
        EXPECT_TRUE(waitUntil([&] { return router().location() == c.location; })) << c.action;
        EXPECT_FALSE(container().authControllerProvider().state().isSignedIn()) << c.action;
    }
}

} // namespace
} // namespace korvi::shell::test
