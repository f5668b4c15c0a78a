/*
 * Exercises the till's controls by keyboard alone: cart line buttons, the small-quantity sheet,
 * parking and resuming a sale, picking a customer, and searching products with arrow keys. It also
 * covers the side bar and session badge, and Tab walks over the till and every sheet or page it
 * opens. The tests share the TillByKeyboardTest fixture, whose helpers add products, move focus
 * with Tab or Shift+Tab, pay by keyboard and check the violet focus ring. Parameterised suites
 * feed key sequences, side-bar ids or surface openers through small case structs. The Tab-walk
 * fixture republishes fixture members and helpers so its case lambdas can open each surface; each
 * stop is then checked for being in sight, for its mark and for its place in screen order.
 */
#include "till_by_keyboard_support.h"

#include "features/cashier/cash_session/cash_movement_sheet.h"
#include "features/cashier/cash_session/cash_session_sheet.h"
#include "features/cashier/cash_session/open_cash_session_sheet.h"
#include "features/cashier/parked/parked_sales_sheet.h"
#include "features/cashier/payment/pay_later_sheet.h"
#include "features/cashier/payment/sale_fee_editor.h"
#include "features/cashier/payment/split_payment_sheet.h"
#include "features/cashier/receipt/receipt_screen.h"
#include "features/cashier/till/small_quantity_sheet.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/shell/desktop_navigation.h"
#include "features/shell/desktop_sidebar.h"
#include "features/shell/nav_tile.h"
#include "ui/focus_ring.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

TEST_F(TillByKeyboardTest, QuantitiesAreChangedAndALineRemovedByKeyboardThenTheSaleIsRecorded)
{
    // Quantities read back by qtyOf are in thousandths, so one soap reads 1000.
    addByName(u"Savon"_s);
    addByName(u"Riz"_s);

    // "+" twice, then "−" once, on the soap's line.
    ASSERT_TRUE(tabTo(lineButton(u"Savon"_s, "cart-line-plus"))) << "Tab reaches the line's +";
    grab(u"till_keyboard_plus_1280"_s);
    // Return and Space both press the focused +: 1000 becomes 2000, then 3000.
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(qtyOf(u"Savon"_s), 3000);
    ASSERT_TRUE(tabTo(lineButton(u"Savon"_s, "cart-line-minus"), true)) << "Shift+Tab goes back to its −";
    press(Qt::Key_Return);
    // One − brings the soap back to 2000.
    EXPECT_EQ(qtyOf(u"Savon"_s), 2000);

    // The quantity typed in the small-quantity sheet.
    ASSERT_TRUE(tabTo(lineButton(u"Savon"_s, "cart-line-qty")));
    press(Qt::Key_Return);
    // The quantity button opens the small-quantity sheet, which must take the keyboard.
    ASSERT_TRUE(keyboardIn(openSheet<SmallQuantitySheet>())) << "the quantity opens its sheet";
    ASSERT_TRUE(tabTo(u"small-qty-free-entry"_s));
    // The free-entry button reveals the typed field, which then takes the keyboard.
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"small-qty-field"_s; }));
    // 4 units are stored as 4000.
    type(u"4"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone<SmallQuantitySheet>());
    // Polled because the typed quantity reaches the cart only after the sheet closes.
    EXPECT_TRUE(waitUntil([this] { return qtyOf(u"Savon"_s) == 4000; }));

    // ✕ on the rice's line; the keyboard stays in the cart, on the line above.
    ASSERT_TRUE(tabTo(lineButton(u"Riz"_s, "cart-line-remove")));
    press(Qt::Key_Return);
    ASSERT_EQ(cart().state().lines().size(), 1);
    // Removing rice hands the keyboard to the remaining line's ✕ instead of dropping it.
    EXPECT_EQ(focused(), lineButton(u"Savon"_s, "cart-line-remove"));

    const data::SaleWithItems sale = payByKeyboard();
    ASSERT_EQ(sale.items.size(), 1);
    EXPECT_EQ(sale.items.first().productId, productId(u"Savon"_s));
    EXPECT_EQ(sale.items.first().qtyMilli, std::optional<qint64>(4000));
    // 4 soaps at 1500 each gives 6000.
    EXPECT_EQ(sale.sale.total, 6000);
    newSaleThenNextScan();
    EXPECT_EQ(salesCount(), 1);
}

