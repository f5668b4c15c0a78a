/*
 * Runs a whole first day of a new shop as one test, going only through the program's screens and
 * the router. Each step waits on the router's location or on the current screen, then works
 * widgets found by object name or through the screens' accessors. It takes a screenshot at each
 * milestone with `grab`. The steps depend on each other: the PIN set at set-up is the one used to
 * sign in again, and the float typed when the session opens is part of the closing total. The
 * numbers read from the shop file at the end follow from every sale made before.
 */
#include "features/auth/login_screen.h"
#include "features/auth/pin_login_view.h"
#include "features/auth/setup_screen.h"
#include "features/auth/welcome_screen.h"
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/common/cart/cart_controller.h"
#include "features/cashier/cash_session/cash_close_screen.h"
#include "features/cashier/cash_session/cash_session_sheet.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/till/cashier_section.h"
#include "features/cashier/cash_session/open_cash_session_sheet.h"
#include "features/cashier/payment/payment_screen.h"
#include "features/cashier/receipt/receipt_screen.h"
#include "features/cashier/receipt/sale_success_screen.h"
#include "features/cashier/receipt/sale_success_view.h"
#include "features/cashier/payment/split_payment_sheet.h"
#include "features/shell/session_badge.h"
#include "till_screen_test_support.h"
#include "ui/auth_field.h"
#include "ui/text_input_dialog.h"

#include <QLabel>

namespace korvi::cashier::test {
namespace {

// A new shop on an empty folder, driven through the program's own screens: first-run
// set-up, PIN sign-in, the till, the cash session, the payment screen, two sales and
// the closing.
class MainRoadTest : public RoutedScreenTest
{
protected:
    void SetUp() override
    {
        RoutedScreenTest::SetUp();
        // `startProgram` runs on the fixture the base SetUp has just prepared, and the resize
        // follows it.
        startProgram();
        router().view()->resize(1280, 800);
    }

    bool reach(const QString &location)
    {
        // An exact match, so a location that carries a query string does not count. Gives false
        // after 5 s.
        return waitUntil([&] { return router().location() == location; }, 5000);
    }
    template<class T>
    T *current()
    {
        T *found = nullptr;
        // Gives null when the current screen has not become a `T` within waitUntil's default
        // timeout.
        waitUntil([&] { return (found = qobject_cast<T *>(router().currentScreen())) != nullptr; });
        return found;
    }
    static void click(QAbstractButton *button)
    {
        // A failure here stops this helper only, not the calling test body, though gtest still
        // records it.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void clickNamed(QWidget *parent, const char *name)
    {
        // `findChild` may return a hidden button with that name, in which case the click goes to
        // it.
        click(parent->findChild<QAbstractButton *>(QString::fromLatin1(name)));
    }
    // After the sidebar tiles' change of ground (200 ms).
    void grab(const QString &name)
    {
        // 250 ms leaves 50 ms past the 200 ms transition before the screenshot.
        QTest::qWait(250);
        RoutedScreenTest::grab(name);
    }

    DesktopCashierScreen *till()
    {
        CashierSection *section = current<CashierSection>();
        DesktopCashierScreen *screen = nullptr;
        // If no section is current, this waits until the timeout and returns null.
        waitUntil([&] { return section && (screen = section->screen()) != nullptr; });
        return screen;
    }
    // `linesAfter` is the number of cart lines expected, not a quantity: adding a product already
    // in the cart keeps the same count, as the second sale shows with 1 and 1.
    void searchAndEnter(DesktopCashierScreen *screen, const QString &text, qint64 linesAfter)
    {
        QLineEdit *search = screen->findChild<QLineEdit *>(QStringLiteral("desktop-search"));
        // As a cashier would: typing where the till put the focus.
        waitUntil([&] { return search->hasFocus(); }, 2000);
        typeInto(search, text);
        QTest::keyClick(search, Qt::Key_Return);
        const bool ok = waitUntil(
            [&] { return common::cartControllerProvider(container()).state().lines().size() == linesAfter; });
        EXPECT_TRUE(ok) << text.toStdString();
    }
    // The sale the payment screen recorded, once it shows its success screen.
    data::Sale paidSale()
    {
        SaleSuccessScreen *success = nullptr;
        waitUntil([&] { return (success = qobject_cast<SaleSuccessScreen *>(router().currentScreen())) != nullptr; });
        EXPECT_NE(success, nullptr);
        // An empty id is looked up when no success screen came, and a default `Sale` is returned
        // when nothing is found.
        auto sale = await(container().salesRepositoryProvider()->getSaleWithItems(success ? success->saleId() : QString()));
        return sale ? sale->sale : data::Sale{};
    }
    qint64 scalar(const QString &sql)
    {
        // Reads the container's shop database directly, without the repositories.
        return await(container().appDatabaseProvider()->run(
            [sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }));
    }
};

// The assertions at the end check the shop file against every step above, so a change to any step
// moves the expected numbers.
TEST_F(MainRoadTest, ANewShopSellsTwiceAndClosesItsCashSession)
{
    // First run: welcome, set-up, then the till signed in as the new administrator.
    ASSERT_TRUE(reach(QStringLiteral("/welcome")));
    grab(QStringLiteral("road_01_welcome"));
    click(current<auth::WelcomeScreen>()->startButton());
    auth::SetupScreen *setup = current<auth::SetupScreen>();
    ASSERT_NE(setup, nullptr);
    typeInto(setup->shopNameField()->lineEdit(), QStringLiteral("Épicerie Soa"));
    typeInto(setup->pinField()->lineEdit(), QStringLiteral("1234"));
    grab(QStringLiteral("road_02_setup"));
    click(setup->startButton());
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));
    ASSERT_TRUE(waitUntil([this] { return !container().firstRunProvider()->isComputing(); }));

