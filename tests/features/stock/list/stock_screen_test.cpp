/*
 * Tests the stock overview screen opened through the router: seeded products become cards, and the
 * tests check their order, the tab counts, the header subtitle and the health line. The low and
 * out tabs filter the cards, and the search field narrows both the cards and the PDF export. The
 * user's role decides which action buttons and which card sheet are available. Routing tests check
 * when the same screen is kept with its tab and search, and when a back button shows. An
 * administrator test opens the action sheet for a product whose id holds reserved location
 * characters and follows it to the exit screen.
 */
#include "features/stock/stock_attribute_button.h"
#include "features/stock/list/stock_card_model.h"
#include "features/stock/entry_exit/stock_exit_screen.h"
#include "features/stock/stock_listing.h"
#include "features/stock/list/stock_screen.h"
#include "features/stock/list/stock_tab_button.h"
#include "features/stock/list/stock_view.h"
#include "features/common/data_export_button.h"
#include "support/pdf_file.h"
#include "support/recording_output.h"
#include "support/stock_screen_fixture.h"
#include "ui/banner_avatar.h"
#include "ui/banner_circle_button.h"
#include "ui/banner_header.h"
#include "ui/bottom_sheet.h"
#include "ui/elided_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::stock {
namespace {

using korvi::test::waitUntil;

QStringList cardNames(const StockScreen *screen)
{
    // Names come from the view model's rows in card order, so comparisons check order as well as
    // membership.
    QStringList names;
    for (const StockRow &row : screen->view()->model()->rows())
        names.append(row.name);
    return names;
}

class StockOverviewTest : public korvi::test::StockScreenFixture
{
protected:
    // Set in the constructor, so the cashier role is in place before the fixture's SetUp runs.
    StockOverviewTest() { role = QStringLiteral("cashier"); }

    // Riz (20, healthy), Sucre (3, low), Sel (0, out) and Huile (7, "bas", healthy).
    void stockShelf()
    {
        // Stocks are in thousandths: 20, 3, 0 and 7 units.
        addProduct(QStringLiteral("Riz"), 20000);
        addProduct(QStringLiteral("Sucre"), 3000);
        addProduct(QStringLiteral("Sel"), 0);
        addProduct(QStringLiteral("Huile"), 7000);
    }

