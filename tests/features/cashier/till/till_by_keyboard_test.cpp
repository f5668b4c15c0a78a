/*
 * Drives the till through key presses and scanner input. Each cash, card, split, pay-later and
 * no-session sale must be recorded with the right totals, and the keyboard must end where the next
 * scan or key needs it. The tests share the TillByKeyboardTest fixture, whose helpers scan codes,
 * press keys, poll for conditions and read back the recorded sale. Going by the totals checked,
 * soap costs 1500 and rice 2500. Three helpers find the payment page's amount box and measure
 * whether the on-screen message hides a control. Parameterised suites repeat one check over the
 * keys that leave the payment page, the sections reached by F3 and F4, and the sheets and pages
 * whose first field must take the cursor.
 */
#include "till_by_keyboard_support.h"

#include "data/repositories/cash/cash_session_repository.h"
#include "features/cashier/cash_session/cash_movement_sheet.h"
#include "features/cashier/cash_session/open_cash_session_sheet.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/cashier/payment/pay_later_sheet.h"
#include "features/cashier/payment/payment_screen.h"
#include "features/cashier/payment/sale_fee_editor.h"
#include "features/cashier/payment/split_payment_sheet.h"
#include "features/cashier/receipt/sale_success_screen.h"
#include "features/cashier/till/small_quantity_sheet.h"
#include "features/common/cart/discount_dialog.h"
#include "ui/amount_text.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// The payment page's amount box, once the page shows it.
QLineEdit *amountBox()
{
    // Every top-level window is searched, as the payment page may sit in any of them. Only a field
    // visible at the time of a poll is kept, and the last such match wins.
    QLineEdit *found = nullptr;
    waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (auto *field : top->findChildren<QLineEdit *>(u"cash-received-field"_s)) {
                if (field->isVisible())
                    found = field;
            }
        }
        return found != nullptr;
    });
    return found;
}

// The part of `widget` that its window shows, in the window's coordinates: its box cut
// by every parent's (a scrolling column's view hides what lies past it).
QRect shownOnWindow(QWidget *widget)
{
    // Starts from the widget's own box in window coordinates, then intersects it with each
    // ancestor below the window. For example, a row at y 300, 40 tall, inside a viewport spanning
    // y 100 to 299 gives an empty rect, because it is scrolled out of sight.
    QRect shown(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        shown &= QRect(up->mapTo(up->window(), QPoint(0, 0)), up->size());
    return shown;
}

// The controls of `page` (buttons, rows and fields) that the message on screen covers,
// with the position of the page's scrolling column at which it does, the column swept
// from top to bottom; empty when it covers none at any position.
QStringList coveredByTheMessage(QWidget *page)
{
    // With no message shown, a one-entry list is returned, so the caller's isEmpty check fails
    // instead of passing with nothing measured.
    ui::SnackBar *bar = ui::SnackBar::current(page);
    if (!bar)
        return {u"<no message>"_s};
    // The page's first scroll area is swept, and its starting position is saved so the page can be
    // put back as it was.
    auto *scroll = page->findChild<QScrollArea *>();
    QScrollBar *down = scroll->verticalScrollBar();
    const int was = down->value();
    QStringList covered;
    // Steps by 8 and clamps the last step to the maximum, so the bottom position is always tested.
    // A range of 0 to 20 visits 0, 8, 16 and 20; a column that cannot scroll (minimum equals
    // maximum) gets a single pass.
    for (int value = down->minimum();; value = qMin(value + 8, down->maximum())) {
        down->setValue(value);
        // Lets the layout apply the new scroll position before any boxes are measured.
        QCoreApplication::processEvents();
        // The message's box is taken again at each position, in the same window coordinates as
        // shownOnWindow.
        const QRect message(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size());
        for (QWidget *control : page->findChildren<QWidget *>()) {
            // Only visible buttons and line edits count as controls, so labels and containers
            // under the message are allowed.
            if (!control->isVisible() || !(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)))
                continue;
            // The clipped box is used, so a control scrolled out of the viewport is not reported
            // just because its full box would touch the message.
            if (shownOnWindow(control).intersects(message))
                covered.append(control->objectName() + u" at "_s + QString::number(value));
        }
        // Ends after the pass at the maximum; without this, the clamped step would keep revisiting
        // the maximum forever.
        if (value >= down->maximum())
            break;
    }
    // Restores the scroll position so the rest of the test sees the page unchanged.
    down->setValue(was);
    return covered;
}