TEST_F(TillByKeyboardTest, AParkedSaleIsBroughtBackByKeyboardAndSold)
{
    addByName(u"Riz"_s);
    // F7 from the line's + rather than from the search.
    ASSERT_TRUE(tabTo(lineButton(u"Riz"_s, "cart-line-plus")));
    // F7 works from a cart line's +, not only from the search.
    press(Qt::Key_F7);
    ASSERT_TRUE(keyboardIn(ui::test::shownChild<ui::TextInputDialog>(till())));
    // The parking dialog takes a label; Return parks the sale and empties the cart.
    type(u"table"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().lines().isEmpty(); }));
    EXPECT_TRUE(waitUntil([this] { return focused() == search(); })) << "ready for the next sale";
    std::shared_ptr<common::ParkedSalesController> parked = common::parkedSalesProvider(container());
    ASSERT_EQ(parked->state().count(), 1);

    // The parked-sales entry is reached by Tab once one sale is parked.
    ASSERT_TRUE(tabTo(u"desktop-parked-sales"_s)) << "Tab reaches \"En attente (1)\"";
    press(Qt::Key_Return);
    ASSERT_TRUE(keyboardIn(openSheet<ParkedSalesSheet>()));
    // Enter at once takes back the first parked sale.
    EXPECT_TRUE(waitUntil([] { return focused() && focused()->objectName().startsWith(u"parked-resume-"_s); }))
        << "the sheet opens on the first \"Reprendre\", not on " << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().lines().size() == 1; })) << "the sale comes back";
    ASSERT_TRUE(sheetGone<ParkedSalesSheet>());

    const data::SaleWithItems sale = payByKeyboard();
    ASSERT_EQ(sale.items.size(), 1);
    EXPECT_EQ(sale.items.first().productId, productId(u"Riz"_s));
    // Paying for the resumed sale removes it from the parked list.
    EXPECT_EQ(parked->state().count(), 0);
    newSaleThenNextScan();
    EXPECT_EQ(salesCount(), 1);
}

TEST_F(TillByKeyboardTest, ACustomerIsPickedAtTheTillByTypingThenDownAndEnter)
{
    auto customers = container().customersRepositoryProvider();
    await(customers->createCustomer(u"Hanta"_s));
    await(customers->createCustomer(u"Andry"_s));
    addByName(u"Savon"_s);

    common::CustomerPicker *picker = openPickerByKeyboard();
    ASSERT_NE(picker, nullptr);
    type(u"an"_s);
    // Both created names contain the typed "an", so two customers are listed.
    ASSERT_TRUE(waitUntil([picker] { return picker->listed().size() == 2; }));
    // The expected customer is read from the picker's own order, so the test does not depend on
    // how the list is sorted.
    const data::Customer second = picker->listed().at(1);
    // One Down lands on the second row, so the first row counts as chosen before any key is
    // pressed.
    press(Qt::Key_Down);
    grab(u"till_keyboard_customer_down_1280"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return cart().state().customerId() == std::optional(second.id); }))
        << "Down then Enter picks the second customer listed";
    ASSERT_TRUE(sheetGone<common::CustomerPickerSheet>());
    // Enter picked a row and did not open the loyalty-card entry.
    EXPECT_FALSE(codeEntryShows());
    EXPECT_TRUE(atTillSearch()) << "the picker closed: the next scan goes to the search field, not "
                                << focusedName().toStdString();

    const data::SaleWithItems sale = payByKeyboard();
    EXPECT_EQ(sale.sale.customerId, std::optional(second.id));
    newSaleThenNextScan();
    // Picking a customer applies only to the sale just paid.
    EXPECT_FALSE(cart().state().customerId().has_value()) << "the next sale starts without a customer";
}

// "Zo R" lists one customer: Enter, or Down then Enter, picks her; never the card scan.
class TillByKeyboardZoRTest
    : public TillByKeyboardTest
    , public ::testing::WithParamInterface<std::vector<int>>
{
};