    static bool shows(StockScreen *screen, const QStringList &names)
    {
        // Waits until the cards match these names in this exact order.
        return waitUntil([&] { return cardNames(screen) == names; });
    }
};

TEST_F(StockOverviewTest, FilterLowOpensOnTheLowTabWithTheOutOfStockFirst)
{
    stockShelf();
    auto *screen = open<StockScreen>(QStringLiteral("/stock?filter=low"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tab(), StockFilter::low);
    // The low tab lists the out-of-stock product before the low one.
    ASSERT_TRUE(shows(screen, {"Sel", "Sucre"}));
    const StockView *view = screen->view();
    EXPECT_TRUE(view->tabs().at(1)->isChecked());
    // The all tab counts 4 products, the low tab 2 because out of stock counts as low too, and the
    // out tab 1.
    EXPECT_EQ(view->tabs().at(0)->count(), 4);
    EXPECT_EQ(view->tabs().at(1)->count(), 2);
    EXPECT_EQ(view->tabs().at(2)->count(), 1);
    // 20 + 3 + 0 + 7 = 30 units across 4 products.
    EXPECT_EQ(view->header()->subtitleLabel()->text(), QStringLiteral("30 unités · 4 produits"));
    EXPECT_EQ(view->healthLabel()->text(), QStringLiteral("⚠️ 2 produits demandent ton attention aujourd'hui"));
    EXPECT_EQ(view->model()->rowAt(0).status, core::StockStatus::rupture);
    grab(QStringLiteral("stock_overview_low"));

    click(view->tabs().at(0));
    // On the all tab the order here follows rising quantity: 0, 3, 7, 20.
    ASSERT_TRUE(shows(screen, {"Sel", "Sucre", "Huile", "Riz"}));
    click(view->tabs().at(2));
    ASSERT_TRUE(shows(screen, {"Sel"}));
}

TEST_F(StockOverviewTest, AnEmptyShopReadsThatAllIsWell)
{
    auto *screen = open<StockScreen>(QStringLiteral("/stock"));
    ASSERT_NE(screen, nullptr);
    const StockView *view = screen->view();
    // Each tab is clicked in turn, so every tab's empty state is checked and not only the first.
    for (StockTabButton *tab : view->tabs()) {
        click(tab);
        EXPECT_EQ(tab->count(), 0);
        EXPECT_TRUE(view->emptyLabel()->isVisible());
        EXPECT_EQ(view->emptyLabel()->text(), QStringLiteral("Aucun produit dans cette vue."));
    }
    // Zero units and zero products still take the plural.
    EXPECT_EQ(view->header()->subtitleLabel()->text(), QStringLiteral("0 unités · 0 produits"));
    EXPECT_EQ(view->healthLabel()->text(), QStringLiteral("✅ Tout va bien aujourd'hui"));
}

TEST_F(StockOverviewTest, ACashierReadsButChangesNothing)
{
    stockShelf();
    auto *screen = open<StockScreen>(QStringLiteral("/stock"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, {"Sel", "Sucre", "Huile", "Riz"}));
    const StockView *view = screen->view();
    EXPECT_FALSE(view->entryButton()->isVisible());
    EXPECT_FALSE(view->exitButton()->isVisible());
    EXPECT_FALSE(view->movementsButton()->isVisible());
    EXPECT_TRUE(view->attributeButton()->isVisible());
    EXPECT_TRUE(screen->exportButton()->isVisible());
    EXPECT_EQ(view->header()->avatar()->initials(), QStringLiteral("P"));

    QListView *list = view->list();
    // Clicks the first card; the short wait gives a sheet time to appear if one would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QTest::qWait(50);
    // A cashier gets no action sheet from a card.
    EXPECT_EQ(ui::test::visibleChild<ui::BottomSheet>(screen), nullptr);
    grab(QStringLiteral("stock_overview_cashier"));

    click(view->attributeButton());
    // The attribute button stays for a cashier and leads to the attributes route.
    EXPECT_EQ(router().location(), QStringLiteral("/stock/attributes"));
}

TEST_F(StockOverviewTest, TheSearchNarrowsTheCardsAndTheExport)
{
    stockShelf();
    // At 1 unit, "Riz rouge" sits between Sel and Sucre, and it shares "Riz" with the shelf's
    // rice.
    addProduct(QStringLiteral("Riz rouge"), 1000);
    auto *screen = open<StockScreen>(QStringLiteral("/stock"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, {"Sel", "Riz rouge", "Sucre", "Huile", "Riz"}));
    // Leading spaces and capitals still match both rices, while the field keeps the text exactly
    // as typed.
    ui::test::typeText(screen->searchField(), QStringLiteral("  RIZ"));
    ASSERT_TRUE(shows(screen, {"Riz rouge", "Riz"}));
    EXPECT_EQ(screen->searchField()->text(), QStringLiteral("  RIZ"));

    // A recording output captures the shared PDF instead of passing it on.
    auto output = std::make_shared<korvi::test::RecordingOutput>();
    screen->exportButton()->setOutput(output);
    // The export button's inner button is clicked, since that is what the user presses.
    click(qobject_cast<QAbstractButton *>(screen->exportButton()->button()));
    ASSERT_TRUE(waitUntil([&] { return !output->shared.isEmpty(); }));
    const QString text = korvi::test::PdfFile(output->shared.first().pdf).text();
    // In the PDF "Riz rouge" comes before the last "Riz", the order of the cards, and the products
    // the search hid are absent.
    EXPECT_LT(text.indexOf(QStringLiteral("Riz rouge")), text.lastIndexOf(QStringLiteral("Riz")));
    EXPECT_FALSE(text.contains(QStringLiteral("Sucre")));
    EXPECT_FALSE(text.contains(QStringLiteral("Sel")));
}

// "/stock" followed again, as the sidebar does after the bell's "/stock?filter=low",
// shows the same overview: its tab and search stay unless the route names a filter.
TEST_F(StockOverviewTest, FollowingStockAgainKeepsTheTabAndSearchUnlessTheRouteNamesAFilter)
{
    stockShelf();
    // Pushed over the section, this screen opens on the out tab.
    router().push(QStringLiteral("/stock?filter=out")); // the bell's way: over the section
    auto *screen = qobject_cast<StockScreen *>(router().currentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->view()->tabs().at(2)->isChecked());
    ui::test::typeText(screen->searchField(), QStringLiteral("s"));
    ASSERT_TRUE(shows(screen, {"Sel"}));

    // Going to "/stock" again keeps the same screen instance and drops what was below, so the
    // depth is one. The out tab and the "s" search stay, since the route names no filter.
    router().go(QStringLiteral("/stock"));
    ASSERT_EQ(router().currentScreen(), screen);
    EXPECT_EQ(router().depth(), 1);
    EXPECT_EQ(router().location(), QStringLiteral("/stock"));
    EXPECT_EQ(screen->tab(), StockFilter::out);
    EXPECT_TRUE(screen->view()->tabs().at(2)->isChecked());
    EXPECT_EQ(screen->searchField()->text(), QStringLiteral("s"));
    EXPECT_FALSE(screen->view()->backButton()->isVisible()) << "nothing left below";
    ASSERT_TRUE(shows(screen, {"Sel"}));

    // A route that names a filter switches the tab but leaves the search; "s" matches both "Sel"
    // and "Sucre".
    router().go(QStringLiteral("/stock?filter=low"));
    ASSERT_EQ(router().currentScreen(), screen);
    EXPECT_TRUE(screen->view()->tabs().at(1)->isChecked());
    EXPECT_EQ(screen->searchField()->text(), QStringLiteral("s"));
    ASSERT_TRUE(shows(screen, {"Sel", "Sucre"}));
    router().view()->resize(1280, 720);
    grab(QStringLiteral("stock_overview_followed_again"));

    // Left for another page, the overview starts afresh.
    router().go(QStringLiteral("/home"));
    // After leaving for home, "/stock" builds a new screen with the all tab and an empty search.
    router().go(QStringLiteral("/stock"));
    auto *fresh = qobject_cast<StockScreen *>(router().currentScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->tab(), StockFilter::all);
    EXPECT_EQ(fresh->searchField()->text(), QString());
}

TEST_F(StockOverviewTest, BackShowsOnlyWithAPageBelow)
{
    // The location before pushing, which back must return to.
    const QString below = router().location();
    auto *pushed = open<StockScreen>(QStringLiteral("/stock"));
    ASSERT_NE(pushed, nullptr);
    EXPECT_TRUE(pushed->view()->backButton()->isVisible());
    // While a page lies below, the back button takes the logo's place.
    EXPECT_FALSE(pushed->view()->findChild<QWidget *>(QStringLiteral("stock-logo"))->isVisible());
    click(pushed->view()->backButton());
    EXPECT_EQ(router().location(), below);

    // Reached as a section with nothing below, the screen shows no back button.
    router().go(QStringLiteral("/stock"));
    auto *section = qobject_cast<StockScreen *>(router().currentScreen());
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->view()->backButton()->isVisible());
}

class AdminStockOverviewTest : public korvi::test::StockScreenFixture
{
};

TEST_F(AdminStockOverviewTest, ACardOpensTheProductsActionsWithItsIdEncoded)
{
    // An id with characters that mean something in a location.
    const QString id = QStringLiteral("riz&taille=M 1+1#?");
    const data::Product made = addProduct(QStringLiteral("Riz"), 0);
    // The product is created normally, then its id and stock are rewritten in SQL so the card
    // shows this id with 4 units.
    korvi::test::await(container().appDatabaseProvider()->run([&](data::SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE products SET id = ?1, stock_qty = 4, stock_qty_milli = 4000 WHERE id = ?2"),
                  {id, made.id});
    }));
    // The overview of an administrator: shown here over the router's window.
    auto *screen = new StockScreen(container(), router(), std::nullopt, router().view());
    // The screen is not routed, so it is sized and shown over the router's view by hand, and the
    // router itself stays on "/home".
    screen->resize(router().view()->size());
    screen->show();
    ASSERT_TRUE(waitUntil([&] { return screen->view()->model()->rowCount() == 1; }));
    EXPECT_TRUE(screen->view()->entryButton()->isVisible());
    EXPECT_TRUE(screen->view()->movementsButton()->isVisible());