TEST_F(TillByKeyboardTest, AOneItemCashSaleIsAScanF12EnterAndEnter)
{
    // One soap gives one line at 1500 before F12 opens the checkout.
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }))
        << "the payment page opens in its amount box, not on " << focusedName().toStdString();
    grab(u"keyboard_payment_1280"_s);
    press(Qt::Key_Return);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "Enter in the empty amount box confirms the exact amount";
    EXPECT_EQ(sale->sale.total, 1500);
    EXPECT_EQ(sale->sale.paymentMethod, u"cash"_s);
    // An exact payment stores no cash received at all, rather than a copy of the 1500 total.
    EXPECT_EQ(sale->sale.cashReceived, std::nullopt);
    ASSERT_EQ(sale->items.size(), 1);
    EXPECT_EQ(sale->items.first().productId, soap.id);
    // The success view appears after the sale is written, so it is polled for before the
    // screenshot.
    ASSERT_TRUE(waitUntil([this] { return router().currentScreen()->findChild<QWidget *>(u"sale-success-view"_s); }));
    grab(u"keyboard_success_1280"_s);
    // Enter leaves the success screen; the sales count below confirms that this Enter did not
    // record a second sale.
    press(Qt::Key_Return);
    nextScanStartsTheNextSale();
    EXPECT_EQ(salesCount(), 1);
}

TEST_F(TillByKeyboardTest, ACashSaleWithTheAmountReceivedTypedGivesTheChange)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }));
    // 2000 received against a 1500 total leaves 500 in change, which the success screen shows with
    // the Ar suffix.
    type(u"2000"_s);
    press(Qt::Key_Enter); // the keypad's
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value());
    // A typed amount is stored, unlike the exact payment, where cashReceived stays empty.
    EXPECT_EQ(sale->sale.cashReceived, std::optional<qint64>(2000));
    QLabel *change = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The label is looked up on every poll because the success screen takes the place of the
        // payment page only after the sale.
        return (change = router().currentScreen()->findChild<QLabel *>(u"sale-success-change-amount"_s)) != nullptr;
    }));
    EXPECT_EQ(change->text(), u"500 Ar"_s);
    press(Qt::Key_Enter);
    nextScanStartsTheNextSale();
}

