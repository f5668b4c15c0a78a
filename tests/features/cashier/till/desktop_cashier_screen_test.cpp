/*
 * Exercises the whole desktop till against a real shop database: searching and scanning into the
 * cart, category chips, picking a customer and loyalty, discounts, parking, emptying, checkout
 * keys, the forced closing of a stale cash session and the empty catalogue. The fixture builds
 * real repositories on one shop file, passes them in CashierScreenSources, and replaces every
 * navigation exit with a counter or a promise the test resolves by hand. A settable clock feeds
 * both the session repository and the screen, so tests move "now" to date a session or cross
 * midnight. Most checks wait on the cart controller's state or on widgets, since results arrive
 * only after the event loop runs.
 */
#include "features/cashier/till/desktop_cashier_screen.h"

#include "../cashier_test_support.h"
#include "data/repositories/cash/cash_session_repository.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "data/repositories/catalog/categories_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/customers/customers_repository.h"
#include "data/sound/key_sound.h"
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/common/cart/cart_controller.h"
#include "features/cashier/till/cart_panel.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/common/customer_picker.h"
#include "features/common/customer_picker_sheet.h"
#include "features/common/cart/discount_dialog.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/cashier/till/product_grid.h"
#include "ui/amount_text.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "support/chip_row_checks.h"
#include "ui/empty_state.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolTip>

namespace korvi::cashier {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// Counts the key clicks instead of playing them.
class CountingKeySound : public data::KeySound
{
public:
    void tap() override { ++taps; }
    // Tests compare this count before and after an action to tell which actions make a key sound.
    int taps = 0;
};

class CashierScreenTest : public test::WindowTest
{
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        // Fixed start at 10:00 on a set day; the session-day checks compare against this.
        now = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
    }

    // A small shop: two food products, soap, a product out of stock, and the rice's
    // code also in the name of another product.
    void stockTheShop()
    {
        // Categories are created first so their ids can be given to the products.
        food = await(categories.create(u"Aliments"_s, u"🍚"_s));
        cleaning = await(categories.create(u"Entretien"_s, u"🧽"_s));
        // The second argument is the starting stock; the biscuit has no category and its name
        // holds the rice's barcode.
        biscuit = await(products.createProduct({.name = u"Biscuit 3017620422003"_s, .salePrice = 800}, 30));
        oil = await(products.createProduct({.name = u"Huile"_s, .categoryId = food.id, .salePrice = 9000}, 4));
        rice = await(products.createProduct({.name = u"Riz makalioka"_s, .categoryId = food.id, .salePrice = 3200,
                                             .barcode = u"3017620422003"_s},
                                            10));
        soap = await(products.createProduct({.name = u"Savon"_s, .categoryId = cleaning.id, .salePrice = 1500}, 20));
        // Zero stock, for the out-of-stock warning.
        candle = await(products.createProduct({.name = u"Bougie"_s, .salePrice = 500}, 0));
    }

    DesktopCashierScreen *open(bool administrator = true)
    {
        // Watched streams and repositories come from the fixture, with the fixture's own cart and
        // parked controllers and a clock that reads "now" on each call.
        CashierScreenSources sources{
            .activeProducts = products.watchProducts(),
            .categories = categories.watchAll(),
            .openSession = sessions.watchOpenSession(),
            .loyaltyTiers = tiers,
            .activeCustomers = customers->watchActiveCustomers(),
            .products = productsShared,
            .customers = customers,
            .cart = &cart,
            .parked = &parked,
            .keySound = &keySound,
            .clock = [this] { return now; },
        };
        // Each navigation exit is replaced by a counter or a stub the tests inspect.
        CashierNavigation navigation{
            .openCheckout = [this] { ++checkouts; },
            .openCashSession = [this](QWidget *) {
                ++sessionSheets;
                // A fresh promise per request, kept in the fixture so the test can answer it with
                // true or false; the screen only receives its future.
                sessionAnswer = std::make_shared<QPromise<bool>>();
                sessionAnswer->start();
                return sessionAnswer->future();
            },
            .mandatoryClosure = [] {
                auto *closing = new QLabel(u"Clôture obligatoire"_s);
                // Named so tests can find the closing screen that replaces the till.
                closing->setObjectName(u"cash-close-screen"_s);
                return closing;
            },
            .fillCatalogue = [this](QWidget *) { ++catalogueInvitations; },
        };
        // Parented to the test window, which owns it.
        screen = new DesktopCashierScreen(std::move(sources), std::move(navigation), &window);
        screen->setAdministrator(administrator);
        screen->resize(window.size());
        screen->show();
        // Waits for the first tiles; the result is not checked, so with an empty catalogue this
        // only lets the timeout pass.
        waitUntil([this] { return screen->catalog()->grid()->tileCount() > 0; }, 1500);
        return screen;
    }

