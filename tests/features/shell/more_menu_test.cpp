/*
 * Exercises the "more" menu screen reached at /more, through the widgets it shows. `MoreMenuTest`
 * signs in and opens the menu. Because the menu rebuilds itself when its values change, every
 * lookup goes through `shown`, which returns only the visible copy of a named widget. The tests
 * check the rows for each role, the shop switcher and its dependence on the account state, and the
 * shop name following the settings row. They also check that entries push their screen while the
 * account buttons replace the location.
 */
#include "core/appinfo/app_version.h"
#include "features/common/header/entry_row.h"
#include "features/shell/more_menu_screen.h"
#include "features/common/header/shell_hooks.h"
#include "shell_test_support.h"
#include "ui/banner_avatar.h"
#include "ui/banner_circle_button.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace korvi::shell::test {
namespace {

class MoreMenuTest : public ShellTest
{
protected:
    // Null whenever the current screen is not the menu, for example after a row has pushed another
    // screen.
    MoreMenuScreen *menu() { return qobject_cast<MoreMenuScreen *>(router().currentScreen()); }

    // The widget of that name shown by the menu at the moment (the menu redraws itself
    // when its values change), or null.
    template<class T = QWidget>
    T *shown(const QString &name)
    {
        if (!menu())
            return nullptr;
        // Several children can share a name while hidden copies from an earlier redraw remain; the
        // first visible one is returned.
        for (T *widget : menu()->findChildren<T *>(name)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    QStringList rowsOf(const QString &section)
    {
        QStringList titles;
        // A section box is named "more-section-" plus its key. A missing or hidden section yields
        // an empty list, not a failure.
        if (QWidget *box = shown(u"more-section-"_qs + section)) {
            for (common::EntryRow *row : box->findChildren<common::EntryRow *>())
                titles.append(row->title());
        }
        return titles;
    }

    void openMenuAs(const data::User &user)
    {
        signIn(user);
        router().go("/more");
        ASSERT_NE(menu(), nullptr);
        // Waits for the settings provider so the shop-name label reflects a loaded value, not the
        // loading state.
        korvi::test::awaitValue(*container().settingsProvider());
    }
};

TEST_F(MoreMenuTest, ACashierSeesTheShopsScreensOnly)
{
    // The version is loaded before the menu is built, so the version label can show it.
    core::AppVersion::load();
    openMenuAs(cashier);
    EXPECT_EQ(rowsOf("shop"), QStringList({"Stock", "Dépenses", "Clients", "Livraisons", "Factures",
                                           "Historique des ventes"}));
    EXPECT_EQ(shown("more-section-tools"), nullptr);
    EXPECT_EQ(shown("more-edit-profile"), nullptr);
    EXPECT_EQ(shown<QLabel>("more-user-name")->text(), "Aina Rakoto");
    EXPECT_EQ(shown<QLabel>("more-role")->text(), "Caissier");
    EXPECT_EQ(shown<ui::BannerAvatar>("more-avatar")->initials(), "AR");
    EXPECT_EQ(shown<QLabel>("more-version")->text(), u"Korvi+ · version 1.80.5+127"_qs);
    // Before the shop's settings row exists the card names the product.
    EXPECT_EQ(shown<QLabel>("more-shop-name")->text(), "Korvi+");
    // The menu sits in the centred page, inside the frame with "Plus" highlighted.
    EXPECT_LE(menu()->width(), 880);
    grab("more_cashier");
}

TEST_F(MoreMenuTest, AnAdministratorWithTwoShopsAwakeGetsTheSwitcherFirstAndTheTools)
{
    openMenuAs(admin);
    QStringList shopRows = rowsOf("shop");
    ASSERT_FALSE(shopRows.isEmpty());
    // `takeFirst` removes the switcher row, so the remaining screens are compared on their own.
    EXPECT_EQ(shopRows.takeFirst(), "Changer de boutique");
    EXPECT_EQ(shopRows, QStringList({"Stock", "Inventaire", "Dépenses", "Clients", "Livraisons", "Factures",
                                     "Historique des ventes"}));
    // The switcher's subtitle is the active shop's name.
    EXPECT_EQ(shown<common::EntryRow>("more-switch-shop")->subtitle(), "Boutique A");
    EXPECT_EQ(rowsOf("tools"), QStringList({"Publicité", "Simulation de rentabilité", "Coaching", "Réglages"}));
    EXPECT_EQ(shown<QLabel>("more-role")->text(), "Administrateur");
    grab("more_admin");
    QScrollBar *scroll = menu()->findChild<QScrollArea *>("more-scroll")->verticalScrollBar();
    // Scrolling to the maximum takes a second screenshot of the menu's end.
    scroll->setValue(scroll->maximum());
    grab("more_admin_end");

    int switchers = 0;
    common::shellHooks(container()).showShopSwitcherSheet = [&switchers](QWidget *) { ++switchers; };
    QTest::mouseClick(shown<common::EntryRow>("more-switch-shop"), Qt::LeftButton);
    EXPECT_EQ(switchers, 1);
    // The switcher opens a sheet through its hook and leaves the location at /more.
    EXPECT_EQ(router().location(), "/more");

    // The pencil pushes the settings over the menu.
    QTest::mouseClick(shown<ui::BannerCircleButton>("more-edit-profile"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/settings");
    // Depth 2: the settings screen was pushed over the menu, not put in its place.
    EXPECT_EQ(router().depth(), 2);
}

TEST_F(MoreMenuTest, ASecondShopAsleepHidesTheSwitcherAndTheMenuFollowsTheAccount)
{
    openMenuAs(admin);
    ASSERT_NE(shown("more-switch-shop"), nullptr);
    core::AccountState account = container().accountControllerProvider().state();
    // Marking the second shop as sleeping and publishing the new account state must remove the
    // switcher. No wait is used, so the menu is expected to redraw as the state is set.
    account.shops[1].sleeping = true;
    container().accountControllerProvider().setState(account);
    EXPECT_EQ(shown("more-switch-shop"), nullptr);
    EXPECT_EQ(rowsOf("shop").first(), "Stock");
}

TEST_F(MoreMenuTest, TheShopNameFollowsTheSettingsRow)
{
    openMenuAs(admin);
    EXPECT_EQ(shown<QLabel>("more-shop-name")->text(), "Korvi+");
    // Writing the shop name into the settings row reaches the label only through the settings
    // provider, hence the wait.
    await(container().settingsRepositoryProvider()->initShop("Épicerie Soa"));
    EXPECT_TRUE(waitUntil([&] {
        QLabel *name = shown<QLabel>("more-shop-name");
        return name && name->text() == "Épicerie Soa";
    }));
}

TEST_F(MoreMenuTest, EntriesPushTheirScreenSoThatBackReturnsToTheMenu)
{
    openMenuAs(admin);
    // Each row's object name paired with the location it must push.
    const std::pair<const char *, const char *> cases[] = {
        {"more-stock", "/stock"},           {"more-inventory", "/inventory"}, {"more-customers", "/customers"},
        {"more-invoices", "/invoices"},     {"more-publicity", "/publicity"}, {"more-settings", "/settings"},
        {"more-profit-simulator", "/profit-simulator"},
    };
    for (const auto &[row, location] : cases) {
        QTest::mouseClick(shown<common::EntryRow>(row), Qt::LeftButton);
        EXPECT_EQ(router().location(), location) << row;
        EXPECT_EQ(router().depth(), 2) << row;
        // Popping must return to /more before the next row is clicked, or the row lookup would
        // find no menu.
        router().pop();
        ASSERT_EQ(router().location(), "/more") << row;
    }
}

TEST_F(MoreMenuTest, TheAccountButtonsReplaceTheLocation)
{
    openMenuAs(cashier);
    // The switch-user button replaces the location with /login and signs out at once, so depth is
    // 1.
    QTest::mouseClick(shown<QPushButton>("more-switch-user"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/login");
    EXPECT_EQ(router().depth(), 1);
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());

    // No cloud on this computer: the next user signs in with their PIN.
    openMenuAs(admin);
    QTest::mouseClick(shown<QPushButton>("more-sign-out"), Qt::LeftButton);
    // Signing out completely completes later, so the location is awaited.
    EXPECT_TRUE(waitUntil([&] { return router().location() == "/login"; }));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
}

} // namespace
} // namespace korvi::shell::test