TEST_F(TillByKeyboardTest, AShortAmountIsRefusedAndTheBoxKeepsTheKeyboard)
{
    scan(QString::fromLatin1(soapCode));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }));
    // 1000 against 1500 falls 500 short, so the refusal names the missing 500 and no sale is
    // written.
    type(u"1000"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(snackOver(router().view()).startsWith(u"Il manque 500 Ar."_s));
    grab(u"keyboard_payment_short_1280"_s);
    // The refusal must not hide any control at any scroll position, or the cashier could not
    // correct the amount beneath it.
    const QStringList covered = coveredByTheMessage(router().currentScreen());
    EXPECT_TRUE(covered.isEmpty()) << "the message hides " << covered.join(u", "_s).toStdString();
    EXPECT_EQ(router().location(), u"/checkout"_s);
    EXPECT_EQ(salesCount(), 0);
    // What is typed next replaces the refused amount.
    type(u"1500"_s);
    // Had the refused text stayed in the box unselected, the box would read 10001500 here.
    EXPECT_EQ(amountBox()->text(), u"1500"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(recordedSale().has_value());
}

TEST_F(TillByKeyboardTest, ACardSaleIsChosenAndConfirmedWithTabAndEnter)
{
    scan(QString::fromLatin1(soapCode));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    // Tab walks from the amount box to the card method; if it never gets there, the message prints
    // where the keyboard stopped.
    ASSERT_TRUE(tabTo(u"method-carte"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    // The choice is read from the cart controller's state, which the recorded sale is built from,
    // not from the button's look.
    ASSERT_TRUE(waitUntil([this] { return cart().state().paymentMethod() == u"carte"_s; }))
        << "Enter presses the focused method";
    ASSERT_TRUE(tabTo(u"payment-confirm"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "Enter presses \"Confirmer\"";
    EXPECT_EQ(sale->sale.paymentMethod, u"carte"_s);
    EXPECT_EQ(sale->sale.total, 1500);
    press(Qt::Key_Return);
    nextScanStartsTheNextSale();
}

TEST_F(TillByKeyboardTest, ASplitPaymentIsTypedAndValidatedWithEnter)
{
    scan(QString::fromLatin1(soapCode));
    scan(QString::fromLatin1(riceCode));
    // Soap 1500 plus rice 2500 gives two lines totalling 4000, which the split must cover.
    ASSERT_TRUE(cartHolds(2, 4000));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(tabTo(u"payment-split"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_NE(openSheet<SplitPaymentSheet>(), nullptr);
    // The focused name carries the widget class after a space, so this prefix accepts the cash
    // field whatever its class.
    ASSERT_TRUE(waitUntil([] { return focusedName().startsWith(u"split-cash "_s); }))
        << "the sheet opens in its first field, not on " << focusedName().toStdString();
    // 3000 in cash plus 1000 by card equals the 4000 total.
    type(u"3000"_s);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), u"split-carte (QLineEdit)"_s);
    type(u"1000"_s);
    grab(u"keyboard_split_1280"_s);
    ASSERT_TRUE(tabTo(u"split-validate"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "Enter presses \"Valider\"";
    const QList<data::SalePayment> payments = paymentsOf(sale->sale.id);
    ASSERT_EQ(payments.size(), 2);
    qint64 cash = 0;
    qint64 card = 0;
    // Amounts are summed per method instead of read by index, so the stored order of payments does
    // not matter. Any method other than cash is counted as card.
    for (const data::SalePayment &payment : payments)
        (payment.method == u"cash"_s ? cash : card) += payment.amount;
    EXPECT_EQ(cash, 3000);
    EXPECT_EQ(card, 1000);
    press(Qt::Key_Return);
    nextScanStartsTheNextSale();
}

TEST_F(TillByKeyboardTest, APayLaterSaleIsTypedAndValidatedWithEnter)
{
    // Rice alone, 2500, is sold on credit to the fixture's customer zo.
    scan(QString::fromLatin1(riceCode));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(tabTo(u"payment-pay-later"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_NE(openSheet<PayLaterSheet>(), nullptr);
    // The sheet is modal, so its first field is recognised as a focused line edit inside the
    // active modal window, whatever its name.
    ASSERT_TRUE(waitUntil([] {
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return field && field->window() == QApplication::activeModalWidget();
    })) << "the sheet opens in its first field, not on "
        << focusedName().toStdString();
    type(u"zo"_s);
    // The row is named after the customer's id; waiting for it to be visible gives the Enter below
    // a row to pick.
    ASSERT_TRUE(waitUntil([this] {
        QWidget *match = QApplication::activeModalWidget()->findChild<QWidget *>(u"customer-match-"_s + zo.id);
        return match && match->isVisible();
    }));
    // Enter in the search picks the one customer listed.
    press(Qt::Key_Return);
    // The sheet prices the sale at the picked customer's rate before it can be validated.
    ASSERT_TRUE(waitUntil([] {
        auto *validate = QApplication::activeModalWidget()->findChild<QWidget *>(u"pay-later-validate"_s);
        return validate && validate->isEnabled();
    }));
    ASSERT_TRUE(tabTo(u"pay-later-validate"_s)) << focusedName().toStdString();
    grab(u"keyboard_pay_later_1280"_s);
    press(Qt::Key_Return);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "Enter presses \"VALIDER LA VENTE\"";
    // A pay-later sale is stored with the method credit and the picked customer's id.
    EXPECT_EQ(sale->sale.paymentMethod, u"credit"_s);
    EXPECT_EQ(sale->sale.customerId, std::optional(zo.id));
    press(Qt::Key_Return);
    nextScanStartsTheNextSale();
}

// Leaving the payment page by the keyboard's ways back.
class TillByKeyboardBackTest
    : public TillByKeyboardTest
    , public ::testing::WithParamInterface<int>
{
};

TEST_P(TillByKeyboardBackTest, AScanLandsInTheSearchFieldAfterLeavingThePayment)
{
    // Parameter 0 leaves by Escape and 1 by Alt+Left.
    const QKeyCombination back
        = GetParam() == 0 ? QKeyCombination(Qt::Key_Escape) : QKeyCombination(Qt::AltModifier, Qt::Key_Left);
    // The second round checks that a return to the checkout after leaving it once behaves like the
    // first.
    for (int round = 1; round <= 2; ++round) {
        scan(QString::fromLatin1(soapCode));
        press(Qt::Key_F12);
        ASSERT_TRUE(reach(u"/checkout"_s));
        ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }));
        // The key and its modifiers are taken apart because press accepts them as separate
        // arguments.
        press(back.key(), back.keyboardModifiers());
        ASSERT_TRUE(atTillSearch()) << "round " << round << ": the keyboard is on " << focusedName().toStdString();
        scan(QString::fromLatin1(riceCode));
        // The cart survives leaving the payment page, and each round adds soap and rice to the
        // same two lines: 4000, then 8000.
        EXPECT_TRUE(cartHolds(2, round * 4000)) << "round " << round;
    }
}

// Turns 0 and 1 into readable test names.
INSTANTIATE_TEST_SUITE_P(Keys, TillByKeyboardBackTest, ::testing::Values(0, 1),
                         [](const auto &key) { return key.param == 0 ? "Escape" : "AltLeft"; });

// Going to another section and back with F2: one in the shell, one outside it.
class TillByKeyboardSectionTest
    : public TillByKeyboardTest
    , public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(TillByKeyboardSectionTest, AScanLandsInTheSearchFieldAfterF2)
{
    // F3 or F4 leaves the till and F2 comes back. The soap line is kept between visits, so the
    // total grows from 1500 to 3000.
    for (int visit = 1; visit <= 2; ++visit) {
        press(GetParam());
        // Waits until the location is no longer the till, so F2 is pressed from the other section.
        ASSERT_TRUE(waitUntil([this] { return router().location() != u"/cashier"_s; }));
        press(Qt::Key_F2);
        ASSERT_TRUE(atTillSearch()) << "visit " << visit << ": the keyboard is on " << focusedName().toStdString();
        scan(QString::fromLatin1(soapCode));
        EXPECT_TRUE(cartHolds(1, visit * 1500)) << "visit " << visit;
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, TillByKeyboardSectionTest, ::testing::Values(Qt::Key_F3, Qt::Key_F4),
                         [](const auto &key) { return key.param == Qt::Key_F3 ? "Products" : "Stock"; });

TEST_F(TillByKeyboardTest, AScanLandsInTheSearchFieldAfterADialogCloses)
{
    scan(QString::fromLatin1(soapCode));
    // The discount dialog, left with Escape.
    press(Qt::Key_F8);
    // The discount dialog is modal; waiting for it to be the active modal widget makes sure the
    // Escape below reaches it.
    ASSERT_TRUE(waitUntil([] { return qobject_cast<common::DiscountDialog *>(QApplication::activeModalWidget()); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(atTillSearch()) << focusedName().toStdString();
    scan(QString::fromLatin1(soapCode));
    // The second soap joins the first line: one line at 3000.
    EXPECT_TRUE(cartHolds(1, 3000));

    // The parking dialog, answered with Enter: the next sale starts on a scan.
    press(Qt::Key_F7);
    ASSERT_TRUE(waitUntil([] { return qobject_cast<ui::TextInputDialog *>(QApplication::activeModalWidget()); }));
    // Return accepts the parking dialog as it stands, which empties the cart.
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !cart().state().isNotEmpty(); }));
    ASSERT_TRUE(atTillSearch()) << focusedName().toStdString();
    scan(QString::fromLatin1(riceCode));
    // Rice alone gives one line at 2500, showing the parked cart did not come back.
    EXPECT_TRUE(cartHolds(1, 2500));
}

TEST_F(TillByKeyboardTest, CheckingOutWithoutASessionAsksTheFloatInItsFieldThenLeavesTheTillReady)
{
    // Closes the fixture's open session, so the checkout below has none.
    await(container().cashSessionRepositoryProvider()->closeSession(10000, session.id));
    // Waits until the provider holds a loaded value that is an empty optional, so F12 meets the
    // no-session case.
    ASSERT_TRUE(waitUntil([this] {
        const auto &open = container().openSessionProvider()->value();
        return open.hasValue() && !open.value().has_value();
    }));
    scan(QString::fromLatin1(soapCode));
    press(Qt::Key_F12);
    ASSERT_NE(openSheet<OpenCashSessionSheet>(), nullptr);
    ASSERT_TRUE(waitUntil([] { return focusedName() == u"cash-float-field (QLineEdit)"_s; }))
        << focusedName().toStdString();
    // Escape dismisses the float sheet without opening a session. The cart must survive it, so
    // rice then joins soap for 4000.
    press(Qt::Key_Escape);
    ASSERT_TRUE(sheetGone<OpenCashSessionSheet>());
    ASSERT_TRUE(atTillSearch()) << focusedName().toStdString();
    scan(QString::fromLatin1(riceCode));
    EXPECT_TRUE(cartHolds(2, 4000));

    press(Qt::Key_F12);
    ASSERT_NE(openSheet<OpenCashSessionSheet>(), nullptr);
    ASSERT_TRUE(waitUntil([] { return focusedName() == u"cash-float-field (QLineEdit)"_s; }));
    // A float of 20000 is typed; Return opens the session and carries straight on to the checkout.
    type(u"20000"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(recordedSale().has_value());
}

TEST_F(TillByKeyboardTest, AnUnknownCodeStaysSelectedSoTheNextScanReplacesIt)
{
    // A code that matches no product is reported and left in the search field, fully selected.
    scan(u"99999999999996"_s);
    EXPECT_EQ(snackOver(till()), u"Aucun produit trouvé"_s);
    EXPECT_EQ(search()->text(), u"99999999999996"_s) << "the code stays to be read";
    EXPECT_EQ(search()->selectedText(), u"99999999999996"_s);
    // Because the unknown code is selected, the scanned characters replace it instead of being
    // appended to it.
    scan(QString::fromLatin1(soapCode));
    EXPECT_TRUE(cartHolds(1, 1500)) << "the next scan is not glued onto the unknown code";
    EXPECT_TRUE(search()->text().isEmpty());
}

TEST_F(TillByKeyboardTest, AStrayTabLeavesTheNextScanToTheSearchField)
{
    // One, two and then three Tabs take the keyboard away from the search. Each scan still lands
    // there and adds another soap to the same line: 1500, 3000, 4500.
    for (int tabs = 1; tabs <= 3; ++tabs) {
        for (int i = 0; i < tabs; ++i)
            press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), search()) << "Tab moves on";
        scan(QString::fromLatin1(soapCode));
        EXPECT_TRUE(cartHolds(1, tabs * 1500)) << tabs << " Tab: the scan lands on " << focusedName().toStdString();
        EXPECT_TRUE(atTillSearch());
    }
}

TEST_F(TillByKeyboardTest, AScanInTheAmountBoxAddsTheProductToTheSale)
{
    scan(QString::fromLatin1(soapCode));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }));
    // The rice code is fed while the amount box has the keyboard. The product must join the cart
    // instead of its digits landing in the box.
    scanByScanner(QString::fromLatin1(riceCode));
    EXPECT_TRUE(cartHolds(2, 4000)) << "the scanned product joins the sale";
    EXPECT_EQ(router().location(), u"/checkout"_s);
    auto *payment = qobject_cast<PaymentScreen *>(router().currentScreen());
    ASSERT_NE(payment, nullptr);
    // The shown amount is polled because the page picks up the new total only after the cart
    // changes: 1500 + 2500 = 4000.
    EXPECT_TRUE(waitUntil([payment] {
        auto *amount = payment->findChild<ui::AmountText *>(u"payment-amount"_s);
        return amount && amount->amount() == 4000;
    })) << "the page shows the new total";
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }));
    EXPECT_TRUE(amountBox()->text().isEmpty());
    EXPECT_EQ(salesCount(), 0);

    // A code of no product is refused; the amount box keeps what it held.
    scanByScanner(u"99999999999996"_s);
    // On the payment page, the message also names the code, unlike the till's shorter one.
    EXPECT_EQ(snackOver(router().view()), u"Aucun produit trouvé pour le code 99999999999996"_s);
    grab(u"keyboard_payment_unknown_code_1280"_s);
    // As with the short amount, the message must leave every control of the page uncovered.
    const QStringList covered = coveredByTheMessage(router().currentScreen());
    EXPECT_TRUE(covered.isEmpty()) << "the message hides " << covered.join(u", "_s).toStdString();
    EXPECT_TRUE(amountBox()->text().isEmpty());
    EXPECT_EQ(salesCount(), 0);
    scanByScanner(QString::fromLatin1(soapCode));
    // Soap again joins its line: 4000 + 1500 = 5500, still two lines.
    EXPECT_TRUE(cartHolds(2, 5500));

    // Enter in the still-empty amount box pays the new 5500 total exactly.
    press(Qt::Key_Return);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value());
    EXPECT_EQ(sale->sale.total, 5500);
}