    ProductGrid *grid() { return screen->catalog()->grid(); }
    QLineEdit *search() { return screen->findChild<QLineEdit *>(u"desktop-search"_s); }
    void clickTile(const QString &productId)
    {
        // The tile is located by model index; its rectangle is only valid once the view has laid
        // it out, hence the wait before clicking its centre.
        const QModelIndex index = grid()->cardIndex(productId);
        ASSERT_TRUE(index.isValid()) << "no tile for " << productId.toStdString();
        ASSERT_TRUE(waitUntil([&] { return grid()->visualRect(index).isValid(); }));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }
    void typeAndEnter(const QString &text)
    {
        // Cleared first so an earlier query does not prefix the new text.
        search()->clear();
        QTest::keyClicks(search(), text);
        QTest::keyClick(search(), Qt::Key_Return);
    }
    QStringList lineIds() const
    {
        QStringList ids;
        for (const core::CartLine &line : cart.state().lines())
            ids.append(line.productId());
        return ids;
    }
    // Empty when no snack bar is showing.
    QString snack() { return ui::SnackBar::current(&window) ? ui::SnackBar::current(&window)->message() : QString(); }
    // The text standing in for the grid, or "<grid>" while tiles show.
    QString noProduct()
    {
        auto *none = screen->findChild<ui::EmptyState *>(u"catalog-none"_s);
        return none->isVisible() ? none->titleLabel()->text() : u"<grid>"_s;
    }
    // A key pressed in the till; the window is active again once a dialog has closed.
    void press(Qt::Key key)
    {
        window.activateWindow();
        // Activation is asserted before the key click so the key reaches the till and not a dialog
        // that was closing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(search(), key);
    }
    void openSessionOn(const QDateTime &when)
    {
        // The clock moves only while opening the session, so the session is stamped at the given
        // time, then "now" is restored.
        const QDateTime today = now;
        now = when;
        openedSession = await(sessions.openSession(u"Hery"_s, 10000, u"u1"_s));
        now = today;
    }

    // Declared first: every repository below is built from shop.db(), and members are initialized
    // in declaration order.
    test::ShopFile shop;
    QDateTime now;
    // Reads "now" on each call, so changing that field moves time for the session repository.
    core::Clock clock = [this] { return now; };
    std::shared_ptr<data::ProductsRepository> productsShared = std::make_shared<data::ProductsRepository>(shop.db());
    // A reference for convenience; the screen receives the shared pointer.
    data::ProductsRepository &products = *productsShared;
    data::CategoriesRepository categories{shop.db()};
    data::CashSessionRepository sessions{shop.db(), clock};
    std::shared_ptr<data::CustomersRepository> customers = std::make_shared<data::CustomersRepository>(shop.db());
    data::ParkedSalesRepository parkedStore{shop.db()};
    std::shared_ptr<test::ManualSource<QList<core::LoyaltyTier>>> tiers =
        std::make_shared<test::ManualSource<QList<core::LoyaltyTier>>>(QList<core::LoyaltyTier>{});
    common::CartController cart;
    common::ParkedSalesController parked{parkedStore};
    CountingKeySound keySound;
    int checkouts = 0;
    int sessionSheets = 0;
    int catalogueInvitations = 0;
    // Replaced each time a session sheet opens, so it always holds the latest question.
    std::shared_ptr<QPromise<bool>> sessionAnswer;
    data::CashSession openedSession;
    data::Category food;
    data::Category cleaning;
    data::Product biscuit, oil, rice, soap, candle;
    DesktopCashierScreen *screen = nullptr;
};