    // Sign out, then in again with the PIN.
    container().authControllerProvider().logout();
    ASSERT_TRUE(reach(QStringLiteral("/login")));
    auth::LoginScreen *login = current<auth::LoginScreen>();
    ASSERT_TRUE(waitUntil([&] { return login->view()->model().tiles.size() == 1; }));
    grab(QStringLiteral("road_03_login"));
    // `digitValue` turns each character of "1234" into 0–9, the index `digitKey` takes.
    for (QChar digit : QStringLiteral("1234"))
        click(login->view()->digitKey(digit.digitValue()));
    ASSERT_TRUE(reach(QStringLiteral("/home")));
    // The optional user is dereferenced without a check; /home was reached, which the test takes
    // to mean someone is signed in. Its id is matched against `opened_by` at the end.
    const data::User owner = *container().authControllerProvider().state().user;

    // The catalogue of the shop.
    auto products = container().productsRepositoryProvider();
    const auto product = [&](const QString &name, qint64 price, qint64 stock, std::optional<QString> barcode) {
        data::ProductFields fields;
        fields.name = name;
        fields.salePrice = price;
        // Integer halving, for example 2500 gives 1250.
        fields.purchasePrice = price / 2;
        fields.barcode = barcode;
        return await(products->createProduct(fields, stock));
    };
    const data::Product rice = product(QStringLiteral("Riz blanc"), 2500, 50, std::nullopt);
    const data::Product oil = product(QStringLiteral("Huile 1L"), 8000, 20, std::nullopt);
    // Only the soap has a barcode, so only it can be added through the scanner below.
    const data::Product soap = product(QStringLiteral("Savon"), 1200, 30, QStringLiteral("3017620422003"));