TEST_F(TillByKeyboardTest, AScanOnAButtonOfThePaymentPageGoesBackToTheTillsCart)
{
    scan(QString::fromLatin1(soapCode));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(tabTo(u"method-carte"_s));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().paymentMethod() == u"carte"_s; }));
    ASSERT_TRUE(tabTo(u"payment-confirm"_s));
    // The scanner's Enter must not confirm a sale without the product scanned.
    scan(QString::fromLatin1(riceCode));
    // The scan went to the cart even though Confirmer had the keyboard: rice joins for 4000, and
    // the keyboard is back in the till's search.
    EXPECT_TRUE(cartHolds(2, 4000));
    EXPECT_TRUE(atTillSearch()) << focusedName().toStdString();
    EXPECT_EQ(salesCount(), 0);
}

TEST_F(TillByKeyboardTest, AScanOnTheSuccessScreenStartsTheNextSale)
{
    scan(QString::fromLatin1(soapCode));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() == amountBox(); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(recordedSale().has_value());
    ASSERT_TRUE(waitUntil([this] { return router().currentScreen()->findChild<QWidget *>(u"sale-success-view"_s); }));
    // A scan on the success screen both returns to /cashier and starts the next sale with rice
    // alone, at 2500.
    scan(QString::fromLatin1(riceCode));
    ASSERT_TRUE(reach(u"/cashier"_s));
    EXPECT_TRUE(cartHolds(1, 2500)) << "the scan is the first product of the next sale";
    EXPECT_TRUE(atTillSearch());
    EXPECT_EQ(salesCount(), 1);
}