TEST_F(CashierScreenTest, EnterAddsTheSearchedProductAndReadiesTheFieldForTheNext)
{
    stockTheShop();
    open();
    // Typing narrows the grid to one tile and hides the category chips.
    QTest::keyClicks(search(), u"sav"_s);
    EXPECT_EQ(grid()->tileCount(), 1);
    EXPECT_FALSE(screen->findChild<QWidget *>(u"category-chips"_s)->isVisible()) << "no chips while searching";
    // Enter adds soap, empties and keeps focus on the field, brings back all five tiles, and taps
    // once.
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_EQ(lineIds(), QStringList{soap.id});
    EXPECT_EQ(search()->text(), QString());
    EXPECT_TRUE(search()->hasFocus());
    EXPECT_EQ(grid()->tileCount(), 5);
    EXPECT_EQ(keySound.taps, 1);

    typeAndEnter(u"   "_s);
    EXPECT_EQ(lineIds(), QStringList{soap.id}) << "blank Enter does nothing";
    // An unknown name gives a snack bar and an empty grid, and the query stays in the field.
    typeAndEnter(u"chocolat"_s);
    EXPECT_EQ(snack(), u"Aucun produit trouvé"_s);
    EXPECT_EQ(search()->text(), u"chocolat"_s) << "the query stays";
    EXPECT_EQ(noProduct(), u"Aucun produit trouvé"_s);
}

TEST_F(CashierScreenTest, AScannedCodeAddsItsProductEvenWhenAnotherNameHoldsTheCode)
{
    stockTheShop();
    open();
    // The same code twice makes one line of 2 000 thousandths rather than two lines, and never the
    // biscuit whose name holds the code.
    typeAndEnter(u"3017620422003"_s);
    typeAndEnter(u"3017620422003"_s);
    ASSERT_EQ(lineIds(), QStringList{rice.id});
    EXPECT_EQ(cart.state().lines().first().qtyMilli(), 2000);
    CartLineRow *row = screen->cartPanel()->lineRow(rice.id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    // The row's object name is "cart-line-" followed by the product id.
    EXPECT_EQ(row->objectName(), u"cart-line-"_s + rice.id);
}

TEST_F(CashierScreenTest, ACategoryChipNarrowsTheTilesAndATileAddsItsProduct)
{
    stockTheShop();
    open();
    EXPECT_EQ(grid()->tileCount(), 5);
    // The food chip leaves oil and rice.
    QTest::mouseClick(screen->findChild<QPushButton *>(u"category-chip-"_s + food.id), Qt::LeftButton);
    EXPECT_EQ(grid()->tileCount(), 2);
    EXPECT_FALSE(grid()->cardIndex(candle.id).isValid()) << "without a category only under Tous";
    clickTile(oil.id);
    EXPECT_EQ(lineIds(), QStringList{oil.id});
    // The all chip brings back every tile, and tiles stay at most 220 wide.
    QTest::mouseClick(screen->findChild<QPushButton *>(u"category-chip-__all__"_s), Qt::LeftButton);
    EXPECT_EQ(grid()->tileCount(), 5);
    EXPECT_LE(grid()->tileWidth(), 220);

    // Hovering a tile shows its tooltip after a delay, waited for up to 1 500 ms.
    QTest::mouseMove(grid()->viewport(), grid()->visualRect(grid()->cardIndex(soap.id)).center());
    EXPECT_TRUE(waitUntil([] { return QToolTip::isVisible(); }, 1500));
    EXPECT_EQ(QToolTip::text(), u"Ajouter"_s);
}

TEST_F(CashierScreenTest, AFailedLookUpOfTheCustomerIsToldAndTheButtonWorksAgain)
{
    stockTheShop();
    const data::Customer customer = await(customers->createCustomer(u"Rasoa"_s));
    open();
    clickTile(rice.id);
    // What the customer has spent cannot be read any more.
    shop.exec(u"DROP TABLE sale_payments"_s);
    shop.exec(u"DROP TABLE sale_items"_s);
    shop.exec(u"DROP TABLE sales"_s);
    auto *button = screen->findChild<QPushButton *>(u"desktop-cart-customer"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    auto *sheet = shown<common::CustomerPickerSheet>();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->picker()->searchField(), u"ras"_s);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"customer-match-"_s + customer.id), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return snack() == u"L'enregistrement a échoué. Réessayez."_s; }));
    // After the failure the button is usable again and the cart has no customer.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(cart.state().customerId().has_value());
}

