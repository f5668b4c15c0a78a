/*
 * Exercises the header notifications from stored data to the screen. Tests create products with
 * stock, open cash sessions and park carts through the repositories and the till's controller.
 * They then read the result from `notificationsProvider`, from the header's bell count and from
 * the sheet's cards. Cards navigate when tapped, and an open sheet follows later data changes
 * without being reopened. Because providers publish asynchronously, most checks wait for a value
 * or condition before asserting.
 */
#include "core/sale/cart.h"
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/cart/parked_sales_boot.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/common/header/entry_row.h"
#include "features/common/header/header_actions.h"
#include "features/common/header/notification_entries.h"
#include "features/common/header/notifications_sheet.h"
#include "features/common/header/shell_hooks.h"
#include "shell_test_support.h"
#include "ui/banner_circle_button.h"
#include "ui/bottom_sheet.h"

#include <QLabel>

namespace korvi::shell::test {
namespace {

using Kinds = QList<core::NotifKind>;

// The kinds in list order, so a comparison also checks the order of the notifications.
Kinds kindsOf(const QList<core::AppNotification> &list)
{
    Kinds kinds;
    for (const core::AppNotification &n : list)
        kinds.append(n.kind);
    return kinds;
}

// A cart with a single line, used wherever any non-empty cart will do.
core::Cart oneLineCart()
{
    return core::Cart().addItem("p-1", "Savon", 1500, 0, 2000, 10000);
}

class NotificationsTest : public ShellTest
{
protected:
    // A product of `stock` units with a low-stock threshold of `threshold`.
    QString product(const QString &name, qint64 stock, qint64 threshold)
    {
        // The sale price is fixed; only the stock and threshold matter to these tests. Returns the
        // new product's id.
        data::ProductFields fields;
        fields.name = name;
        fields.salePrice = 1000;
        fields.lowStockThreshold = threshold;
        return await(container().productsRepositoryProvider()->createProduct(fields, stock)).id;
    }

    // Parks a cart through the till's controller, once the shop's stored carts are read.
    void parkOne()
    {
        // Parking waits until the boot provider has read the stored carts, so the controller
        // starts from them.
        korvi::test::awaitValue<QList<core::ParkedCart>>(*common::parkedSalesBootProvider(container()));
        common::parkedSalesProvider(container())->park(oneLineCart(), std::nullopt);
    }

    data::CashSession openSession()
    {
        return await(container().cashSessionRepositoryProvider()->openSession("Aina Rakoto", 10000, cashier.id));
    }

    // The sheet open over the window, once shown.
    common::NotificationsSheet *openSheet()
    {
        // The sheet may sit in its own top-level window, so every top-level widget is searched
        // until a visible sheet appears. The result is null if none appears within the wait.
        common::NotificationsSheet *found = nullptr;
        waitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *sheet = top->findChild<common::NotificationsSheet *>(); sheet && sheet->isVisible())
                    found = sheet;
            }
            return found != nullptr;
        });
        return found;
    }

    bool openSheetGone()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *sheet = top->findChild<common::NotificationsSheet *>(); sheet && sheet->isVisible())
                return false;
        }
        return true;
    }

    QStringList cardTitles(common::NotificationsSheet *sheet)
    {
        QStringList titles;
        for (common::EntryRow *row : sheet->findChildren<common::EntryRow *>()) {
            // `isVisibleTo` skips rows hidden inside the sheet, so only the cards currently shown
            // are counted.
            if (row->isVisibleTo(sheet))
                titles.append(row->title());
        }
        return titles;
    }
};

