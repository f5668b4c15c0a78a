/*
 * Checks where the keys land as screens open and change: a scan on the mobile money page adds the
 * article to the sale instead of filling the reference, saving the shop's MVola number moves the
 * keyboard to the reference, a stock entry is filled and recorded from the keys alone, and each
 * screen opened from the keyboard lands it on a stop that shows its mark.
 * KeyboardAcrossScreensTest supplies the container, router, cart and key helpers. Each Landing row
 * names a start route, a Way and its control. LandingTest::open turns the row into key presses and
 * waits for the screen before the mark is checked.
 */
#include "keyboard_across_screens_support.h"

#include "data/repositories/settings/settings_repository.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/common/document_output_entry.h"
#include "features/customers/customer_detail_screen.h"
#include "features/customers/loyalty_pass_page.h"
#include "features/customers/loyalty_pass_screen.h"
#include "features/stock/entry_exit/product_choice_sheet.h"
#include "features/stock/entry_exit/stock_entry_screen.h"
#include "ui/amount_text.h"
#include "ui/documents/desktop_document_output.h"
#include "ui/focus_ring.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPointer>
#include <QPrintDialog>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// A scanner on the mobile money page types the next article's code into the transaction
// reference, then Enter: the article joins the sale, nothing is recorded; a reference
// typed by hand, then Enter, records the sale with it.
TEST_F(KeyboardAcrossScreensTest, AScanInTheMobileMoneyReferenceJoinsTheSale)
{
    // The number is saved through the repository, then the test waits until the settings provider
    // shows it, so the screens opened next read it and not the state from before.
    auto settings = container().settingsRepositoryProvider();
    await(settings->initShop(u"Épicerie Soa"_s));
    await(settings->updateMobileMoneyNumber(u"mvola"_s, u"0340000000"_s));
    auto shown = container().settingsProvider();
    ASSERT_TRUE(waitUntil(
        [&] { return shown->value().hasValue() && shown->value().value() && shown->value().value()->mmMvola; }));
    // The rice alone gives one line at 2500; with the soap the total becomes 4000, so the soap
    // adds 1500.
    scan(QString::fromLatin1(riceCode));
    ASSERT_TRUE(cartHolds(1, 2500));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    // F12 lands the keyboard in the cash received field; the MVola method and the confirm button
    // are reached from there with Tab.
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"cash-received-field"_s; }));
    // When tabTo fails, the streamed name shows where the keyboard stopped.
    ASSERT_TRUE(tabTo(u"method-mvola"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().paymentMethod() == u"mvola"_s; }));
    ASSERT_TRUE(tabTo(u"payment-confirm"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    // The pointer is assigned inside the predicate and kept, so the test can later check that the
    // scan left the same screen showing.
    cashier::MobileMoneyScreen *page = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (page = qobject_cast<cashier::MobileMoneyScreen *>(router().currentScreen())); }));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"mm-reference"_s; }))
        << "the page opens in the reference, not on " << focusedName().toStdString();
    // QPointer turns null if the field is destroyed, so the later equality check fails instead of
    // comparing a dangling pointer.
    QPointer<QLineEdit> reference = static_cast<QLineEdit *>(focused());

    // The scanner types the code at scanner speed and then Enter, which a person could not do; the
    // page must read it as a scan.
    ASSERT_NO_FATAL_FAILURE(scanByScanner(QString::fromLatin1(soapCode)));
    // The pause gives any sale the scanner's Enter could record time to appear before the count is
    // read.
    QTest::qWait(200);
    ASSERT_EQ(salesCount(), 0) << "a scan records no sale";
    EXPECT_TRUE(cartHolds(2, 4000)) << "the scanned article joins the sale";
    ASSERT_EQ(router().currentScreen(), page) << "the page stays";
    // The focus must still be on the same reference field object, not on a rebuilt one.
    ASSERT_EQ(focused(), reference) << "the keyboard is on " << focusedName().toStdString();
    EXPECT_TRUE(reference->text().isEmpty()) << "the code is no reference";
    auto *amount = page->findChild<ui::AmountText *>(u"mm-amount"_s);
    ASSERT_NE(amount, nullptr);
    // The amount shown follows the cart: 2500 for the rice plus 1500 for the soap gives 4000.
    EXPECT_EQ(amount->amount(), 4000) << "the page asks for the new total";
    grab(u"keyboard_mobile_money_after_scan"_s);

    // Keys typed at a person's pace, so the Enter that follows counts as typed by hand and records
    // the sale.
    ASSERT_NO_FATAL_FAILURE(typeByHand(u"MP240615.1030.A12345"_s));
    ASSERT_NO_FATAL_FAILURE(enterByHand());
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "Enter after a reference typed by hand records the sale";
    EXPECT_EQ(sale->sale.paymentMethod, u"mvola"_s);
    EXPECT_EQ(sale->sale.total, 4000);
    // Two items: the rice from before the checkout and the soap scanned on the page.
    EXPECT_EQ(sale->items.size(), 2);
    EXPECT_EQ(sale->sale.paymentReference, std::optional<QString>(u"MP240615.1030.A12345"_s));
    EXPECT_EQ(salesCount(), 1);
}

