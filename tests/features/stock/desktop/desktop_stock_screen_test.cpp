/*
 * GoogleTest cases drive the desktop stock screen through the shared stock-screen fixture. They
 * seed products, sales and stock entries through the container's repositories, open the screen by
 * route, then poll its widgets and models with waitUntil, because the figures and lists fill in
 * after the data loads. The key-figure cards, the journal model, the product list with its filter
 * segments and search, and the per-product action menu are each read back through the screen's
 * accessors. Routing is tested both by opening "/stock" with a query and by following it again
 * while the screen is shown, which must reuse that same screen.
 */
#include "core/format/ariary.h"
#include "core/sale/cart.h"
#include "features/common/data_export_button.h"
#include "features/stock/desktop/desktop_journal_model.h"
#include "features/stock/desktop/desktop_stock_product_model.h"
#include "features/stock/desktop/desktop_stock_screen.h"
#include "features/stock/entry_exit/stock_entry_screen.h"
#include "features/stock/desktop/stock_key_figure_card.h"
#include "features/stock/stock_listing.h"
#include "support/stock_screen_fixture.h"
#include "ui/choice_chip.h"
#include "ui/elided_label.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::stock {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// Collects product names in the order the product model holds them, so a test can compare the
// shown list, order included, with an expected list.
QStringList lineNames(const DesktopStockScreen *screen)
{
    QStringList names;
    for (const data::Product &product : screen->productModel()->products())
        names.append(product.name);
    return names;
}

class DesktopStockScreenTest : public korvi::test::StockScreenFixture
{
protected:
    DesktopStockScreen *openStock(const QString &query = {})
    {
        // The query, such as "?filter=low", is appended to the route as is; an empty query opens
        // plain "/stock".
        return open<DesktopStockScreen>(QStringLiteral("/stock") + query);
    }

    // Sells one unit of `product` now (the fixture's clock), `daysAgo` days back.
    void sell(const data::Product &product, int daysAgo = 0)
    {
        // The cart is reassigned from addItem's returned value, so the single item and the cash
        // payment both live in the cart handed to createSale.
        core::Cart cart(core::CartKind::product);
        cart = cart.addItem(product.id, product.name, 2000, 1000, 1000, 100000)
                   .withPaymentMethod(QStringLiteral("cash"));
        const data::Sale sale = await(container().salesRepositoryProvider()->createSale(cart, user.id, std::nullopt));
        // The sale is moved back after creation by subtracting seconds from sold_at: 31 days gives
        // 31 × 86 400 = 2 678 400; the qint64 cast keeps that product out of int arithmetic.
        if (daysAgo > 0) {
            await(container().appDatabaseProvider()->run([&](data::SqlConnection &c) {
                c.execute(QStringLiteral("UPDATE sales SET sold_at = sold_at - ?1 WHERE id = ?2"),
                          {qint64(daysAgo) * 86400, sale.id});
            }));
        }
    }
};

TEST_F(DesktopStockScreenTest, KeyFiguresFollowTheStockValueRulesOverTheWholeCatalogue)
{
    // addProduct takes the stock in thousandths of a unit, then the cost: Riz starts at 10 units
    // costing 1 000 each and holds 9 after the sale below.
    const data::Product rice = addProduct(QStringLiteral("Riz"), 10000, 1000);
    addProduct(QStringLiteral("Sel"), 0, 500);
    addProduct(QStringLiteral("Lait"), -1000, 800);
    const data::Product sugar = addProduct(QStringLiteral("Sucre"), 3500, 2000);
    addProduct(QStringLiteral("Farine"), 6000, 700);
    sell(rice);
    // Sucre's only sale is dated 31 days back, outside the 30-day window named in the sleeping
    // card's note, while Riz is sold today; Sucre drops from 3,5 to 2,5 units.
    sell(sugar, 31);

    auto *screen = openStock();
    ASSERT_NE(screen, nullptr);
    // At cost, the stock of 0 or less aside: 9 × 1 000 + 2,5 × 2 000 + 6 × 700.
    const QString value = core::Ariary::format(9 * 1000 + 5000 + 6 * 700);
    // Polled rather than read once because the cards fill in asynchronously; on failure the stream
    // prints the shown text beside the expected one.
    ASSERT_TRUE(waitUntil([&] { return screen->valueCard()->figureLabel()->text() == value; }))
        << screen->valueCard()->figureLabel()->text().toStdString() << " / " << value.toStdString();
    EXPECT_EQ(screen->valueCard()->noteLabel()->text(), QStringLiteral("—"));
    ASSERT_TRUE(waitUntil([&] { return screen->sleepingCard()->figureLabel()->text() == QStringLiteral("2"); }))
        << screen->sleepingCard()->figureLabel()->text().toStdString();
    EXPECT_EQ(screen->sleepingCard()->noteLabel()->text(), QStringLiteral("aucune vente depuis 30 j"));
    // Lait at -1, Sel at 0 and Sucre at 2,5 make the three listed products, while Riz at 9 and
    // Farine at 6 stay out; a nonzero count gives the warn tone.
    EXPECT_EQ(screen->underThresholdCard()->figureLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->underThresholdCard()->noteLabel()->text(), QStringLiteral("Lait · Sel · Sucre"));
    EXPECT_EQ(screen->underThresholdCard()->tone(), StockKeyFigureCard::Tone::warn);
    grab(QStringLiteral("desktop_stock"));

    // The search hides products from the list, not from the figures.
    ui::test::typeText(screen->searchField(), QStringLiteral("zzz"));
    // The empty-list label appears once "zzz" matches nothing, and the figures keep the values
    // computed before the search.
    ASSERT_TRUE(waitUntil([&] { return screen->productsEmptyLabel()->isVisible(); }));
    EXPECT_EQ(screen->underThresholdCard()->figureLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->valueCard()->figureLabel()->text(), value);
}