    // Two products by search, one by its code.
    router().go(QStringLiteral("/cashier"));
    DesktopCashierScreen *screen = till();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLineEdit *>(QStringLiteral("desktop-search")) != nullptr; }));
    QTest::qWait(100);
    searchAndEnter(screen, QStringLiteral("riz"), 1);
    searchAndEnter(screen, QStringLiteral("huile"), 2);
    // The scan button opens a scanner screen and a modal text dialog, and the code is typed into
    // that dialog.
    clickNamed(screen, "cashier-scan");
    auto *scanner = screen->findChild<common::BarcodeScannerScreen *>();
    ASSERT_NE(scanner, nullptr);
    ui::TextInputDialog *code = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (code = qobject_cast<ui::TextInputDialog *>(QApplication::activeModalWidget())); }));
    QTest::keyClicks(code->lineEdit(), QStringLiteral("3017620422003"));
    QTest::keyClick(code->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return common::cartControllerProvider(container()).state().lines().size() == 3; }));
    // 2500 + 8000 + 1200 = 11 700, one unit of each.
    EXPECT_EQ(common::cartControllerProvider(container()).state().total(), 11700);
    grab(QStringLiteral("road_04_till"));

    // Checking out with no session asks the opening float first.
    clickNamed(screen, "desktop-checkout-button");
    OpenCashSessionSheet *opening = openSheet<OpenCashSessionSheet>();
    ASSERT_NE(opening, nullptr);
    typeInto(opening->floatField(), QStringLiteral("20000"));
    grab(QStringLiteral("road_05_open_session"));
    clickNamed(opening, "cash-open-button");
    ASSERT_TRUE(reach(QStringLiteral("/checkout")));

    // Paid in cash, 15 000 Ar for 11 700 Ar.
    auto *payment = current<PaymentScreen>();
    ASSERT_NE(payment, nullptr);
    // 15 000 received for 11 700 leaves 3 300 in change, shown below with a space between
    // thousands.
    typeInto(payment->findChild<QLineEdit *>(QStringLiteral("cash-received-field")), QStringLiteral("15000"));
    grab(QStringLiteral("road_06_payment"));
    clickNamed(payment, "payment-confirm");
    const data::Sale first = paidSale();
    SaleSuccessScreen *success = current<SaleSuccessScreen>();
    ASSERT_NE(success, nullptr);
    QLabel *change = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (change = success->findChild<QLabel *>(QStringLiteral("sale-success-change-amount"))); }));
    EXPECT_EQ(change->text(), QStringLiteral("3 300 Ar"));
    grab(QStringLiteral("road_07_success"));
    clickNamed(success, "sale-success-receipt");
    ASSERT_TRUE(waitUntil([&] { return success->receipt() && success->receipt()->findChild<QWidget *>(QStringLiteral("receipt-paper")); }));
    EXPECT_TRUE(waitUntil([&] {
        // The shop name typed at set-up is what the receipt prints.
        return success->receipt()->findChild<QLabel *>(QStringLiteral("receipt-shop-name"))->text() ==
               QStringLiteral("Épicerie Soa");
    }));
    grab(QStringLiteral("road_08_receipt"));
    clickNamed(success->receipt(), "receipt-back");
    // Leaving the receipt clears the success screen's `receipt()`.
    ASSERT_TRUE(waitUntil([&] { return success->receipt() == nullptr; }));
    clickNamed(success, "sale-success-new-sale");
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));
    // Starting a new sale leaves the cart empty.
    EXPECT_FALSE(common::cartControllerProvider(container()).state().isNotEmpty());

    // The second sale, split between cash and mobile money; the session is open now.
    // The till of the shell built afresh, not the one going away.
    QTest::qWait(100);
    screen = till();
    searchAndEnter(screen, QStringLiteral("riz"), 1);
    // The second search adds the rice again to the same line, so there is still 1 line with a
    // quantity of 2: 2 × 2500 = 5000.
    searchAndEnter(screen, QStringLiteral("riz"), 1);
    ASSERT_TRUE(waitUntil([&] { return common::cartControllerProvider(container()).state().total() == 5000; }));
    clickNamed(screen, "desktop-checkout-button");
    // With a session now open, checkout goes straight to /checkout with no opening sheet.
    ASSERT_TRUE(reach(QStringLiteral("/checkout")));
    payment = current<PaymentScreen>();
    ASSERT_NE(payment, nullptr);
    clickNamed(payment, "payment-split");
    SplitPaymentSheet *split = openSheet<SplitPaymentSheet>();
    ASSERT_NE(split, nullptr);
    // 3000 in cash + 2000 by mobile money = 5000, the cart total.
    typeInto(split->findChild<QLineEdit *>(QStringLiteral("split-cash")), QStringLiteral("3000"));
    typeInto(split->findChild<QLineEdit *>(QStringLiteral("split-mvola")), QStringLiteral("2000"));
    grab(QStringLiteral("road_09_split"));
    clickNamed(split, "split-validate");
    const data::Sale second = paidSale();
    success = current<SaleSuccessScreen>();
    ASSERT_TRUE(waitUntil([&] { return success->findChild<SaleSuccessView *>() != nullptr; }));
    clickNamed(success, "sale-success-new-sale");
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));

    // The closing, from the session badge: 20 000 + 11 700 + 3 000 = 34 700 Ar
    // expected, 35 000 Ar counted.
    // Coming back from a page outside the shell builds the shell afresh: the old one
    // goes with the next turn of the event loop.
    QTest::qWait(100);
    shell::SessionBadge *badge = nullptr;
    // The last visible badge is kept, so a badge of the shell being replaced, still hidden before
    // its deletion, is passed over.
    for (shell::SessionBadge *shown : router().view()->findChildren<shell::SessionBadge *>()) {
        if (shown->isVisible())
            badge = shown;
    }
    ASSERT_TRUE(waitUntil([&] { return badge && badge->isOpen(); }));
    click(badge);
    CashSessionSheet *sheet = openSheet<CashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->shownTotals().salesCount == 2; }));
    grab(QStringLiteral("road_10_session_sheet"));
    clickNamed(sheet, "cash-close-button");
    ASSERT_TRUE(reach(QStringLiteral("/cash-session/close")));
    CashCloseScreen *closing = current<CashCloseScreen>();
    // Only the 3000 cash part of the split sale counts; the 2000 by mobile money is left out of
    // the drawer.
    ASSERT_TRUE(waitUntil([&] { return closing->theoretical() == 34700; }));
    typeInto(closing->countedField(), QStringLiteral("35000"));
    // 35 000 counted − 34 700 expected = +300, written with a sign.
    EXPECT_EQ(closing->differenceText(), QStringLiteral("+ 300 Ar"));
    grab(QStringLiteral("road_11_closing"));
    click(closing->confirmButton());
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));
    grab(QStringLiteral("road_12_after_closing"));

    // What the shop file holds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sales")), 2);
    // One row per product of the first sale.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sale_items WHERE sale_id = '%1'").arg(first.id)), 3);
    // The second sale's one line holds 2 units, stored as 2000 thousandths.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sale_items WHERE sale_id = '%1' AND qty_milli = 2000")
                         .arg(second.id)),
              1);
    // The cash payment is recorded for the sale's total, 11 700, not for the 15 000 received.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(amount) FROM sale_payments WHERE sale_id = '%1'").arg(first.id)), 11700);
    // One payment row for the cash and one for mobile money.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sale_payments WHERE sale_id = '%1'").arg(second.id)), 2);
    // Three lines in the first sale and one in the second give four sale movements.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stock_movements WHERE type = 'sale'")), 4);
    // COALESCE falls back to whole units × 1000 when the thousandths column is null. 50 units = 50
    // 000, less 1000 and then 2000, gives 47 000.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(stock_qty_milli, stock_qty * 1000) FROM products WHERE id = '%1'")
                         .arg(rice.id)),
              47000);
    // 30 units = 30 000, less the one unit sold, gives 29 000.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(stock_qty_milli, stock_qty * 1000) FROM products WHERE id = '%1'")
                         .arg(soap.id)),
              29000);
    (void)oil;
    // The numbers agree with the closing step: float 20 000, counted 35 000, expected 34 700,
    // difference 300.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cash_sessions WHERE status = 'closed' AND opening_float = 20000 "
                                    "AND counted_amount = 35000 AND close_theoretical = 34700 AND close_variance = 300 "
                                    "AND opened_by = '%1'")
                         .arg(owner.id)),
              1);
    EXPECT_EQ(output.printed.size(), 1); // the final cash report
}

} // namespace
} // namespace korvi::cashier::test