// Only one created name starts with the typed prefix, so exactly one row is listed, and every key
// sequence must pick it.
TEST_P(TillByKeyboardZoRTest, TheOneCustomerListedIsPicked)
{
    const data::Customer rakoto = await(container().customersRepositoryProvider()->createCustomer(u"Zo Rakoto"_s));
    await(container().customersRepositoryProvider()->createCustomer(u"Zo Andry"_s));
    common::CustomerPicker *picker = openPickerByKeyboard();
    ASSERT_NE(picker, nullptr);
    type(u"Zo R"_s);
    ASSERT_TRUE(waitUntil([picker] { return picker->listed().size() == 1; }));
    // The parameter is the list of keys pressed after typing; each is sent in turn.
    for (const int key : GetParam())
        press(key);
    EXPECT_FALSE(codeEntryShows()) << "\"Scanner une carte de fidélité\" stays closed";
    EXPECT_TRUE(waitUntil([&] { return cart().state().customerId() == std::optional(rakoto.id); }));
    EXPECT_TRUE(sheetGone<common::CustomerPickerSheet>());
}

// The last sequence presses Down twice and Up once around a single row, so it checks that arrows
// stop at the list's ends.
INSTANTIATE_TEST_SUITE_P(Keys, TillByKeyboardZoRTest,
                         ::testing::Values(std::vector<int>{Qt::Key_Return}, std::vector<int>{Qt::Key_Enter},
                                           std::vector<int>{Qt::Key_Down, Qt::Key_Return},
                                           std::vector<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}));

TEST_F(TillByKeyboardTest, EnterWithNoCustomerListedDoesNothing)
{
    await(container().customersRepositoryProvider()->createCustomer(u"Zo Rakoto"_s));
    common::CustomerPicker *picker = openPickerByKeyboard();
    ASSERT_NE(picker, nullptr);
    // Here the empty query, "z" and "zx" each list no one, as the assertion below requires.
    for (const QString &typed : {QString(), u"z"_s, u"zx"_s}) {
        // The field is cleared first so each query is typed afresh rather than appended to the
        // last.
        picker->searchField()->clear();
        type(typed);
        ASSERT_TRUE(picker->listed().isEmpty());
        // Down then Return with nothing listed must neither pick a customer nor open the card
        // entry, and the search keeps the keyboard.
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_FALSE(codeEntryShows()) << "after \"" << typed.toStdString() << "\"";
        EXPECT_NE(openSheet<common::CustomerPickerSheet>(), nullptr) << "the picker stays open";
        EXPECT_TRUE(picker->searchField()->hasFocus());
    }
    EXPECT_FALSE(cart().state().customerId().has_value());
}

// "savon" matches three products, the first marked: the keys pressed before Enter, and
// the tile (in the order shown) of the product Enter adds.
struct SearchKeysCase
{
    // Keys pressed in the search before Enter.
    std::vector<int> keys;
    // Zero-based index, in the grid's shown order, of the product Enter must add.
    int tile;
};

// Gives googletest a readable description of each case. Any key other than Down is printed as Up,
// as the cases use only these two.
void PrintTo(const SearchKeysCase &c, std::ostream *out)
{
    for (const int key : c.keys)
        *out << (key == Qt::Key_Down ? "Down " : "Up ");
    *out << "then Enter adds tile " << c.tile;
}

class TillByKeyboardSearchKeysTest
    : public TillByKeyboardTest
    , public ::testing::WithParamInterface<SearchKeysCase>
{
};