// The sheets and pages of the till, each opening with the cursor in its first field.
struct FirstFieldCase
{
    // Suffix of the generated test name.
    const char *name;
    // Opens the surface under test, given the fixture and the till screen; cases that do not need
    // the screen ignore it.
    std::function<void(TillByKeyboardTest &, QWidget *till)> open;
    // objectName that the focused widget must carry once the surface opens.
    QString field;
};

// Republishes fixture members through public accessors, so the case lambdas can reach them. The
// lambdas receive the base fixture and static_cast it to this class, which holds because every
// case runs on this fixture.
class TillByKeyboardFirstFieldTest
    : public TillByKeyboardTest
    , public ::testing::WithParamInterface<FirstFieldCase>
{
public:
    void openCase(QWidget *screen) { GetParam().open(*this, screen); }
    app::AppContainer &shop() { return container(); }
    app::Router &routes() { return router(); }
    data::CashSession &openSessionOfTest() { return session; }
};

TEST_P(TillByKeyboardFirstFieldTest, TheCursorIsInTheFirstField)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    // Each case starts with one soap in the cart, so surfaces that price the sale have something
    // to show.
    openCase(till());
    EXPECT_TRUE(waitUntil([] {
        QWidget *focused = QApplication::focusWidget();
        return focused && focused->objectName() == GetParam().field;
    })) << "the keyboard is on "
        << focusedName().toStdString();
    // Closes every window except the main view, so a sheet left open does not carry over into the
    // next case.
    ui::test::closeWindowsBut(router().view());
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, TillByKeyboardFirstFieldTest,
    ::testing::Values(
        FirstFieldCase{"OpeningFloat",
                       [](TillByKeyboardTest &fixture, QWidget *till) {
                           showOpenCashSessionSheet(till, static_cast<TillByKeyboardFirstFieldTest &>(fixture).shop());
                       },
                       u"cash-float-field"_s},
        FirstFieldCase{"CashMovement",
                       [](TillByKeyboardTest &fixture, QWidget *till) {
                           auto &test = static_cast<TillByKeyboardFirstFieldTest &>(fixture);
                           showCashMovementSheet(till, test.shop(), test.openSessionOfTest());
                       },
                       u"cash-movement-amount"_s},
        FirstFieldCase{"Closing",
                       [](TillByKeyboardTest &fixture, QWidget *) {
                           // The closing page is reached by route rather than by a key.
                           static_cast<TillByKeyboardFirstFieldTest &>(fixture).routes().push(u"/cash-session/close"_s);
                       },
                       u"cash-close-counted"_s},
        FirstFieldCase{"Split", [](TillByKeyboardTest &, QWidget *till) { showSplitPaymentSheet(till, 1500); },
                       u"split-cash"_s},
        FirstFieldCase{
            "Discount",
            [](TillByKeyboardTest &, QWidget *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8); },
            u"discount-amount"_s},
        FirstFieldCase{"SmallQuantity",
                       [](TillByKeyboardTest &, QWidget *till) { showSmallQuantitySheet(till, u"Savon"_s, 1500); },
                       // No field shows before "Autre quantité": the first dose has the keyboard.
                       u"dose-250"_s},
        FirstFieldCase{"CardFee",
                       [](TillByKeyboardTest &, QWidget *till) { editSaleFee(till, std::nullopt, 1500, true); },
                       u"fee-label"_s},
        FirstFieldCase{"MobileMoney",
                       [](TillByKeyboardTest &fixture, QWidget *) {
                           auto &test = static_cast<TillByKeyboardFirstFieldTest &>(fixture);
                           // The mobile-money page needs an initialised shop, a number stored for
                           // the method and the cart set to that method before its route is
                           // pushed.
                           auto settings = test.shop().settingsRepositoryProvider();
                           await(settings->initShop(u"Épicerie Soa"_s));
                           await(settings->updateMobileMoneyNumber(u"mvola"_s, u"0341234567"_s));
                           common::cartControllerProvider(test.shop()).setPaymentMethod(u"mvola"_s);
                           test.routes().push(u"/checkout/mobile-money?source=cashier"_s);
                       },
                       u"mm-reference"_s}),
    [](const auto &surface) { return std::string(surface.param.name); });

} // namespace
} // namespace korvi::cashier::test