TEST_F(NotificationsTest, AllThreeKindsComeInOrderAndTheBellCountsThem)
{
    signIn(cashier);
    // 3 units against a threshold of 5 is low; 50 against 5 is not.
    product("Savon", 3, 5); // low
    product("Riz", 50, 5);  // plenty
    openSession();
    parkOne();

    auto notifications = common::notificationsProvider(container());
    const QList<core::AppNotification> list =
        korvi::test::valueWhen(*notifications, [](const auto &l) { return l.size() == 3; });
    // The expected order is low stock, then the open session, then parked carts.
    EXPECT_EQ(kindsOf(list), Kinds({core::NotifKind::lowStock, core::NotifKind::sessionOpen, core::NotifKind::parked}));
    EXPECT_EQ(list[0].count, 1);
    EXPECT_EQ(list[0].route, "/stock?filter=low");
    EXPECT_EQ(list[2].count, 1);

    QWidget *screen = router().currentScreen();
    common::HeaderActions *actions = common::buildHeaderActions(screen, container(), router());
    EXPECT_EQ(actions->notificationCount(), 3);
    // The avatar's action is the cloud side's account menu, opened over this screen.
    QWidget *accountMenuFrom = nullptr;
    common::shellHooks(container()).showAccountMenuSheet
        = [&accountMenuFrom](QWidget *from) { accountMenuFrom = from; };
    // `accountAction` returns a callable; calling it must pass the current screen to the
    // account-menu hook.
    actions->accountAction()();
    EXPECT_EQ(accountMenuFrom, screen);
    actions->openNotifications();
    common::NotificationsSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(cardTitles(sheet), QStringList({"1 produit en stock bas", "Caisse encore ouverte", "1 vente en attente"}));
    EXPECT_FALSE(sheet->findChild<QLabel *>("notifications-empty")->isVisibleTo(sheet));
    grab("notifications_sheet");

    // The low-stock card opens the stock screen filtered on low stock, over the till.
    QTest::mouseClick(sheet->findChild<common::EntryRow *>("notification-low-stock"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/stock?filter=low");
    // The card pushes the filtered stock screen over the till (depth 2) and closes the sheet.
    EXPECT_EQ(router().depth(), 2);
    EXPECT_TRUE(waitUntil([&] { return openSheetGone(); }));
}

TEST_F(NotificationsTest, TheParkedCardSwitchesToTheTillAndTheSessionCardPushesTheClosing)
{
    signIn(admin);
    openSession();
    parkOne();
    auto notifications = common::notificationsProvider(container());
    korvi::test::valueWhen(*notifications, [](const auto &l) { return l.size() == 2; });

    router().go("/products");
    common::showNotificationsSheet(router().currentScreen(), container(), router());
    // The parked card replaces the location with /cashier (depth 1); the session card below pushes
    // the closing screen (depth 2).
    QTest::mouseClick(openSheet()->findChild<common::EntryRow *>("notification-parked"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/cashier");
    EXPECT_EQ(router().depth(), 1);

    common::showNotificationsSheet(router().currentScreen(), container(), router());
    QTest::mouseClick(openSheet()->findChild<common::EntryRow *>("notification-session-open"), Qt::LeftButton);
    EXPECT_EQ(router().location(), "/cash-session/close");
    EXPECT_EQ(router().depth(), 2);
}

TEST_F(NotificationsTest, StockAtTheThresholdOrEmptyIsLowAndAnOpenSheetFollowsTheData)
{
    signIn(admin);
    // 5 units at a threshold of 5 and 0 units at 3 both count as low, while 6 at 5 does not, so
    // the alert count is 2.
    const QString atThreshold = product("Huile", 5, 5);
    product("Sucre", 0, 3);
    product("Sel", 6, 5);
    auto alerts = common::stockAlertCountProvider(container());
    EXPECT_EQ(korvi::test::valueWhen(*alerts, [](int n) { return n == 2; }), 2);

    common::showNotificationsSheet(router().currentScreen(), container(), router());
    common::NotificationsSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(waitUntil([&] { return cardTitles(sheet) == QStringList({"2 produits en stock bas"}); }));

    // Restocking one leaves one; a session opened now shows at once.
    await(container().stockRepositoryProvider()->recordEntry(container().clockProvider()(), atThreshold, 10000,
                                                             std::nullopt, std::nullopt, admin.id));
    const data::CashSession session = openSession();
    EXPECT_TRUE(waitUntil([&] {
        return cardTitles(sheet) == QStringList({"1 produit en stock bas", "Caisse encore ouverte"});
    }));

    // Closing the session takes its card away from the open sheet.
    await(container().cashSessionRepositoryProvider()->closeSession(10000, session.id));
    EXPECT_TRUE(waitUntil([&] { return cardTitles(sheet) == QStringList({"1 produit en stock bas"}); }));
}

TEST_F(NotificationsTest, NothingToReportMeansNoDotAndAnEmptySheet)
{
    signIn(admin);
    product("Riz", 50, 5);
    router().go("/more");
    // The menu redraws itself as its values arrive: take the bell shown at the moment.
    const auto bell = [this] {
        for (auto *button : router().currentScreen()->findChildren<ui::BannerCircleButton *>("more-bell")) {
            if (button->isVisible())
                return button;
        }
        return static_cast<ui::BannerCircleButton *>(nullptr);
    };
    auto notifications = common::notificationsProvider(container());
    korvi::test::awaitValue(*notifications);
    korvi::test::awaitValue(*container().settingsProvider());
    ASSERT_NE(bell(), nullptr);
    EXPECT_FALSE(bell()->hasBadge());

    QTest::mouseClick(bell(), Qt::LeftButton);
    common::NotificationsSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(cardTitles(sheet).isEmpty());
    auto *empty = sheet->findChild<QLabel *>("notifications-empty");
    EXPECT_TRUE(empty->isVisibleTo(sheet));
    EXPECT_EQ(empty->text(), "Aucune notification pour le moment.");
    grab("notifications_empty");
    // The empty sheet's window is closed before carts are parked.
    sheet->window()->close();

    // Whatever their number, the parked carts light the dot once.
    parkOne();
    // A second parked cart, this one named, raises the count to 2 but still lights the dot once.
    common::parkedSalesProvider(container())->park(oneLineCart(), QString("Table 2"));
    EXPECT_TRUE(waitUntil([&] { return bell()->hasBadge(); }));
    EXPECT_EQ(notifications->value().value().front().count, 2);
}

TEST_F(NotificationsTest, ParkedCartsStoredInAnotherShopCountOnceThatShopIsActive)
{
    signIn(admin);
    auto notifications = common::notificationsProvider(container());
    korvi::test::awaitValue(*notifications);
    EXPECT_TRUE(notifications->value().value().isEmpty());

    // Shop "b" kept two parked carts from an earlier day.
    {
        // Two carts are written straight into shop b's database while shop a is active. The close
        // is awaited so the data is stored before b is activated.
        auto db = data::AppDatabase::open(shopFile("shop_b"), data::shopSchema());
        data::ParkedSalesRepository parked(*db);
        await(parked.save(core::ParkedCart(4, oneLineCart())));
        await(parked.save(core::ParkedCart(7, oneLineCart(), QString("Mme Rasoa"))));
        db->close().waitForFinished();
    }
    // Activating b makes the notifications follow that shop's stored carts.
    activate("b");
    const QList<core::AppNotification> list =
        korvi::test::valueWhen(*notifications, [](const auto &l) { return !l.isEmpty(); });
    ASSERT_EQ(kindsOf(list), Kinds({core::NotifKind::parked}));
    EXPECT_EQ(list.front().count, 2);
    // The till's controller of that shop starts from the stored carts, not from nothing.
    EXPECT_EQ(common::parkedSalesProvider(container())->state().count(), 2);
    // The stored carts carry numbers 4 and 7, and a new one gets 8, so numbering continues after
    // the highest stored number.
    EXPECT_EQ(common::parkedSalesProvider(container())->park(oneLineCart(), std::nullopt), 8);
}

} // namespace
} // namespace korvi::shell::test