TEST_F(DesktopStockScreenTest, NothingUnderTheThresholdTurnsGreen)
{
    // A single product holding 10 units leaves nothing under the threshold.
    addProduct(QStringLiteral("Riz"), 10000, 1000);
    auto *screen = openStock();
    ASSERT_NE(screen, nullptr);
    // Waiting for the one row proves the data has loaded before the cards are read without
    // polling; a zero count shows the dash as its note and the good tone.
    ASSERT_TRUE(waitUntil([&] { return screen->productModel()->rowCount() == 1; }));
    EXPECT_EQ(screen->underThresholdCard()->figureLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->underThresholdCard()->noteLabel()->text(), QStringLiteral("—"));
    EXPECT_EQ(screen->underThresholdCard()->tone(), StockKeyFigureCard::Tone::good);
}

TEST_F(DesktopStockScreenTest, TheJournalReadsTodayAndYesterdayAcrossMidnight)
{
    const data::Product rice = await(
        container().productsRepositoryProvider()->createProduct({.name = QStringLiteral("Riz"), .salePrice = 2000}, 0));
    const auto entry = [&](const QDateTime &when, qint64 milli) {
        await(container().stockRepositoryProvider()->recordEntry(when, rice.id, milli, QStringLiteral("Grossiste"),
                                                                 std::nullopt, user.id));
    };
    // The three entries straddle midnight of the clock's day, 15/06/2024: 00:10 that day reads
    // "Auj.", 23:50 the day before reads "Hier", and the March entry falls back to day/month and
    // time.
    entry(QDateTime(QDate(2024, 6, 14), QTime(23, 50)), 1500);
    entry(QDateTime(QDate(2024, 6, 15), QTime(0, 10)), 2000);
    entry(QDateTime(QDate(2024, 3, 3), QTime(14, 30)), 1000);
    auto *screen = openStock();
    ASSERT_NE(screen, nullptr);
    // Rows come newest first, so row 1 is the 23:50 entry of 1 500 thousandths, that is 1,5 units.
    ASSERT_TRUE(waitUntil([&] { return screen->journalModel()->rowCount() == 3; }));
    const DesktopJournalModel *journal = screen->journalModel();
    EXPECT_EQ(journal->dateText(0), QStringLiteral("Auj. 00:10"));
    EXPECT_EQ(journal->dateText(1), QStringLiteral("Hier 23:50"));
    EXPECT_EQ(journal->dateText(2), QStringLiteral("03/03 14:30"));
    EXPECT_EQ(journal->rowAt(1).kindLabel, QStringLiteral("Entrée"));
    EXPECT_EQ(journal->rowAt(1).qtyMilli, 1500);
    EXPECT_EQ(journal->rowAt(1).supplier, QStringLiteral("Grossiste"));
    EXPECT_EQ(journal->rowAt(1).author, QStringLiteral("Patron"));
    EXPECT_EQ(journal->rowAt(1).productName, QStringLiteral("Riz"));
    // The footer repeats the journal's row count, here 3.
    EXPECT_EQ(screen->journalFooter()->text(),
              QStringLiteral("Journal des 3 derniers mouvements (entrées, ventes, corrections)"));

    // A deleted product keeps its name in the journal.
    await(container().productsRepositoryProvider()->softDelete(rice.id));
    // Waiting for the product list to empty proves the soft delete has reached the screen before
    // the journal row is read.
    ASSERT_TRUE(waitUntil([&] { return screen->productModel()->rowCount() == 0; }));
    EXPECT_EQ(screen->journalModel()->rowAt(0).productName, QStringLiteral("Riz"));
}

TEST_F(DesktopStockScreenTest, AnEmptyJournalSaysSo)
{
    auto *screen = openStock();
    ASSERT_NE(screen, nullptr);
    // With no products and no movements, both empty labels show straight after opening, without
    // polling.
    EXPECT_TRUE(screen->journalEmptyLabel()->isVisible());
    EXPECT_EQ(screen->journalEmptyLabel()->text(), QStringLiteral("Aucun mouvement de stock"));
    EXPECT_TRUE(screen->productsEmptyLabel()->isVisible());
}