TEST_F(CashierScreenTest, ACustomerCreatedFromThePickerIsOnTheSaleAndInTheCustomerList)
{
    stockTheShop();
    open();
    clickTile(rice.id);
    QTest::mouseClick(screen->findChild<QPushButton *>(u"desktop-cart-customer"_s), Qt::LeftButton);
    auto *sheet = shown<common::CustomerPickerSheet>();
    ASSERT_NE(sheet, nullptr);
    // The picker's new-customer form is filled and saved.
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"customer-new"_s), Qt::LeftButton);
    QTest::keyClicks(sheet->findChild<QLineEdit *>(u"customer-new-name"_s), u"Hery"_s);
    QTest::keyClicks(sheet->findChild<QLineEdit *>(u"customer-new-phone"_s), u"034 55 666 77"_s);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"customer-new-save"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return cart.state().customerName() == std::optional(u"Hery"_s); }));
    // The new customer is also in the repository's active list, with the same id as on the cart.
    auto listed = customers->watchActiveCustomers();
    const QList<data::Customer> active = korvi::test::awaitValue(*listed);
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].name, u"Hery"_s);
    EXPECT_EQ(cart.state().customerId(), std::optional(active[0].id));
}

TEST_F(CashierScreenTest, AProductOutOfStockIsAddedWithAWarning)
{
    stockTheShop();
    open();
    clickTile(candle.id);
    EXPECT_EQ(lineIds(), QStringList{candle.id});
    // The candle is added despite zero stock, with a snack bar and a banner asking 1 of 0.
    EXPECT_EQ(snack(), u"Stock insuffisant pour « Bougie » (reste 0)"_s);
    EXPECT_EQ(screen->findChild<QLabel *>(u"cart-stock-banner"_s)->text(),
              u"Stock insuffisant : Bougie (0 en stock, 1 demandés)"_s);
}

TEST_F(CashierScreenTest, TheLoyaltyTierAndALineDiscountGiveTheCartTotals)
{
    stockTheShop();
    await(customers->createCustomer(u"Rasoa"_s, u"034 11 222 33"_s));
    // One tier named Or at 500 basis points, that is 5 %.
    tiers->give({core::LoyaltyTier{u"Or"_s, 0, 500}});
    open();
    // Subtotal 9 000 for oil plus 1 500 for soap, 10 500.
    clickTile(oil.id);
    clickTile(soap.id);

    QTest::mouseClick(screen->findChild<QPushButton *>(u"desktop-cart-customer"_s), Qt::LeftButton);
    auto *sheet = shown<common::CustomerPickerSheet>();
    ASSERT_NE(sheet, nullptr);
    // One letter lists nothing; the second letter makes "ra", which lists one customer.
    QTest::keyClicks(sheet->picker()->searchField(), u"r"_s);
    EXPECT_TRUE(sheet->picker()->listed().isEmpty()) << "one letter lists nothing";
    QTest::keyClicks(sheet->picker()->searchField(), u"a"_s);
    ASSERT_EQ(sheet->picker()->listed().size(), 1);
    ui::test::grabForLooking(&window, u"cashier-customer-picker"_s);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"customer-match-"_s + sheet->picker()->listed().first().id), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return cart.state().customerName().has_value(); }));
    EXPECT_EQ(cart.state().loyaltyPercentBp(), 500);
    EXPECT_EQ(screen->findChild<QLabel *>(u"cart-customer-loyalty"_s)->text(), u"Or · \u22125 %"_s);

    QTest::mouseClick(screen->cartPanel()->lineRow(oil.id)->findChild<QPushButton *>(u"cart-line-discount"_s),
                      Qt::LeftButton);
    auto *amount = shown<common::DiscountDialog>();
    ASSERT_NE(amount, nullptr);
    // 10 500 less 5 % loyalty leaves 9 975 to discount; the oil's own 9 000 is less.
    EXPECT_EQ(amount->maximumLabel()->text(), u"Maximum : 9 000 Ar"_s);
    // 1 000 off the oil.
    amount->field()->setText(u"1000"_s);
    QTest::mouseClick(amount->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return cart.state().effectiveLineDiscount(oil.id) > 0; }));

    // 10 500 subtotal, 5 % loyalty of 525, and 1 000 off the oil leave 8 975.
    const core::Cart &state = cart.state();
    EXPECT_EQ(state.subtotal(), 10500);
    EXPECT_EQ(state.loyaltyDiscount(), 525);
    EXPECT_EQ(state.effectiveLineDiscount(oil.id), 1000);
    EXPECT_EQ(state.total(), 10500 - 525 - 1000);
    EXPECT_EQ(screen->findChild<ui::AmountText *>(u"cart-total"_s)->amount(), state.total());
    EXPECT_EQ(screen->findChild<QLabel *>(u"cart-loyalty-amount"_s)->text(), u"\u2212 525 Ar"_s);
    ui::test::grabForLooking(&window, u"cashier-loyal-customer"_s);

    // Clearing the customer also drops the rate back to 0.
    QTest::mouseClick(screen->findChild<QWidget *>(u"desktop-cart-customer-clear"_s), Qt::LeftButton);
    EXPECT_FALSE(cart.state().customerId().has_value());
    EXPECT_EQ(cart.state().loyaltyPercentBp(), 0);
}