// The owner saves the shop's MVola number from the page's form with Enter: the page of
// the payment follows with the keyboard in the transaction reference, so that the
// reference typed next is the sale's.
TEST_F(KeyboardAcrossScreensTest, TheMerchantNumberSavedTheKeyboardGoesOnToTheReference)
{
    // The shop is set up without an MVola number, so the mobile money page opens on its number
    // form.
    await(container().settingsRepositoryProvider()->initShop(u"Épicerie Soa"_s));
    signIn(admin);
    router().go(u"/cashier"_s);
    ASSERT_TRUE(atTillSearch());
    scan(QString::fromLatin1(riceCode));
    ASSERT_TRUE(cartHolds(1, 2500));
    // The payment method is set and the page pushed directly, skipping the payment page's keys.
    cart().setPaymentMethod(u"mvola"_s);
    router().push(u"/checkout/mobile-money?source=product"_s);
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"mm-number-field"_s; }))
        << focusedName().toStdString();
    type(u"0340000000"_s);
    // Enter in the number field saves it; the wait checks that the keyboard then moves to the
    // reference.
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"mm-reference"_s; }))
        << "the keyboard is on " << focusedName().toStdString();
    // Typed by hand, so this Enter records the sale instead of being taken for a scan.
    typeByHand(u"MP1"_s);
    enterByHand();
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value());
    EXPECT_EQ(sale->sale.paymentReference, std::optional<QString>(u"MP1"_s));
}