    QListView *list = screen->view()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    // An administrator's click on a card opens the bottom sheet of actions.
    auto *sheet = ui::test::shownChild<ui::BottomSheet>(screen);
    ASSERT_NE(sheet, nullptr);
    ui::test::grabForLooking(screen, QStringLiteral("stock_overview_actions"));
    click(sheet->findChild<QPushButton *>(QStringLiteral("stock-action-exit")));
    ASSERT_TRUE(waitUntil([&] { return router().path() == QStringLiteral("/stock/exit"); }));
    // The expected location comes from productStockRoute, so the id is encoded, and the exit
    // screen must receive it back unchanged.
    EXPECT_EQ(router().location(), productStockRoute(QStringLiteral("exit"), id));
    auto *exitScreen = qobject_cast<StockExitScreen *>(router().currentScreen());
    ASSERT_NE(exitScreen, nullptr);
    EXPECT_EQ(exitScreen->chosenProductId(), id);
    // Pops the exit screen to return to the route below.
    router().pop();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    sheet = ui::test::shownChild<ui::BottomSheet>(screen);
    ASSERT_NE(sheet, nullptr);
    // Rejecting the sheet must not navigate anywhere.
    sheet->reject();
    QTest::qWait(50);
    EXPECT_EQ(router().path(), QStringLiteral("/home"));

    click(screen->view()->entryButton());
    EXPECT_EQ(router().location(), QStringLiteral("/stock/entry"));
    // Deleted here so it does not outlive the test under the router's view, which is its parent.
    delete screen;
}

} // namespace
} // namespace korvi::stock