TEST_P(TillByKeyboardSearchKeysTest, DownAndUpChooseTheProductEnterAddsAndAScannedCodeStillWins)
{
    // Two more soap products and a milk product with barcode 123456 are created: five tiles in
    // all, three of them matching "savon".
    productId(u"Savon noir"_s, 1800);
    productId(u"Savon vert"_s, 1900);
    data::ProductFields fields;
    fields.name = u"Lait"_s;
    fields.salePrice = 3000;
    fields.barcode = u"123456"_s;
    const QString milk = await(container().productsRepositoryProvider()->createProduct(fields, 10)).id;
    ProductGrid *grid = till()->catalog()->grid();
    ASSERT_TRUE(waitUntil([grid] { return grid->tileCount() == 5; }));
    type(u"savon"_s);
    ASSERT_EQ(grid->tileCount(), 3);
    // The expected product is read from the grid, so the check does not depend on its sort order.
    const QString expected = grid->productAt(GetParam().tile).id;
    for (const int key : GetParam().keys)
        press(key);
    grab(u"till_keyboard_search_choice_1280"_s);
    // Enter adds the marked tile's product, empties the search and keeps the keyboard there.
    press(Qt::Key_Return);
    ASSERT_EQ(cart().state().lines().size(), 1);
    EXPECT_EQ(cart().state().lines().first().productId(), expected);
    EXPECT_TRUE(search()->text().isEmpty());
    EXPECT_TRUE(search()->hasFocus()) << "ready for the next product";

    // The same keys before a code the scanner types: its product is added at once.
    type(u"1"_s);
    for (const int key : GetParam().keys)
        press(key);
    type(u"23456"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(cart().state().lines().size(), 2);
    EXPECT_EQ(cart().state().lines().last().productId(), milk);
}

// Down moves one tile and stops at the last, so three Downs on three tiles land on tile 2. Up on
// the first tile stays there, so Up then Down gives tile 1.
INSTANTIATE_TEST_SUITE_P(Keys, TillByKeyboardSearchKeysTest,
                         ::testing::Values(SearchKeysCase{{Qt::Key_Down}, 1},
                                           SearchKeysCase{{Qt::Key_Down, Qt::Key_Down}, 2},
                                           SearchKeysCase{{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 2},
                                           SearchKeysCase{{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
                                           SearchKeysCase{{Qt::Key_Up, Qt::Key_Down}, 1}));

// Each entry of the side bar, and the session badge, from the till's search field.
class TillByKeyboardSideBarTest
    : public TillByKeyboardTest
    , public ::testing::WithParamInterface<const char *>
{
};

TEST_P(TillByKeyboardSideBarTest, TheEntryIsReachedWithTabAndOpenedWithEnter)
{
    // The parameter is the section id, used both to find the side-bar tile and to compare with the
    // section the location maps to.
    const QString id = QString::fromLatin1(GetParam());
    auto *sidebar = router().view()->findChild<shell::DesktopSidebar *>();
    ASSERT_NE(sidebar, nullptr);
    shell::NavTile *entry = sidebar->tile(id);
    ASSERT_NE(entry, nullptr) << "a cashier's side bar shows " << GetParam();
    // Shift+Tab from the search field runs backwards into the side bar.
    ASSERT_TRUE(tabTo(entry, true)) << "Shift+Tab reaches the entry";
    EXPECT_TRUE(ringedInViolet(entry));
    press(Qt::Key_Return);
    // The location is mapped back to a section id, so the check does not depend on the exact route
    // an entry opens.
    EXPECT_TRUE(waitUntil([&] { return shell::desktopSectionForLocation(router().location()) == std::optional(id); }))
        << router().location().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, TillByKeyboardSideBarTest,
                         ::testing::Values("cashier", "services", "products", "stock", "history", "expenses", "more"));

TEST_F(TillByKeyboardTest, TheSessionBadgeIsReachedWithTabAndOpensTheSession)
{
    QWidget *badge = router().view()->findChild<QWidget *>(u"session-badge"_s);
    ASSERT_NE(badge, nullptr);
    // The session badge is also reached backwards from the search.
    ASSERT_TRUE(tabTo(badge, true));
    EXPECT_TRUE(ringedInViolet(badge));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 2000))
        << "the open session's sheet shows";
}

// A sheet opened from the side bar, not from the till, also hands the keyboard back to
// the search field when it closes: the next scan is not left to the side bar.
TEST_F(TillByKeyboardTest, AMovementRecordedFromTheSessionBadgeLeavesTheTillReadyForTheNextScan)
{
    ASSERT_TRUE(tabTo(u"session-badge"_s, true));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] {
        // The session sheet opens with the keyboard on its movement button.
        return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"cash-movement-button"_s;
    })) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] {
        return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"cash-movement-amount"_s;
    })) << focusedName().toStdString();
    // The amount is typed with a space between the thousands and must be read as 5000.
    type(u"5 000"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] {
        // Each poll awaits fresh totals from the repository until the withdrawal shows as 5000 in
        // cash out.
        return await(container().cashSessionRepositoryProvider()->computeTotals(session.id, 10000)).cashOut == 5000;
    })) << "the withdrawal is recorded";
    ASSERT_TRUE(atTillSearch()) << focusedName().toStdString();
    scan(QString::fromLatin1(soapCode));
    EXPECT_TRUE(cartHolds(1, 1500));
}