// The stock entry worked from the keys alone: Ctrl+E opens it on its product, Enter
// opens the product sheet, Down and Enter pick "Savon" and hand the keyboard on to the
// quantity; Enter in the unit cost, the last field, records the entry.
TEST_F(KeyboardAcrossScreensTest, TheStockEntryIsFilledAndRecordedFromTheKeys)
{
    // The owner signs in straight onto the stock screen; a false return means the sign in or the
    // route failed.
    ASSERT_TRUE(signInAsOwner(u"/stock"_s));
    // Ctrl+E from the search field, where the keyboard lands on the stock screen.
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"desktop-stock-search"_s; }))
        << focusedName().toStdString();
    press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<stock::StockEntryScreen *>(router().currentScreen()); }));
    auto *entry = qobject_cast<stock::StockEntryScreen *>(router().currentScreen());
    // The product box is read from the entry's view, so the focus checks compare widget pointers
    // and not names.
    QWidget *productBox = entry->view()->productBox();
    ASSERT_TRUE(waitUntil([productBox] { return focused() == productBox; }))
        << "the entry opens on its product, not on " << focusedName().toStdString();
    // The focus ring must mark the product box itself, not only hold the keyboard there.
    EXPECT_TRUE(waitUntil([productBox] { return ui::FocusRing::markedWidget() == productBox; }))
        << "the product box shows it has the keyboard";

    press(Qt::Key_Return);
    auto *sheet = openSheet<stock::ProductChoiceSheet>();
    ASSERT_NE(sheet, nullptr) << "Enter opens the product sheet";
    ASSERT_TRUE(keyboardIn(sheet));
    // The products by name: "Riz", then "Savon".
    press(Qt::Key_Down);
    // Each row keeps its product's id under Qt::UserRole.
    ASSERT_EQ(sheet->list()->currentItem()->data(Qt::UserRole).toString(), soap.id);
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone<stock::ProductChoiceSheet>());
    ASSERT_TRUE(waitUntil([&] { return entry->chosenProductId() == std::optional<QString>(soap.id); }))
        << "Enter picks the marked product";
    QLineEdit *quantity = entry->view()->quantityField();
    EXPECT_TRUE(waitUntil([quantity] { return focused() == quantity; }))
        << "the product picked, the keyboard is on " << focusedName().toStdString();
    // The check is made again after 100 ms, so a late focus change, such as the closing sheet
    // handing the keyboard back, fails the test.
    QTest::qWait(100);
    ASSERT_EQ(focused(), quantity) << "and stays there, not on " << focusedName().toStdString();

    // Twelve units at a unit cost of 1200.
    type(u"12"_s);
    ASSERT_TRUE(tabTo(u"stock-form-unit-cost"_s)) << focusedName().toStdString();
    type(u"1200"_s);
    grab(u"keyboard_stock_entry_filled"_s);
    press(Qt::Key_Return);

    // The lambda queries the database on each call, so waitUntil polls the stock until the entry
    // is written.
    const auto stockOfSoap = [this] {
        return await(container().appDatabaseProvider()->run([id = soap.id](data::SqlConnection &c) {
            return c.selectValue(u"SELECT stock_qty FROM products WHERE id = ?"_s, {id}).toLongLong();
        }));
    };
    // 112 is the soap's stock once the 12 units entered are added.
    ASSERT_TRUE(waitUntil([&] { return stockOfSoap() == 112; })) << "Enter in the unit cost records the entry";
    const auto movements = await(container().appDatabaseProvider()->run([id = soap.id](data::SqlConnection &c) {
        return c.select(u"SELECT qty_milli, unit_cost FROM stock_movements WHERE product_id = ? AND type = 'entry'"_s,
                        {id});
    }));
    // Exactly one entry movement; a second Enter or a repeated save would leave two.
    ASSERT_EQ(movements.size(), 1);
    // The quantity is stored in thousandths: 12 units give 12000.
    EXPECT_EQ(movements.first().value(u"qty_milli"_s).toLongLong(), 12000);
    EXPECT_EQ(movements.first().value(u"unit_cost"_s).toLongLong(), 1200);
    EXPECT_EQ(await(container().appDatabaseProvider()->run([id = soap.id](data::SqlConnection &c) {
                  return c.selectValue(u"SELECT purchase_price FROM products WHERE id = ?"_s, {id}).toLongLong();
              })),
              1200)
        << "the cost becomes the purchase price";
    // The screen must leave after recording; while it stays, the currentScreen cast still
    // succeeds.
    EXPECT_TRUE(waitUntil([this] { return !qobject_cast<stock::StockEntryScreen *>(router().currentScreen()); }))
        << "the screen leaves once the entry is recorded";
}

// How the keyboard reaches a screen: by a function key, by a side bar entry reached
// with Tab and pressed with Enter, or by Enter on a row of the page `start`.
enum class Way {
    functionKey,
    sideBarEntry,
    pageRow,
    // Enter on a print button, then its print dialog closed with Escape: the keyboard must land
    // back in the screen.
    printDialogClosed,
    // Enter on the customer's loyalty card button; the row's control and location go unused.
    loyaltyCard,
};

// One landing case: name gives the test and the screenshot their names, start is the route signed
// into first.
struct Landing
{
    const char *name;
    Way way;
    const char *start;
    // Read only for Way::functionKey; the other rows hold 0.
    int key;             // the function key
    // Null for function keys and the loyalty card, in which case open uses an empty QString.
    const char *control; // the side bar entry's id, the row, or the button pressed
    // The route waited for after the key; printDialogClosed and loyaltyCard return before it is
    // read.
    const char *location;
};

// Lets gtest print a case by its name.
void PrintTo(const Landing &landing, std::ostream *os)
{
    *os << landing.name;
}

