// The account button of the bannered headers: it opens "Mon compte" for whoever is
// signed in, and that sheet takes only an administrator to the settings.

#include "account_menu_test_support.h"
#include "features/cloud/account_menu_sheet.h"
#include "features/cloud/account_tile.h"
#include "features/shell/shell_test_support.h"
#include "ui/banner_avatar.h"

#include <QLabel>

namespace korvi::cloud::test {
namespace {

using korvi::test::waitUntil;

// One case: the route to open, and whether the administrator or the cashier signs in first.
struct HeaderRoute
{
    const char *path;
    bool admin;
};

// Built on the shell fixture, which provides router(), signIn(), admin, cashier and grab().
class HeaderAccountTest
    : public shell::test::ShellTest
    , public ::testing::WithParamInterface<HeaderRoute>
{
protected:
    // Reads the current screen again on every poll, since the route change can replace it. On
    // time-out it returns the last find, which may be hidden or null.
    ui::BannerAvatar *accountButton()
    {
        ui::BannerAvatar *found = nullptr;
        waitUntil([&] {
            QWidget *screen = router().currentScreen();
            found = screen ? screen->findChild<ui::BannerAvatar *>(QStringLiteral("header-account")) : nullptr;
            return found && found->isVisible();
        });
        return found;
    }


    // Looks up a tile by its object name rather than by its position in the list; gives null when
    // no tile matches.
    static AccountTile *tileNamed(AccountMenuSheet *menu, const QString &name)
    {
        for (AccountTile *tile : menu->tiles()) {
            if (tile->objectName() == name)
                return tile;
        }
        return nullptr;
    }
};

TEST_P(HeaderAccountTest, OpensMonCompteWhereOnlyAnAdministratorReachesTheSettings)
{
    const QString path = QString::fromLatin1(GetParam().path);
    signIn(GetParam().admin ? admin : cashier);
    router().go(path);
    ui::BannerAvatar *button = accountButton();
    ASSERT_NE(button, nullptr) << GetParam().path;
    EXPECT_EQ(button->toolTip(), QStringLiteral("Mon compte"));

    QTest::mouseClick(button, Qt::LeftButton);
    AccountMenuSheet *menu = shownAccountMenu();
    ASSERT_NE(menu, nullptr);
    auto *title = menu->findChild<QLabel *>(QStringLiteral("account-menu-title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Mon compte"));
    AccountTile *settings = tileNamed(menu, QStringLiteral("account-settings"));
    ASSERT_NE(settings, nullptr);
    // Each case writes its own image; for example "/stock" for the cashier gives
    // header_account_stock_cashier.
    grab(QStringLiteral("header_account_") + path.mid(1)
         + (GetParam().admin ? QStringLiteral("_admin") : QStringLiteral("_cashier")));

    // The click comes before the checks. For the cashier, the disabled tile must ignore it.
    QTest::mouseClick(settings, Qt::LeftButton);
    if (GetParam().admin) {
        EXPECT_TRUE(settings->isEnabled());
        EXPECT_TRUE(settings->subtitle().isEmpty());
        EXPECT_TRUE(waitUntil([&] { return router().path() == QStringLiteral("/settings"); }));
    } else {
        // A cashier is told why instead of landing back on the till.
        EXPECT_FALSE(settings->isEnabled());
        EXPECT_EQ(settings->subtitle(), QStringLiteral("Réservé à l'administrateur"));
        // One pass of the event loop gives a wrongly handled click the chance to navigate before
        // the path is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(router().path(), path);
        EXPECT_TRUE(menu->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, HeaderAccountTest,
                         ::testing::Values(HeaderRoute{"/more", true}, HeaderRoute{"/more", false},
                                           HeaderRoute{"/stock", false}, HeaderRoute{"/products", false}),
                         [](const auto &route) {
                             // The name drops the leading slash, so {"/more", true} becomes
                             // moreAdmin.
                             return std::string(route.param.path + 1) + (route.param.admin ? "Admin" : "Cashier");
                         });

} // namespace
} // namespace korvi::cloud::test