TEST_F(DesktopStockScreenTest, TheRouteFilterAndTheSegmentsSelectLikeTheTabs)
{
    addProduct(QStringLiteral("Riz"), 20000);
    addProduct(QStringLiteral("Sucre"), 3000);
    addProduct(QStringLiteral("Sel"), 0);
    // The "low" filter checks segment 1 and lists Sel at 0 and Sucre at 3, leaving out Riz at 20.
    auto *screen = openStock(QStringLiteral("?filter=low"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->segments().at(1)->isChecked());
    ASSERT_TRUE(waitUntil([&] { return lineNames(screen) == QStringList({"Sel", "Sucre"}); }));
    // Segment 2 is the one the screen reports as StockFilter::out, and it leaves only Sel, whose
    // stock is 0.
    click(screen->segments().at(2));
    ASSERT_TRUE(waitUntil([&] { return lineNames(screen) == QStringList({"Sel"}); }));
    ui::test::typeText(screen->searchField(), QStringLiteral("s"));

    // "/stock" followed again, as the sidebar does: the same screen, its choice and
    // search kept; a filter in the route selects its segment.
    router().go(QStringLiteral("/stock"));
    ASSERT_EQ(router().currentScreen(), screen);
    EXPECT_EQ(screen->filter(), StockFilter::out);
    EXPECT_TRUE(screen->segments().at(2)->isChecked());
    EXPECT_EQ(screen->searchField()->text(), QStringLiteral("s"));
    router().go(QStringLiteral("/stock?filter=low"));
    ASSERT_EQ(router().currentScreen(), screen);
    EXPECT_TRUE(screen->segments().at(1)->isChecked());
    // The search "s" is still in the field and matches both Sel and Sucre, so the low list comes
    // back whole.
    ASSERT_TRUE(waitUntil([&] { return lineNames(screen) == QStringList({"Sel", "Sucre"}); }));
    screen->searchField()->clear();
    click(screen->segments().at(0));
    // With the search cleared and segment 0 checked, all three products show.
    ASSERT_TRUE(waitUntil([&] { return lineNames(screen) == QStringList({"Sel", "Sucre", "Riz"}); }));
    // rowOf finds a row by product id, and the row's KeyRole yields a fixed prefix followed by
    // that id.
    const int row = screen->productModel()->rowOf(screen->productModel()->products().at(2).id);
    EXPECT_EQ(screen->productModel()->index(row).data(DesktopStockProductModel::KeyRole).toString(),
              QStringLiteral("desktop-stock-product-") + screen->productModel()->products().at(2).id);
}

TEST_F(DesktopStockScreenTest, CtrlEAndTheProductMenuOpenTheStockPagesForAnAdministratorOnly)
{
    const data::Product rice = addProduct(QStringLiteral("Riz"), 2000);
    auto *screen = openStock();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->productModel()->rowCount() == 1; }));
    // The keyboard lands in the screen (on its search field): Ctrl+E works from there.
    ASSERT_TRUE(waitUntil([&] {
        QWidget *focused = QApplication::focusWidget();
        return focused && focused != screen && screen->isAncestorOf(focused);
    }));
    // Ctrl+E is sent to the focused child rather than the screen and opens the entry screen on
    // top; pop returns to the stock screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_NE(qobject_cast<StockEntryScreen *>(router().currentScreen()), nullptr);
    router().pop();

    QListView *list = screen->productList();
    const QRect line = list->visualRect(screen->productModel()->index(0));
    // The click lands 30 px left of the row's right edge, which opens that row's action menu,
    // named after the product id.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(line.right() - 30, line.center().y()));
    QMenu *menu = ui::test::shownChild<QMenu>(screen);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("desktop-stock-actions-") + rice.id);
    // The movements action routes to the product's movements page as built by productStockRoute.
    menu->findChild<QAction *>(QStringLiteral("desktop-stock-action-movements"))->trigger();
    EXPECT_EQ(router().location(), productStockRoute(QStringLiteral("movements"), rice.id));
    router().pop();

    // Once a cashier is set through the auth controller, the entry button is hidden, Ctrl+E leaves
    // the router on the stock screen and openProductActions returns null instead of a menu.
    const data::User cashier = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Aina"), QStringLiteral("1111"), QStringLiteral("cashier")));
    container().authControllerProvider().setUser(cashier);
    EXPECT_FALSE(screen->entryButton()->isVisible());
    screen->setFocus();
    QTest::keyClick(screen, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(router().currentScreen(), screen);
    EXPECT_EQ(screen->openProductActions(rice.id), nullptr);
}

} // namespace
} // namespace korvi::stock