TEST_F(CashierScreenTest, F12ChecksOutOnceASessionIsOpen)
{
    stockTheShop();
    open();
    // An empty cart opens no session sheet.
    press(Qt::Key_F12);
    EXPECT_EQ(sessionSheets, 0) << "an empty cart checks nothing out";
    clickTile(soap.id);
    // Counted after the tile click so only the checkout keys and button are compared.
    const int tapsBefore = keySound.taps;

    press(Qt::Key_F12);
    ASSERT_EQ(sessionSheets, 1);
    // Answering false; processEvents lets the continuation run before the check below.
    sessionAnswer->addResult(false);
    sessionAnswer->finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(checkouts, 0) << "no session opened: the till stays";

    press(Qt::Key_F12);
    ASSERT_EQ(sessionSheets, 2);
    // Answering true checks out even though no session row was written.
    sessionAnswer->addResult(true);
    sessionAnswer->finish();
    EXPECT_TRUE(waitUntil([this] { return checkouts == 1; }));

    // A real session opened now; the 200 ms wait lets the watched session reach the screen.
    openSessionOn(now);
    waitUntil([this] { return false; }, 200);
    // With a session open, F12 checks out without a sheet.
    press(Qt::Key_F12);
    EXPECT_EQ(checkouts, 2);
    EXPECT_EQ(sessionSheets, 2);
    EXPECT_EQ(keySound.taps, tapsBefore) << "F12 makes no key sound";

    // The checkout button, unlike F12, makes one key tap.
    QTest::mouseClick(screen->findChild<QPushButton *>(u"desktop-checkout-button"_s), Qt::LeftButton);
    EXPECT_EQ(checkouts, 3);
    EXPECT_EQ(keySound.taps, tapsBefore + 1) << "Encaisser does";
}

TEST_F(CashierScreenTest, F7ParksTheSaleWithItsNote)
{
    stockTheShop();
    open();
    // An empty cart opens no note dialog.
    press(Qt::Key_F7);
    EXPECT_EQ(visible<ui::TextInputDialog>(), nullptr) << "nothing to park";
    clickTile(rice.id);
    clickTile(oil.id);
    press(Qt::Key_F7);
    auto *dialog = shown<ui::TextInputDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lineEdit()->placeholderText(), u"Nom du client ou n° de table (optionnel)"_s);
    QTest::keyClicks(dialog->lineEdit(), u"Table 4"_s);
    // Return confirms the note and parks the sale.
    QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !cart.state().isNotEmpty(); }));
    EXPECT_EQ(snack(), u"Vente mise en attente (n°1)"_s);
    ASSERT_EQ(parked.state().count(), 1);
    EXPECT_EQ(parked.state().carts().first().note(), u"Table 4"_s);
    EXPECT_EQ(parked.state().carts().first().cart().lines().size(), 2);
    // The parked cart is also written to the database, waited for.
    EXPECT_TRUE(waitUntil([this] { return shop.scalar(u"SELECT COUNT(*) FROM parked_carts"_s) == 1; }));
    EXPECT_EQ(screen->findChild<QPushButton *>(u"desktop-parked-sales"_s)->text(), u"En attente (1)"_s);

    clickTile(soap.id);
    press(Qt::Key_F7);
    dialog = shown<ui::TextInputDialog>();
    ASSERT_NE(dialog, nullptr);
    // Return on an empty field parks the sale with no note.
    QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return parked.state().count() == 2; }));
    EXPECT_FALSE(parked.state().carts().last().note().has_value()) << "an empty note is none";
}