// Runs each Landing row through the shared fixture, with helpers that open the screen and read the
// focus mark.
class LandingTest
    : public KeyboardAcrossScreensTest
    , public ::testing::WithParamInterface<Landing>
{
protected:
    // True when the stop with the keyboard shows its mark: the ring of a button, the
    // violet edge of a field (or of the box a field is drawn in).
    static bool showsItsMark(QWidget *stop)
    {
        // A hidden stop shows no mark, whatever its ring.
        if (!stop || !stop->isVisible())
            return false;
        // A button counts only when the focus ring marks this very button and draws it in violet.
        if (qobject_cast<QAbstractButton *>(stop))
            return ui::FocusRing::markedWidget() == stop && ringedInViolet(stop);
        if (ringedInViolet(stop))
            return true;
        // A line edit drawn inside a box shows its mark on that box, so the parent is tried last.
        return qobject_cast<QLineEdit *>(stop) && stop->parentWidget() && ringedInViolet(stop->parentWidget());
    }

    // Opens the screen of `landing` from the keyboard; true once it shows.
    bool open(const Landing &landing)
    {
        // The owner signs in on the start route; every failure step returns false, and the test
        // reports where the keyboard is.
        if (!signInAsOwner(QString::fromLatin1(landing.start)))
            return false;
        // The key is pressed only once the keyboard is inside the current screen, so it goes to
        // the screen and is not lost during sign in.
        if (!waitUntil([this] { return focused() && router().currentScreen()->isAncestorOf(focused()); }))
            return false;
        const QString control = landing.control ? QString::fromLatin1(landing.control) : QString();
        switch (landing.way) {
        case Way::functionKey:
            press(landing.key);
            break;
        case Way::sideBarEntry: {
            // Side bar entries are named "nav-" followed by the control, such as "nav-products".
            const QString entry = u"nav-"_s + control;
            if (!waitUntil([this, &entry] {
                    // Several widgets may carry the same name; any visible one means the side bar
                    // is shown.
                    const QList<QWidget *> tiles = router().view()->findChildren<QWidget *>(entry);
                    return std::any_of(tiles.begin(), tiles.end(), [](QWidget *tile) { return tile->isVisible(); });
                }))
                return false;
            if (!tabTo(entry))
                return false;
            press(Qt::Key_Return);
            break;
        }
        case Way::pageRow:
            // The row must be visible and enabled before Tab can reach it and Enter press it.
            if (!waitUntil([this, &control] {
                    QWidget *row = router().currentScreen()->findChild<QWidget *>(control);
                    return row && row->isVisible() && row->isEnabled();
                }))
                return false;
            if (!tabTo(control))
                return false;
            press(Qt::Key_Return);
            break;
        case Way::printDialogClosed:
            // These two ways check their own outcome and return it without waiting for a location.
            return closePrintDialogOf(control);
        case Way::loyaltyCard:
            return openLoyaltyCard();
        }
        return reach(QString::fromLatin1(landing.location));
    }

    // Enter on `button`, which opens the print dialog; the dialog closed with Escape.
    bool closePrintDialogOf(const QString &button)
    {
        // The desktop output is installed as the document output, so the print button opens the
        // QPrintDialog that the timer below looks for.
        common::setDocumentOutputFactory(
            container(), [](QWidget *from) { return std::make_shared<ui::DesktopDocumentOutput>(from); });
        if (!waitUntil([this, &button] {
                QWidget *print = router().currentScreen()->findChild<QWidget *>(button);
                return print && print->isVisible() && print->isEnabled();
            }))
            return false;
        if (!tabTo(button))
            return false;
        // While a modal dialog stands open, the code after the key press may not run until it
        // closes. The timer, started before Enter, fires inside the dialog's loop every 20 ms and
        // presses Escape there.
        bool asked = false;
        auto *timer = new QTimer(qApp);
        // asked is a local taken by reference; on both paths the timer is stopped before the
        // function returns.
        QObject::connect(timer, &QTimer::timeout, timer, [timer, &asked] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            asked = true;
            // Waits up to 2000 ms for the keyboard to be in the dialog, then sends Escape to the
            // focused widget, or to the dialog if nothing has focus.
            waitUntil([dialog] { return focused() && focused()->window() == dialog; }, 2000);
            QTest::keyClick(focused() ? focused() : dialog, Qt::Key_Escape);
        });
        timer->start(20);
        press(Qt::Key_Return);
        // Closed means the dialog was seen within 5000 ms and afterwards no print dialog is the
        // active modal widget.
        const bool closed = waitUntil([&asked] { return asked; }, 5000)
            && waitUntil([] { return !qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); });
        // The dialog never came, so the timer still runs and is stopped here.
        if (!asked) {
            timer->stop();
            timer->deleteLater();
        }
        return closed;
    }

    // Enter on "customer-loyalty-card" of the customer's page: the card shows.
    bool openLoyaltyCard()
    {
        // Opens the page of the fixture's customer Zo.
        router().push(u"/customers/"_s + zo.id);
        auto *detail = qobject_cast<customers::CustomerDetailScreen *>(router().currentScreen());
        // The card button is looked for only once the customer has been read.
        if (!detail || !waitUntil([detail] { return detail->customer().has_value(); }))
            return false;
        if (!tabTo(u"customer-loyalty-card"_s))
            return false;
        press(Qt::Key_Return);
        // The card counts as shown when its page exists and its pass is visible.
        return waitUntil([detail] {
            return detail->cardPage() && detail->cardPage()->pass() && detail->cardPage()->pass()->isVisible();
        });
    }
};