TEST_F(TillByKeyboardTest, ATabWalkVisitsOnlyControlsInSightEachRingedInViolet)
{
    // More lines than the cart shows at once: Tab scrolls to the ones below.
    for (int n = 1; n <= 7; ++n)
        productId(u"Article %1"_s.arg(n), 100 * n);
    // Nine tiles: the seven articles plus the two products already in the catalogue.
    ASSERT_TRUE(waitUntil([this] { return till()->catalog()->grid()->tileCount() == 9; }));
    addByName(u"Savon"_s);
    // Eight lines, soap plus seven articles, more than the cart shows at once.
    for (int n = 1; n <= 7; ++n)
        addByName(u"Article %1"_s.arg(n));
    QScrollArea *lines = till()->cartPanel()->findChild<QScrollArea *>();
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(waitUntil([lines] { return lines->widget()->height() > lines->viewport()->height(); }))
        << "the lines overflow";

    QStringList visited;
    bool scrolled = false;
    QPointer<QWidget> before;
    // Picture of the last stop and its surroundings, compared after the next Tab to see that its
    // mark is gone.
    QImage beforeLook;
    int stops = 0;
    // Capped at 200 presses, so a Tab cycle that never returns to the search fails instead of
    // hanging.
    for (; stops < 200; ++stops) {
        press(Qt::Key_Tab);
        QWidget *now = focused();
        ASSERT_NE(now, nullptr);
        // The control left behind no longer looks focused (where it is still in sight).
        if (before && before->visibleRegion().boundingRect() == before->rect()) {
            EXPECT_NE(lookAround(before), beforeLook) << before->objectName().toStdString() << " keeps its mark";
        }
        // Reaching the search again means the walk has gone all the way round.
        if (now == search())
            break;
        // Unnamed controls are reported by their class name.
        const QString name
            = now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className()) : now->objectName();
        visited.append(name);
        EXPECT_TRUE(now->isVisible()) << name.toStdString();
        EXPECT_EQ(now->visibleRegion().boundingRect(), now->rect()) << name.toStdString() << " is wholly in sight";
        EXPECT_TRUE(qobject_cast<QAbstractButton *>(now)) << name.toStdString() << " is a button";
        EXPECT_TRUE(ringedInViolet(now)) << name.toStdString() << " shows a focus mark";
        // Records whether the cart's list ever scrolled, which shows Tab brought the hidden lines
        // into view.
        scrolled = scrolled || lines->verticalScrollBar()->value() > 0;
        before = now;
        beforeLook = lookAround(now);
    }
    ASSERT_LT(stops, 200) << "Tab comes back to the search field";
    EXPECT_TRUE(scrolled) << "the cart scrolled to the lines below";
    for (const char *expected :
         {"desktop-parked-sales", "cart-clear-link", "desktop-cart-customer", "cart-line-remove", "cart-line-minus",
          "cart-line-qty", "cart-line-plus", "cart-line-discount", "small-qty-mode", "payment-chip-cash",
          "desktop-checkout-button", "cart-park-action", "cart-clear-action", "nav-cashier", "session-badge"})
        EXPECT_TRUE(visited.contains(QString::fromLatin1(expected))) << expected;
    // Eight lines with one + each: every + must be a stop exactly once.
    EXPECT_EQ(visited.count(u"cart-line-plus"_s), 8) << "every line's + once";
}

TEST_F(TillByKeyboardTest, AClickOnALinePlusKeepsTheKeyboardInTheSearchYetTabReachesIt)
{
    addByName(u"Savon"_s);
    QAbstractButton *plus = lineButton(u"Savon"_s, "cart-line-plus");
    ASSERT_NE(plus, nullptr);
    // A mouse click on + raises soap from 1000 to 2000, yet leaves the keyboard in the search so
    // scanning can go on.
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(qtyOf(u"Savon"_s), 2000);
    EXPECT_TRUE(search()->hasFocus()) << "the click leaves the keyboard in the search";
    addByName(u"Riz"_s);

    // Although the click did not take the keyboard, Tab must still reach the +; Space then presses
    // it, giving 3000.
    ASSERT_TRUE(tabTo(plus)) << "Tab reaches the + all the same";
    press(Qt::Key_Space);
    EXPECT_EQ(qtyOf(u"Savon"_s), 3000);
}