TEST_F(CashierScreenTest, VidersAsksBeforeEmptyingTheCart)
{
    stockTheShop();
    open();
    clickTile(rice.id);
    // Both the link and the action ask for confirmation before emptying.
    QTest::mouseClick(screen->findChild<QPushButton *>(u"cart-clear-link"_s), Qt::LeftButton);
    auto *confirm = shown<ui::ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->titleLabel()->text(), u"Vider le panier ?"_s);
    EXPECT_EQ(confirm->confirmButton()->text(), u"Vider le panier"_s);
    // Cancelling keeps the cart.
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(gone<ui::ConfirmDialog>());
    EXPECT_TRUE(cart.state().isNotEmpty());
    QTest::mouseClick(screen->findChild<QPushButton *>(u"cart-clear-action"_s), Qt::LeftButton);
    confirm = shown<ui::ConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([this] { return !cart.state().isNotEmpty(); }));
}

TEST_F(CashierScreenTest, F8DiscountsTheOnlyLineStraightAway)
{
    stockTheShop();
    open();
    press(Qt::Key_F8);
    EXPECT_EQ(visible<common::DiscountDialog>(), nullptr) << "an empty cart opens nothing";
    clickTile(soap.id);
    // With a single line, F8 opens the discount dialog for that line directly.
    press(Qt::Key_F8);
    auto *amount = shown<common::DiscountDialog>();
    ASSERT_NE(amount, nullptr);
    amount->field()->setText(u"500"_s);
    QTest::keyClick(amount->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart.state().effectiveLineDiscount(soap.id) == 500; }));
    EXPECT_EQ(screen->cartPanel()->lineRow(soap.id)->findChild<QPushButton *>(u"cart-line-discount"_s)->text(),
              u"\u2212 500 Ar"_s);
}

TEST_F(CashierScreenTest, ASessionOfAnEarlierDayReplacesTheTillWithTheClosing)
{
    stockTheShop();
    // A session opened on the day before the test's "now".
    openSessionOn(now.addDays(-1));
    open();
    ASSERT_TRUE(waitUntil([this] { return screen->showsMandatoryClosure(); }));
    EXPECT_NE(screen->findChild<QLabel *>(u"cash-close-screen"_s), nullptr);
    EXPECT_FALSE(screen->cartPanel()->isVisible());
    // F12 checks nothing out while the closing is shown.
    press(Qt::Key_F12);
    EXPECT_EQ(checkouts, 0);

    // Closing the session brings the till back.
    await(sessions.closeSession(10000, openedSession.id));
    EXPECT_TRUE(waitUntil([this] { return !screen->showsMandatoryClosure(); }));
    EXPECT_TRUE(screen->cartPanel()->isVisible());
}

TEST_F(CashierScreenTest, TheClosingIsDueAgainAtMidnightAndWhenTheWindowComesBack)
{
    // 300 ms before midnight, with the session opened an hour earlier on the same day.
    now = QDateTime(QDate(2025, 3, 14), QTime(23, 59, 59, 700));
    openSessionOn(now.addSecs(-3600));
    open();
    EXPECT_FALSE(screen->showsMandatoryClosure());
    // Past midnight; the screen must notice on its own within 3 s, with no event sent by the test.
    now = QDateTime(QDate(2025, 3, 15), QTime(0, 0, 1));
    EXPECT_TRUE(waitUntil([this] { return screen->showsMandatoryClosure(); }, 3000)) << "at midnight";

    await(sessions.closeSession(10000, openedSession.id));
    ASSERT_TRUE(waitUntil([this] { return !screen->showsMandatoryClosure(); }));
    now = QDateTime(QDate(2025, 3, 15), QTime(9, 0));
    openSessionOn(now);
    waitUntil([this] { return false; }, 200);
    // The day changes without a midnight passing under watch; the closing is not due until the
    // window is activated.
    now = QDateTime(QDate(2025, 3, 16), QTime(8, 0)); // the laptop slept through the night
    EXPECT_FALSE(screen->showsMandatoryClosure());
    QEvent activated(QEvent::WindowActivate);
    // Sending WindowActivate straight to the screen makes it check the session day again.
    QCoreApplication::sendEvent(screen, &activated);
    EXPECT_TRUE(screen->showsMandatoryClosure()) << "when the window gets the focus back";
}