// Whatever takes the keyboard as a screen opens shows that it has it, as every other
// stop does: the keys typed next go where the user sees them go.
TEST_P(LandingTest, TheStopThatTakesTheKeyboardShowsItsMark)
{
    const Landing landing = GetParam();
    // The shop's settings are written before the screen opens, so the start route shows with the
    // shop set up.
    writeSettings(u"Épicerie Soa"_s, std::nullopt, std::nullopt);
    ASSERT_TRUE(open(landing)) << "the screen opens, the keyboard is on " << focusedName().toStdString();
    QWidget *screen = router().currentScreen();
    // The keyboard must be on a widget inside the screen that opened, not on the side bar or on a
    // window left from before.
    ASSERT_TRUE(waitUntil([screen] { return focused() && screen->isAncestorOf(focused()); }, 3000))
        << "the keyboard is in the screen, not on " << focusedName().toStdString();
    // Waits up to 2000 ms for the mark. After 100 ms it is checked again, so a mark that shows and
    // is then taken away fails.
    EXPECT_TRUE(waitUntil([] { return showsItsMark(focused()); }, 2000))
        << focusedName().toStdString() << " has the keyboard and shows no mark";
    QTest::qWait(100);
    EXPECT_TRUE(showsItsMark(focused())) << focusedName().toStdString() << " has the keyboard and shows no mark";
    // The screenshot is named after the case, such as "keyboard_landing_StockByF4".
    grab(u"keyboard_landing_"_s + QString::fromLatin1(landing.name));
}

// The generator names each case by Landing::name, so the names must be unique and valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    KeyboardAcrossScreensTest, LandingTest,
    ::testing::Values(Landing{"ProductsByF3", Way::functionKey, "/expenses", Qt::Key_F3, nullptr, "/products"},
                      Landing{"ProductsFromTheSideBar", Way::sideBarEntry, "/cashier", 0, "products", "/products"},
                      Landing{"StockByF4", Way::functionKey, "/expenses", Qt::Key_F4, nullptr, "/stock"},
                      Landing{"StockFromTheSideBar", Way::sideBarEntry, "/cashier", 0, "stock", "/stock"},
                      Landing{"UsersFromTheSettings", Way::pageRow, "/settings", 0, "settings-users",
                              "/settings/users"},
                      Landing{"CustomersFromMore", Way::pageRow, "/more", 0, "more-customers", "/customers"},
                      Landing{"ReportsAfterPrint", Way::printDialogClosed, "/reports", 0, "reports-print", "/reports"},
                      Landing{"LoyaltyCard", Way::loyaltyCard, "/customers", 0, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<Landing> &param) { return std::string(param.param.name); });

} // namespace
} // namespace korvi::app::test