// The success screen gives "Nouvelle vente" the keyboard itself: Enter presses it, so
// it shows the mark, as any button reached with Tab does.
TEST_F(TillByKeyboardTest, NewSaleOnTheSuccessScreenShowsTheFocusMark)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(payByKeyboard().sale.total == 1500);
    QWidget *newSale = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        newSale = router().currentScreen()->findChild<QWidget *>(u"sale-success-new-sale"_s);
        return newSale && newSale->isVisible() && focused() == newSale;
    })) << "the keyboard is on "
        << focusedName().toStdString();
    grab(u"keyboard_success_mark_1280"_s);
    // The focus ring's marked widget is the button itself, not only something that looks like it.
    EXPECT_EQ(ui::FocusRing::markedWidget(), newSale);
    EXPECT_TRUE(ringedInViolet(newSale));
    EXPECT_TRUE(markStandsOut(newSale)) << "the mark is seen on the screen's violet ground";
}

TEST_F(TillByKeyboardTest, InThePayLaterSheetTabGoesFromTheSearchToTheCustomersListed)
{
    await(container().customersRepositoryProvider()->createCustomer(u"Zo Rakoto"_s));
    scan(QString::fromLatin1(riceCode));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(tabTo(u"payment-pay-later"_s));
    press(Qt::Key_Return);
    ASSERT_TRUE(keyboardIn(openSheet<PayLaterSheet>()));
    type(u"zo"_s);
    common::CustomerPicker *picker = openSheet<PayLaterSheet>()->findChild<common::CustomerPicker *>();
    // The created customer and the fixture's zo both match "zo", so two rows are expected.
    ASSERT_TRUE(waitUntil([picker] { return picker->listed().size() == 2; }));
    // Tab goes to the rows once they show.
    ASSERT_TRUE(waitUntil([picker] {
        const auto rows = picker->findChildren<QWidget *>(QRegularExpression(u"^customer-match-"_s));
        return rows.size() == 2 && std::all_of(rows.begin(), rows.end(), [](QWidget *row) { return row->isVisible(); });
    }));
    // Tab walks the rows in the order the picker lists them.
    for (const data::Customer &listed : picker->listed()) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QString(u"customer-match-"_s + listed.id + u" (QPushButton)"_s));
    }
    // Shift+Tab from the first row goes back to the search.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName().toStdString(), "customer-search (QLineEdit)");
}

// Every sheet and page the till opens, walked with Tab alone: each stop is a control
// wholly in sight, a button shows the focus mark, and on a sheet Tab follows the
// order on screen (top to bottom, left to right on a row).
class TillByKeyboardTabWalkTest;

struct TabWalkCase
{
    // Suffix of the generated test name, also used in the screenshot's name.
    const char *name;
    // Opens the surface. It may fail fatally, which the test checks before going on.
    std::function<void(TillByKeyboardTabWalkTest &)> open;
    // True for a modal sheet, where screen order is checked too; false for a page shown by the
    // router.
    bool sheet;
};

// The using-declarations below bring press, scan and type into the public section, so the case
// lambdas can call them on the fixture.
class TillByKeyboardTabWalkTest
    : public TillByKeyboardTest
    , public ::testing::WithParamInterface<TabWalkCase>
{
public:
    app::AppContainer &shop() { return container(); }
    app::Router &routes() { return router(); }
    data::CashSession &cashSession() { return session; }
    DesktopCashierScreen *tillScreen() { return till(); }
    // F12 from the till, then a wait for the checkout route. A failed assertion here returns only
    // from this helper.
    void checkout()
    {
        press(Qt::Key_F12);
        ASSERT_TRUE(reach(u"/checkout"_s));
    }
    // Pays the cart exactly with Enter in the empty amount box, then waits until the success
    // screen's new-sale button holds the keyboard.
    void payExactly()
    {
        checkout();
        ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"cash-received-field"_s; }));
        press(Qt::Key_Return);
        ASSERT_TRUE(recordedSale().has_value());
        ASSERT_TRUE(waitUntil([this] { return focused() && focused()->objectName() == u"sale-success-new-sale"_s; }))
            << "the keyboard is on " << focusedName().toStdString();
    }
    using TillByKeyboardTest::press;
    using TillByKeyboardTest::scan;
    using TillByKeyboardTest::type;
    // Tabs to the named control and presses Return; if tabTo fails, the assertion returns before
    // Return is sent.
    void pressOn(const QString &name)
    {
        ASSERT_TRUE(tabTo(name)) << name.toStdString() << ": the keyboard stays on " << focusedName().toStdString();
        press(Qt::Key_Return);
    }
};