TEST_F(CashierScreenTest, AnEmptyCatalogueInvitesTheAdministratorOnly)
{
    // No products and a cashier who is not administrator.
    open(false);
    ASSERT_TRUE(waitUntil([this] { return screen->findChild<QWidget *>(u"catalog-none"_s)->isVisible(); }));
    EXPECT_EQ(noProduct(), u"Aucun produit dans cette vue."_s);
    EXPECT_FALSE(screen->findChild<QWidget *>(u"cashier-scan"_s)->isVisible()) << "no scan button for a cashier";

    // Switching to administrator while shown brings up the invitation and the scan button.
    screen->setAdministrator(true);
    EXPECT_TRUE(screen->findChild<QWidget *>(u"catalog-invitation"_s)->isVisible());
    ui::test::grabForLooking(&window, u"cashier-empty-catalogue-admin"_s);
    EXPECT_TRUE(screen->findChild<QWidget *>(u"cashier-scan"_s)->isVisible());
    QTest::mouseClick(screen->findChild<QPushButton *>(u"catalog-fill"_s), Qt::LeftButton);
    EXPECT_EQ(catalogueInvitations, 1);
    // While searching, both roles see the same not-found text.
    QTest::keyClicks(search(), u"riz"_s);
    EXPECT_EQ(noProduct(), u"Aucun produit trouvé"_s) << "while searching, for both";
}

TEST_F(CashierScreenTest, TheScanButtonAddsTheProductOfTheCodeEntered)
{
    stockTheShop();
    open();
    QTest::mouseClick(screen->findChild<QAbstractButton *>(u"cashier-scan"_s), Qt::LeftButton);
    auto *scanner = screen->findChild<common::BarcodeScannerScreen *>();
    ASSERT_NE(scanner, nullptr);
    EXPECT_TRUE(scanner->isVisible());
    // The scanner screen shows a text input dialog as its child, where the code is typed.
    auto *code = shown<ui::TextInputDialog>(scanner);
    ASSERT_NE(code, nullptr);
    QTest::keyClicks(code->lineEdit(), u"3017620422003"_s);
    QTest::keyClick(code->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !lineIds().isEmpty(); }));
    EXPECT_EQ(lineIds(), QStringList{rice.id});
    EXPECT_TRUE(screen->cartPanel()->isVisible()) << "back on the till";
}

TEST_F(CashierScreenTest, ManyCategoryChipsScrollSidewaysWithoutABarOverThem)
{
    // The page beside the frame's rail in the smallest window the program allows.
    window.resize(1280 - 216, 720);
    // The shop's two categories plus eight more make at least ten chip buttons, enough to need
    // sideways scrolling here.
    stockTheShop();
    for (const QString &name :
         {u"Épicerie sèche"_s, u"Produits laitiers"_s, u"Hygiène et beauté"_s, u"Articles ménagers"_s,
          u"Fournitures scolaires"_s, u"Quincaillerie"_s, u"Boissons fraîches"_s, u"Fruits et légumes"_s})
        await(categories.create(name, u"📦"_s));
    open();
    auto *strip = screen->findChild<QAbstractScrollArea *>(u"category-chips"_s);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(waitUntil([&] { return strip->findChildren<QAbstractButton *>().size() >= 10; }));
    ASSERT_TRUE(waitUntil([&] { return strip->horizontalScrollBar()->isVisible(); }))
        << "the chips should need scrolling here";
    // Lets the layout settle before the chips' geometry is checked against the scroll bar.
    QCoreApplication::processEvents();
    ui::test::expectChipsClearOfTheScrollBar(strip);
    ui::test::grabForLooking(&window, u"cashier_1280_chips"_s);
}

TEST_F(CashierScreenTest, GrabsOfTheTill)
{
    stockTheShop();
    open();
    ui::test::grabForLooking(&window, u"cashier-empty"_s);
    // Five distinct products, then rice again, which raises its quantity and adds no line.
    for (const data::Product &product : {rice, oil, soap, candle, biscuit})
        clickTile(product.id);
    clickTile(rice.id);
    // The discount is set on the controller directly rather than through the dialog.
    cart.setLineDiscount(soap.id, 300);
    ASSERT_EQ(cart.state().lines().size(), 5);
    // The count is of lines, so five.
    EXPECT_EQ(screen->findChild<QLabel *>(u"cart-count"_s)->text(), u"5 articles"_s);
    ui::test::grabForLooking(&window, u"cashier-five-lines"_s);
}

} // namespace
} // namespace korvi::cashier