// Where `widget` stands in the window.
QRect placeOf(QWidget *widget)
{
    // Unlike shownOnWindow, gives the full box, not clipped by its parents.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

TEST_P(TillByKeyboardTabWalkTest, EveryStopIsInSightAndMarkedInTheOrderOnScreen)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    GetParam().open(*this);
    // A fatal assertion inside the case lambda returns only from the lambda, so it is caught here
    // before a surface that may not exist is used.
    if (HasFatalFailure())
        return;
    // The surface has the keyboard once it settled.
    QWidget *surface = nullptr;
    // Settled means: for a sheet, the keyboard sits in the active modal window, which becomes the
    // surface; for a page, no modal is open and the router's current screen holds the focused
    // widget.
    ASSERT_TRUE(waitUntil([&] {
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *now = focused();
        if (!now)
            return false;
        if (GetParam().sheet)
            return modal && now->window() == modal && (surface = modal);
        return !modal && router().currentScreen() && router().currentScreen()->isAncestorOf(now)
            && (surface = router().currentScreen());
    })) << "the keyboard is on "
        << focusedName().toStdString();
    QTest::qWait(50);
    grab(u"keyboard_walk_"_s + QString::fromLatin1(GetParam().name) + u"_1280"_s);

    // The walk ends when Tab returns to this first stop.
    QWidget *first = focused();
    QWidget *previous = nullptr;
    QStringList stops;
    // Where Tab goes back up the screen: once only, from the last stop to the first.
    QStringList outOfOrder;
    int pressed = 0;
    for (; pressed < 150; ++pressed) {
        QWidget *now = focused();
        ASSERT_NE(now, nullptr);
        const QString name = focusedName();
        stops.append(name);
        EXPECT_TRUE(now->isVisible()) << name.toStdString() << " is an invisible stop";
        EXPECT_EQ(now->visibleRegion().boundingRect(), now->rect()) << name.toStdString() << " is not wholly in sight";
        EXPECT_EQ(now->window(), surface->window()) << name.toStdString() << " is in another window";
        // A stop is a field, where the cursor shows, or a button, which the ring marks.
        EXPECT_TRUE(qobject_cast<QAbstractButton *>(now) || qobject_cast<QLineEdit *>(now))
            << name.toStdString() << " is a stop that shows nothing";
        if (qobject_cast<QAbstractButton *>(now)) {
            EXPECT_EQ(ui::FocusRing::markedWidget(), now) << name.toStdString() << " shows no focus mark";
        }
        // Order is checked on sheets only. A step counts as backwards when the new stop lies
        // wholly above the previous one, or shares its rows and lies wholly to its left; for
        // example, previous at x 200–279, y 100–129 and next at x 20–99, y 110–139.
        if (GetParam().sheet && previous) {
            const QRect before = placeOf(previous);
            const QRect after = placeOf(now);
            const bool above = after.bottom() < before.top();
            const bool sameRowLeft = !above && after.top() <= before.bottom() && after.right() < before.left();
            if (above || sameRowLeft)
                outOfOrder.append(stops.at(stops.size() - 2) + u" → "_s + name);
        }
        previous = now;
        press(Qt::Key_Tab);
        if (focused() == first)
            break;
    }
    // 150 presses without coming back means the Tab chain never closes.
    EXPECT_LT(pressed, 150) << "Tab comes back round to the first stop";
    // At least two stops are required, so a surface where Tab never moves cannot pass.
    EXPECT_GE(stops.size(), 2) << stops.join(u", "_s).toStdString();
    // At most one backward step is accepted; the message lists all the stops to show where it
    // happened.
    EXPECT_LE(outOfOrder.size(), 1) << "Tab goes back up the screen at " << outOfOrder.join(u", "_s).toStdString()
                                    << "; stops: " << stops.join(u", "_s).toStdString();
    ui::test::closeWindowsBut(router().view());
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, TillByKeyboardTabWalkTest,
    ::testing::Values(
        TabWalkCase{"OpeningFloat",
                    [](TillByKeyboardTabWalkTest &test) { showOpenCashSessionSheet(test.tillScreen(), test.shop()); },
                    true},
        TabWalkCase{"CashMovement",
                    [](TillByKeyboardTabWalkTest &test) {
                        showCashMovementSheet(test.tillScreen(), test.shop(), test.cashSession());
                    },
                    true},
        TabWalkCase{"CashSession",
                    [](TillByKeyboardTabWalkTest &test) {
                        showCashSessionSheet(test.tillScreen(), test.shop(), test.routes(), test.cashSession());
                    },
                    true},
        TabWalkCase{"Closing", [](TillByKeyboardTabWalkTest &test) { test.routes().push(u"/cash-session/close"_s); },
                    false},
        TabWalkCase{"Payment", [](TillByKeyboardTabWalkTest &test) { test.checkout(); }, false},
        TabWalkCase{"CardFee",
                    [](TillByKeyboardTabWalkTest &test) { editSaleFee(test.tillScreen(), std::nullopt, 1500, true); },
                    true},
        TabWalkCase{"Split", [](TillByKeyboardTabWalkTest &test) { showSplitPaymentSheet(test.tillScreen(), 1500); },
                    true},
        TabWalkCase{"PayLater",
                    [](TillByKeyboardTabWalkTest &test) {
                        // The pay-later sheet is reached from the checkout and given "zo", so its
                        // customer rows are part of the walk.
                        test.checkout();
                        test.pressOn(u"payment-pay-later"_s);
                        test.type(u"zo"_s);
                    },
                    true},
        TabWalkCase{"MobileMoney",
                    [](TillByKeyboardTabWalkTest &test) {
                        auto settings = test.shop().settingsRepositoryProvider();
                        await(settings->initShop(u"Épicerie Soa"_s));
                        await(settings->updateMobileMoneyNumber(u"mvola"_s, u"0341234567"_s));
                        common::cartControllerProvider(test.shop()).setPaymentMethod(u"mvola"_s);
                        test.routes().push(u"/checkout/mobile-money?source=cashier"_s);
                    },
                    false},
        TabWalkCase{"Discount", [](TillByKeyboardTabWalkTest &test) { test.press(Qt::Key_F8); }, true},
        TabWalkCase{"LineDiscount", [](TillByKeyboardTabWalkTest &test) { test.pressOn(u"cart-line-discount"_s); },
                    true},
        TabWalkCase{
            "SmallQuantity",
            [](TillByKeyboardTabWalkTest &test) { showSmallQuantitySheet(test.tillScreen(), u"Savon"_s, 1500); }, true},
        TabWalkCase{"ParkedSales",
                    [](TillByKeyboardTabWalkTest &test) {
                        // The current soap sale is parked, soap is scanned again and parked too,
                        // so the parked list holds two sales when opened.
                        test.press(Qt::Key_F7);
                        test.press(Qt::Key_Return);
                        test.scan(QString::fromLatin1(TillByKeyboardTest::soapCode));
                        test.press(Qt::Key_F7);
                        test.press(Qt::Key_Return);
                        // Both parking dialogs must be closed before Tab can reach the side-bar
                        // entry.
                        ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));
                        test.pressOn(u"desktop-parked-sales"_s);
                    },
                    true},
        TabWalkCase{"CustomerPicker",
                    [](TillByKeyboardTabWalkTest &test) {
                        // The customer picker gets "zo" typed into it, so it lists rows to walk
                        // through.
                        test.pressOn(u"desktop-cart-customer"_s);
                        test.type(u"zo"_s);
                    },
                    true},
        TabWalkCase{"Success", [](TillByKeyboardTabWalkTest &test) { test.payExactly(); }, false},
        TabWalkCase{"Receipt",
                    [](TillByKeyboardTabWalkTest &test) {
                        // The receipt is opened from the success screen, and the walk starts only
                        // once its screen is visible.
                        test.payExactly();
                        test.pressOn(u"sale-success-receipt"_s);
                        ASSERT_TRUE(waitUntil([&test] {
                            auto *receipt = test.routes().currentScreen()->findChild<ReceiptScreen *>();
                            return receipt && receipt->isVisible();
                        }));
                    },
                    false}),
    [](const auto &surface) { return std::string(surface.param.name); });

} // namespace
} // namespace korvi::cashier::test
