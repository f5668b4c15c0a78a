/*
 * Tests drive the checkout payment screen and its two sheets, split payment and pay later, through
 * the CheckoutTest fixture. The fixture supplies openPayment, click, type, named lookups, snack,
 * recordedSale, salesCount, breakSales and hooks. One part checks the cash card, and a
 * parameterised suite runs the three amount boxes through the same entry cases. Others check how
 * confirm records a sale, including the guards against recording twice, failures before or after
 * storage, a cheque reference and the move to mobile money. The rest check the split and pay-later
 * sheets directly, including how pay later reprices the cart for the customer picked and gives no
 * loyalty rate to service carts.
 */
#include "../checkout_test_support.h"

#include "core/format/ariary.h"
#include "core/loyalty/loyalty_tier.h"
#include "core/payment/payment_method.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/cashier/payment/amount_field.h"
#include "features/cashier/payment/credit_sale_price.h"
#include "features/cashier/payment/cash_received_card.h"
#include "features/common/customer_picker.h"
#include "features/cashier/payment/pay_later_sheet.h"
#include "features/common/cart/service_cart_controller.h"
#include "features/cashier/payment/split_payment_sheet.h"
#include "ui/amount_text.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/text_input_dialog.h"
#include "support/typed_numbers.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>
#include <QSemaphore>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;
namespace pm = core::payment_method;

using PaymentScreenTest = CheckoutTest;

TEST_F(PaymentScreenTest, CashCardShowsTheChipsAndWhatIsMissingOrToGiveBack)
{
    PaymentScreen *screen = openPayment();
    ASSERT_NE(screen, nullptr);
    // openPayment puts one product of 12 500 Ar in the cart, which is the amount every cash check
    // below is measured against.
    EXPECT_EQ(named<ui::AmountText>(u"payment-amount"_s)->amount(), 12500);
    EXPECT_EQ(textOf(u"payment-item-count"_s), u"1 article"_s);
    for (const auto &[name, label] :
         {std::pair{u"cash-chip-13000"_s, u"13 000 Ar"_s}, std::pair{u"cash-chip-15000"_s, u"15 000 Ar"_s},
          std::pair{u"cash-chip-20000"_s, u"20 000 Ar"_s}}) {
        auto *chip = named<QPushButton>(name);
        ASSERT_NE(chip, nullptr) << name.toStdString();
        EXPECT_EQ(chip->text(), label);
    }

    // 10 000 received against 12 500 due shows the 2 500 Ar missing.
    type(u"cash-received-field"_s, u"10000"_s);
    EXPECT_EQ(textOf(u"cash-change-label"_s), u"Il manque"_s);
    EXPECT_EQ(textOf(u"cash-change-amount"_s), u"2 500 Ar"_s);
    ui::test::grabForLooking(screen, u"payment-screen-cash"_s);

    // The exact chip fills the field with the amount due, 12500, and leaves nothing to give back;
    // the 15 000 chip then gives 2 500 Ar back.
    click(u"cash-chip-exact"_s);
    EXPECT_EQ(named<QLineEdit>(u"cash-received-field"_s)->text(), u"12500"_s);
    EXPECT_EQ(textOf(u"cash-change-label"_s), u"À rendre"_s);
    EXPECT_EQ(textOf(u"cash-change-amount"_s), u"0 Ar"_s);
    click(u"cash-chip-15000"_s);
    EXPECT_EQ(textOf(u"cash-change-amount"_s), u"2 500 Ar"_s);

    // Another method hides the card; cash brings it back with the amount kept.
    click(u"method-carte"_s);
    EXPECT_EQ(cart().state().paymentMethod(), u"carte"_s);
    EXPECT_FALSE(named<QLineEdit>(u"cash-received-field"_s)->isVisible());
    click(u"method-cash"_s);
    ASSERT_TRUE(waitUntil([&] { return named<QLineEdit>(u"cash-received-field"_s)->isVisible(); }));
    // The field keeps the 15000 set by the chip while the card was hidden.
    EXPECT_EQ(named<QLineEdit>(u"cash-received-field"_s)->text(), u"15000"_s);
    EXPECT_EQ(salesCount(), 0) << "choosing records nothing";
}

// Chooses which of the three amount boxes a parameterised case types into.
enum class PaymentBox { cashReceived, splitPart, downPayment };

// The parameter is the box, a typed number case and the way it is entered, taken from the shared
// typed-number helpers.
class PaymentAmountEntryTest
    : public PaymentScreenTest
    , public korvi::test::BoxedTypedNumberParams<PaymentBox>
{
};

// These boxes once dropped every character that was not a digit ("1e30" read as 130 Ar,
// "abc" as nothing, so as the exact amount), and the pay-later sheet read a down payment
// past the bound as 0: a credit sale with nothing paid. A text that is no whole amount
// within the bound now shows its message under the box and no sale is recorded.
TEST_P(PaymentAmountEntryTest, ATextThatIsNoWholeAmountShowsItsMessageAndRecordsNoSale)
{
    const auto &[box, number, entry] = GetParam();
    const data::Customer customer = await(container().customersRepositoryProvider()->createCustomer(u"Rabe"_s));
    QWidget *area = nullptr;
    QString fieldName;
    QString confirmName;
    // The cash box lives on the payment screen itself. The other two open a sheet from checkout,
    // and pay later needs a customer, so the cart gets one.
    if (box == PaymentBox::cashReceived) {
        area = openPayment();
        fieldName = u"cash-received-field"_s;
        confirmName = u"payment-confirm"_s;
    } else {
        cart().addProduct(product);
        cart().setCustomer(customer.id, 0, customer.name);
        router().push(u"/checkout"_s);
        click(box == PaymentBox::splitPart ? u"payment-split"_s : u"payment-pay-later"_s);
        area = box == PaymentBox::splitPart ? static_cast<QWidget *>(shown<SplitPaymentSheet>())
                                            : static_cast<QWidget *>(shown<PayLaterSheet>());
        fieldName = box == PaymentBox::splitPart ? u"split-cash"_s : u"pay-later-down-payment"_s;
        confirmName = box == PaymentBox::splitPart ? u"split-validate"_s : u"pay-later-validate"_s;
    }
    ASSERT_NE(area, nullptr);
    auto *field = named<QLineEdit>(fieldName, area);
    ASSERT_NE(field, nullptr);
    korvi::test::enterText(field, number.typed(), entry);
    // The field keeps every character entered, whatever it reads as.
    EXPECT_EQ(field->text(), number.typed()) << "nothing typed is dropped";
    // Empty when the text reads as a whole amount within the bound; otherwise the message the box
    // should show.
    const std::optional<QString> refusal = number.amountRefusal();
    auto *confirm = named<QPushButton>(confirmName, area);
    ASSERT_NE(confirm, nullptr);
    if (refusal) {
        // On the cash card, confirm can still be pressed: the screen refuses without a snack and
        // puts focus back in the field. In the sheets, validate is disabled, and the click is
        // tried anyway to show that no sale follows.
        if (box == PaymentBox::cashReceived) {
            click(confirmName);
            EXPECT_EQ(snack(), QString()) << "the field already says why";
            EXPECT_TRUE(confirm->isVisible());
            EXPECT_TRUE(field->hasFocus()) << "back to the field to correct it";
        } else {
            EXPECT_FALSE(confirm->isEnabled());
            confirm->click();
        }
        // The wait gives any recording that had started time to reach the database before the
        // count is read.
        QTest::qWait(100);
        EXPECT_EQ(salesCount(), 0);
        EXPECT_EQ(router().location(), u"/checkout"_s);
    }
    // The message stands under the box while the text is refused.
    auto *error = field->parentWidget()->parentWidget()->findChild<QLabel *>(u"amount-field-error"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->isHidden(), !refusal.has_value());
    if (!refusal) {
        // Only one accepted and one refused case are grabbed per box, at 1280 × 720.
        if (QByteArray(number.text) == "20 000" && entry == korvi::test::Entry::typed) {
            router().view()->window()->resize(1280, 720);
            ui::test::grabForLooking(area,
                                     QString::fromLatin1(box == PaymentBox::cashReceived    ? "payment-cash-written"
                                                             : box == PaymentBox::splitPart ? "split-sheet-written"
                                                                                            : "pay-later-written"));
        }
        // What the box does with the amount it read.
        const qint64 due = product.salePrice;
        if (box == PaymentBox::cashReceived) {
            // For example, 20 000 read against 12 500 due shows "À rendre" and 7 500 Ar.
            EXPECT_EQ(textOf(u"cash-change-label"_s), number.value >= due ? u"À rendre"_s : u"Il manque"_s);
            EXPECT_EQ(textOf(u"cash-change-amount"_s), core::Ariary::format(qAbs(number.value - due)));
        } else if (box == PaymentBox::splitPart) {
            // With only the cash part filled, the split remaining is the amount due less the
            // amount read.
            EXPECT_EQ(static_cast<SplitPaymentSheet *>(area)->remaining(), due - number.value);
        } else {
            const std::optional<core::PaymentPart> paid = static_cast<PayLaterSheet *>(area)->result().downPayment;
            ASSERT_TRUE(paid.has_value());
            EXPECT_EQ(paid->amount(), number.value);
        }
        return;
    }
    EXPECT_EQ(error->text(), *refusal);
    // The error's top must not be above the field's bottom edge, both mapped into the sheet or
    // screen.
    EXPECT_GE(error->mapTo(area, QPoint()).y(), field->mapTo(area, QPoint(0, field->height())).y())
        << "under the field";
    if (QByteArray(number.text) == "1000000000001" && entry == korvi::test::Entry::typed) {
        router().view()->window()->resize(1280, 720);
        ui::test::grabForLooking(area,
                                 QString::fromLatin1(box == PaymentBox::cashReceived    ? "payment-cash-refused"
                                                         : box == PaymentBox::splitPart ? "split-sheet-refused"
                                                                                        : "pay-later-refused"));
    }
}

std::string boxPrefix(PaymentBox box)
{
    // Gives each instantiated case a name prefix for its box, so generated test names stay
    // distinct across boxes.
    return box == PaymentBox::cashReceived ? "cash_" : box == PaymentBox::splitPart ? "split_" : "down_payment_";
}

// Two suites run the same test over all three boxes: one with the shared typed-number cases and
// one with written amounts.
INSTANTIATE_TEST_SUITE_P(Texts, PaymentAmountEntryTest,
                         korvi::test::boxedTypedNumberCases<PaymentBox>(
                             {PaymentBox::cashReceived, PaymentBox::splitPart, PaymentBox::downPayment}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, PaymentAmountEntryTest,
                         korvi::test::boxedWrittenAmountCases<PaymentBox>(
                             {PaymentBox::cashReceived, PaymentBox::splitPart, PaymentBox::downPayment}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });

TEST_F(PaymentScreenTest, ConfirmRecordsTheCashSaleEmptiesTheCartAndGreetsTheFirstSaleOfTheDay)
{
    openPayment();
    type(u"cash-received-field"_s, u"15000"_s);
    click(u"payment-confirm"_s);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"cash"_s);
    EXPECT_EQ(sale->sale.cashReceived, std::optional<qint64>(15000));
    // The cashier and session come from the fixture's signed-in administrator and open session.
    EXPECT_EQ(sale->sale.cashierId, admin.id);
    EXPECT_EQ(sale->sale.sessionId, std::optional<QString>(session.id));
    EXPECT_FALSE(cart().state().isNotEmpty()) << "the recorded cart is never offered again";
    EXPECT_EQ(snack(), u"🎉 Première vente du jour ! Bonne journée !"_s);
    EXPECT_EQ(router().depth(), 1) << "the checkout pages are replaced";
    // The greeting leaves the success screen's buttons in sight, at 1280 × 720 too.
    router().view()->window()->resize(1280, 680);
    router().view()->window()->show();
    QPushButton *newSale = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        newSale = named<QPushButton>(u"sale-success-new-sale"_s);
        return newSale && newSale->isVisible();
    }));
    ui::SnackBar *bar = ui::SnackBar::current(router().view());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(waitUntil([&] {
        // The button is mapped into the snack bar's parent, so both rectangles share coordinates.
        const QRect button(newSale->mapTo(bar->parentWidget(), QPoint(0, 0)), newSale->size());
        return !bar->geometry().intersects(button);
    })) << "the message does not cover \"Nouvelle vente\"";

    // Hiding the first message keeps the second sale's check from seeing the greeting still on
    // show.
    ui::SnackBar::current(router().view())->hide();
    router().go(u"/cashier"_s);
    openPayment();
    // The cash field is left empty on the second sale, which counts as the exact amount.
    click(u"payment-confirm"_s);
    // Waits for the second sale and its success page together, so the snack checked below belongs
    // to that sale.
    ASSERT_TRUE(waitUntil([&] { return salesCount() == 2 && router().location().startsWith(u"/sale-success/"_s); }));
    EXPECT_NE(snack(), u"🎉 Première vente du jour ! Bonne journée !"_s) << "only the first sale";
}

TEST_F(PaymentScreenTest, CashBelowTheAmountDueIsRefusedWithWhatIsMissing)
{
    PaymentScreen *screen = openPayment();
    ASSERT_NE(screen, nullptr);
    router().view()->window()->show();
    // The window must be active before the field can take focus, which the next check waits for.
    QApplication::setActiveWindow(router().view()->window());
    auto *field = named<QLineEdit>(u"cash-received-field"_s);
    EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); })) << "the cash handed over is typed first";

    type(u"cash-received-field"_s, u"10000"_s);
    click(u"payment-confirm"_s);
    // 10 000 received against 12 500 due: the refusal names the 2 500 Ar missing and points to the
    // split and pay-later buttons.
    EXPECT_EQ(
        snack(),
        u"Il manque 2 500 Ar. Encaissez le montant dû, ou utilisez « Diviser le paiement » ou « Payer plus tard »."_s);
    QTest::qWait(100);
    EXPECT_EQ(salesCount(), 0) << "money that never came in is not recorded as paid";
    EXPECT_EQ(router().location(), u"/checkout"_s);

    // An empty field still means the exact amount.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_TRUE(field->text().isEmpty());
    click(u"payment-confirm"_s);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"cash"_s);
    EXPECT_EQ(sale->sale.total, 12500);
}

TEST_F(PaymentScreenTest, CashTypedBeforeChoosingCardIsNotPassedOn)
{
    openPayment();
    type(u"cash-received-field"_s, u"20000"_s);
    click(u"method-carte"_s);
    click(u"payment-confirm"_s);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"carte"_s);
    EXPECT_EQ(sale->sale.cashReceived, std::nullopt) << "a card sale has no change to give back";
}

TEST_F(PaymentScreenTest, ADoubleClickOnConfirmRecordsOneSale)
{
    HeldAnswer gate;
    // The gate counts how often the screen asks whether a sale may start, and holds each answer
    // until released. That keeps the first recording in progress while the second press arrives.
    hooks.canStartWebSale = [&gate] { return gate.take(); };
    PaymentScreen *screen = openPayment();
    click(u"payment-confirm"_s);
    EXPECT_TRUE(screen->isBusy());
    EXPECT_FALSE(named<QPushButton>(u"payment-confirm"_s)->isEnabled());
    // Called directly, since the disabled button would swallow a real click.
    screen->confirm(); // a second press reaching the screen anyway
    EXPECT_EQ(gate.asked(), 1);
    ui::test::grabForLooking(screen, u"payment-screen-busy"_s);
    gate.release();
    // The screen asks a second time after storing the sale, so the gate is released twice.
    ASSERT_TRUE(waitUntil([&] { return gate.asked() == 2; })) << "asked again after recording";
    gate.release();
    ASSERT_TRUE(recordedSale());
    EXPECT_EQ(salesCount(), 1);
}

TEST_F(PaymentScreenTest, ASecondScreenOverTheSameCartCannotRecordWhileTheFirstRecords)
{
    openPayment();
    // A second payment screen over the same cart, deleted when closed at the end of the test.
    auto *other = new PaymentScreen(container(), router(), u"cashier"_s, {});
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    // The database works on something else: the first recording waits in its queue.
    QSemaphore held;
    // The database job blocks on the semaphore, so the first screen's recording waits in the queue
    // behind it while CheckoutRecorder reports the cart as being recorded.
    const QFuture<void> busyWorker
        = container().appDatabaseProvider()->run([&held](data::SqlConnection &) { held.acquire(); });
    click(u"payment-confirm"_s);
    ASSERT_TRUE(waitUntil([&] { return CheckoutRecorder::isRecording(cart()); }));
    other->confirm();
    // The other screen refuses to start at all rather than becoming busy.
    EXPECT_FALSE(other->isBusy()) << "refused while the cart is being recorded";
    // Releasing the semaphore lets the queued recording run.
    held.release();
    ASSERT_TRUE(recordedSale());
    other->close();
    EXPECT_EQ(salesCount(), 1);
}

TEST_F(PaymentScreenTest, AFailureAfterTheSaleIsStoredStillEndsOnTheSuccessScreenWithAnEmptyCart)
{
    // The hook throws when the day's sales are counted, which happens only after the sale is
    // stored, as the count of one shows.
    hooks.countForDay = [](data::SalesRepository &, const QDateTime &) -> QFuture<qint64> {
        throw std::runtime_error("database is locked");
    };
    openPayment(2);
    click(u"payment-confirm"_s);
    ASSERT_TRUE(recordedSale());
    EXPECT_EQ(salesCount(), 1);
    EXPECT_FALSE(cart().state().isNotEmpty());
    // The router keeps a single page even after the failure, so the stored cart cannot be paid
    // again.
    EXPECT_EQ(router().depth(), 1) << "no way back to the recorded cart";
}

TEST_F(PaymentScreenTest, AFailedRecordingWritesNothingAndLeavesTheScreenUsable)
{
    PaymentScreen *screen = openPayment();
    // Makes recording fail, so confirm ends on the database error with the cart intact; turning it
    // off again lets the same screen record.
    breakSales(true);
    click(u"payment-confirm"_s);
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    EXPECT_EQ(snack(), l10n::AppLocalizations::of().errorDatabaseFailure());
    EXPECT_EQ(salesCount(), 0);
    EXPECT_TRUE(cart().state().isNotEmpty());
    EXPECT_TRUE(named<QPushButton>(u"payment-confirm"_s)->isEnabled());
    ui::test::grabForLooking(screen, u"payment-screen-failed"_s);

    breakSales(false);
    click(u"payment-confirm"_s);
    ASSERT_TRUE(recordedSale());
    EXPECT_EQ(salesCount(), 1);
}

TEST_F(PaymentScreenTest, AChequeNeedsItsReferenceAndRecordsItTrimmed)
{
    openPayment();
    click(u"method-cheque"_s);
    click(u"payment-confirm"_s);
    auto *dialog = shown<ui::TextInputDialog>();
    ASSERT_NE(dialog, nullptr);
    ui::test::grabForLooking(dialog, u"payment-cheque-dialog"_s);
    // The cheque dialog keeps confirm disabled until the reference has a non-blank character.
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    QTest::keyClicks(dialog->lineEdit(), u"   "_s);
    EXPECT_FALSE(dialog->confirmButton()->isEnabled()) << "a blank reference";
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // Cancelling the dialog records nothing.
    QTest::qWait(50);
    EXPECT_EQ(salesCount(), 0);

    click(u"payment-confirm"_s);
    dialog = shown<ui::TextInputDialog>();
    ASSERT_NE(dialog, nullptr);
    // The spaces around the typed reference are trimmed from what is stored.
    QTest::keyClicks(dialog->lineEdit(), u"  CH-0042 "_s);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"cheque"_s);
    EXPECT_EQ(sale->sale.paymentReference, std::optional<QString>(u"CH-0042"_s));
}

TEST_F(PaymentScreenTest, MobileMoneyGoesOnToItsScreenAndBackRecordsNothing)
{
    openPayment();
    click(u"method-mvola"_s);
    click(u"payment-confirm"_s);
    // Mobile money opens its own screen, with a query naming the cashier cart as the source.
    EXPECT_EQ(router().location(), u"/checkout/mobile-money?source=cashier"_s);
    auto *bar = named<ui::AppTopBar>(u"mm-top-bar"_s);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(router().location(), u"/checkout"_s);
    // Going back keeps the chosen method on the cart.
    EXPECT_EQ(cart().state().paymentMethod(), u"mvola"_s);
    EXPECT_EQ(salesCount(), 0);
}

TEST_F(PaymentScreenTest, SplitOfTwoPartsRecordsASplitSaleAndOnePartAnOrdinarySale)
{
    cart().addProduct(product);
    // A 2 500 Ar line discount on the 12 500 Ar product leaves 10 000 Ar to pay.
    cart().setLineDiscount(product.id, 2500); // 10 000 Ar to pay
    router().push(u"/checkout"_s);
    click(u"payment-split"_s);
    auto *sheet = shown<SplitPaymentSheet>();
    ASSERT_NE(sheet, nullptr);
    type(u"split-cash"_s, u"4000"_s, sheet);
    type(u"split-carte"_s, u"8000"_s, sheet);
    // 4 000 + 8 000 pays 2 000 too much, shown as a negative remainder with validate disabled.
    EXPECT_EQ(textOf(u"split-status"_s), u"Reste à payer : \u22122 000 Ar"_s);
    EXPECT_FALSE(named<QPushButton>(u"split-validate"_s, sheet)->isEnabled());
    ui::test::grabForLooking(sheet, u"split-sheet-over"_s);
    named<QLineEdit>(u"split-carte"_s, sheet)->clear();
    // Clearing the card part and typing 6 000 makes 4 000 + 6 000 equal the 10 000 due.
    type(u"split-carte"_s, u"6000"_s, sheet);
    EXPECT_EQ(textOf(u"split-status"_s), u"Montant complet ✓"_s);
    ui::test::grabForLooking(sheet, u"split-sheet-balanced"_s);
    click(u"split-validate"_s, sheet);

    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"split"_s);
    // The parts are stored one row per method, cash before card in this case.
    const QList<data::SalePayment> payments = paymentsOf(sale->sale.id);
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(payments[0].method, u"cash"_s);
    EXPECT_EQ(payments[0].amount, 4000);
    EXPECT_EQ(payments[1].method, u"carte"_s);
    EXPECT_EQ(payments[1].amount, 6000);

    router().go(u"/cashier"_s);
    PaymentScreen *screen = openPayment();
    // A split of one part records an ordinary sale under that part's method; for Orange Money
    // there is no cash received.
    screen->recordSplit({core::PaymentPart(pm::orange.toString(), 12500)});
    const auto single = recordedSale();
    ASSERT_TRUE(single);
    EXPECT_EQ(single->sale.paymentMethod, u"orange"_s);
    EXPECT_EQ(single->sale.cashReceived, std::nullopt);
}

TEST_F(PaymentScreenTest, SplitSheetBalancesOnlyANonZeroTotal)
{
    // A sheet for 0 Ar is never balanced, whatever is typed.
    SplitPaymentSheet zero(0);
    EXPECT_FALSE(zero.isBalanced());
    SplitPaymentSheet whole(5000);
    QTest::keyClicks(whole.findChild<QLineEdit *>(u"split-airtel"_s), u"5000"_s);
    ASSERT_TRUE(whole.isBalanced());
    EXPECT_EQ(whole.parts(), QList<core::PaymentPart>{core::PaymentPart(u"airtel"_s, 5000)});
    // Both overlong parts keep the sheet unbalanced rather than wrapping round into an amount that
    // could happen to balance it.
    QTest::keyClicks(whole.findChild<QLineEdit *>(u"split-mvola"_s), u"99999999999999999"_s);
    QTest::keyClicks(whole.findChild<QLineEdit *>(u"split-cash"_s), u"9999999999999999999"_s);
    EXPECT_FALSE(whole.isBalanced()) << "overlong amounts never wrap round";
}

// A part that did not read once counted as the largest 64-bit number, so the sheet said
// "Reste à payer : -9 223 372 036 854 755 307 Ar". It counts as 0 while its field says
// why, and keeps the sheet from being validated even when the other parts balance.
TEST_F(PaymentScreenTest, SplitSheetCountsAPartThatDoesNotReadAsZeroAndShowsItsRefusal)
{
    SplitPaymentSheet sheet(12500);
    sheet.show();
    auto *cash = sheet.findChild<QLineEdit *>(u"split-cash"_s);
    // "10 500x" does not read, so it counts as 0: 12 500 − 10 000 from the card leaves 2 500.
    QTest::keyClicks(cash, u"10 500x"_s);
    QTest::keyClicks(sheet.findChild<QLineEdit *>(u"split-carte"_s), u"10 000"_s);
    EXPECT_EQ(sheet.remaining(), 2500);
    EXPECT_EQ(sheet.findChild<QLabel *>(u"split-status"_s)->text(), u"Reste à payer : 2 500 Ar"_s);
    auto *error = cash->parentWidget()->parentWidget()->findChild<QLabel *>(u"amount-field-error"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QString::fromUtf16(korvi::test::kInvalidAmount));

    // With the Mvola 2 500 the remainder is 0, yet the unread cash part still blocks validation.
    QTest::keyClicks(sheet.findChild<QLineEdit *>(u"split-mvola"_s), u"2 500"_s);
    EXPECT_EQ(sheet.remaining(), 0);
    EXPECT_FALSE(sheet.isBalanced()) << "a part that does not read is never validated";
    EXPECT_FALSE(sheet.findChild<QPushButton *>(u"split-validate"_s)->isEnabled());

    // Removing the "x" lets 10 500 read: 12 500 − 10 500 − 10 000 − 2 500 = −10 500.
    QTest::keyClick(cash, Qt::Key_Backspace);
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(sheet.remaining(), -10500);
}

// A cashier types the parts and presses Enter: the sheet validates once the parts add
// up, and Enter before that validates nothing.
TEST_F(PaymentScreenTest, EnterInASplitPartValidatesOnceThePartsAddUp)
{
    SplitPaymentSheet sheet(12500);
    sheet.show();
    int validated = 0;
    // Counts validated signals, so the test shows how many times Enter actually validated.
    QObject::connect(&sheet, &SplitPaymentSheet::validated, [&] { ++validated; });
    auto *cash = sheet.findChild<QLineEdit *>(u"split-cash"_s);
    QTest::keyClicks(cash, u"10 000"_s);
    // Return here and Enter below both reach the sheet's validation.
    QTest::keyClick(cash, Qt::Key_Return);
    EXPECT_EQ(validated, 0) << "2 500 Ar are still missing";
    auto *card = sheet.findChild<QLineEdit *>(u"split-carte"_s);
    QTest::keyClicks(card, u"2 500"_s);
    QTest::keyClick(card, Qt::Key_Enter);
    EXPECT_EQ(validated, 1);
}

TEST_F(PaymentScreenTest, EnterInTheDownPaymentValidatesThePayLaterSheetWhenItCan)
{
    data::Customer customer;
    customer.id = u"c1"_s;
    customer.name = u"Rabe"_s;
    // A 10 000 Ar pay-later sheet for a customer built in place, with no stored customer behind
    // it.
    PayLaterSheet sheet(10000, customer, {.activeCustomers = container().activeCustomersProvider()});
    sheet.show();
    QList<PayLaterResult> validated;
    QObject::connect(&sheet, &PayLaterSheet::validated,
                     [&](const PayLaterResult &result) { validated.append(result); });
    auto *field = sheet.findChild<QLineEdit *>(u"pay-later-down-payment"_s);
    // A down payment of 10 000 on 10 000 due leaves no debt, so Enter validates nothing; 2 000
    // then validates once.
    QTest::keyClicks(field, u"10 000"_s);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(validated.isEmpty()) << "a down payment covering the amount is no debt";
    field->selectAll();
    QTest::keyClicks(field, u"2 000"_s);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(validated.size(), 1);
    ASSERT_TRUE(validated[0].downPayment.has_value());
    EXPECT_EQ(validated[0].downPayment->amount(), 2000);
}

TEST_F(PaymentScreenTest, PayLaterRecordsACreditSaleForTheChosenCustomerAtThatCustomersRate)
{
    auto customers = container().customersRepositoryProvider();
    const data::Customer regular = await(customers->createCustomer(u"Rabe"_s));
    const data::Customer other = await(customers->createCustomer(u"Soa"_s, u"0341112233"_s));
    cart().addProduct(product);
    // The cart's customer carries a 500 rate; choosing a customer with no purchases changes the
    // price, and validation waits for it.
    cart().setCustomer(regular.id, 500, regular.name);
    router().push(u"/checkout"_s);
    click(u"payment-pay-later"_s);
    auto *sheet = shown<PayLaterSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->picker()->customer()->id, regular.id);
    click(u"customer-clear"_s, sheet);
    EXPECT_FALSE(named<QPushButton>(u"pay-later-validate"_s, sheet)->isEnabled()) << "no customer";
    type(u"customer-search"_s, u"so"_s, sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->picker()->listed().size() == 1; }));
    click(u"customer-match-"_s + other.id, sheet);
    // Once the sale is priced for Soa (what she spent gives her rate).
    ASSERT_TRUE(waitUntil([&] { return named<QPushButton>(u"pay-later-validate"_s, sheet)->isEnabled(); }));
    type(u"pay-later-down-payment"_s, u"2000"_s, sheet);
    // Cash is the down payment's default method until another is clicked.
    EXPECT_TRUE(named<QPushButton>(u"pay-later-method-cash"_s, sheet)->isChecked());
    click(u"pay-later-method-mvola"_s, sheet);
    sheet->setDueDate(QDate(2026, 3, 5));
    // The due date is shown day, month and year with leading zeros.
    EXPECT_EQ(named<QPushButton>(u"pay-later-due-date"_s, sheet)->text(), u"Échéance le 05/03/2026"_s);
    ui::test::grabForLooking(sheet, u"pay-later-sheet"_s);
    click(u"pay-later-validate"_s, sheet);

    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"credit"_s);
    EXPECT_EQ(sale->sale.customerId, std::optional<QString>(other.id));
    EXPECT_EQ(sale->sale.customerName, std::optional<QString>(u"Soa"_s));
    // The picked customer has no purchases, so the full 12 500 is recorded and no loyalty rate is
    // stored.
    EXPECT_EQ(sale->sale.loyaltyPercentBp, std::nullopt) << "Soa has bought nothing: no loyalty rate";
    EXPECT_EQ(sale->sale.total, 12500);
    const QList<data::SalePayment> payments = paymentsOf(sale->sale.id);
    ASSERT_EQ(payments.size(), 1);
    // The down payment is stored as the only payment, under the method chosen in the sheet.
    EXPECT_EQ(payments[0].method, u"mvola"_s);
    EXPECT_EQ(payments[0].amount, 2000);
}

TEST_F(PaymentScreenTest, AFailedPayLaterPutsTheMethodBackSoConfirmCannotRecordCredit)
{
    const data::Customer customer = await(container().customersRepositoryProvider()->createCustomer(u"Rabe"_s));
    cart().addProduct(product);
    cart().setCustomer(customer.id, 0, customer.name);
    // The comma operator pushes checkout first, then reads the screen it opened.
    PaymentScreen *screen = qobject_cast<PaymentScreen *>((router().push(u"/checkout"_s), router().currentScreen()));
    click(u"method-carte"_s);
    breakSales(true);
    click(u"payment-pay-later"_s);
    auto *sheet = shown<PayLaterSheet>();
    ASSERT_NE(sheet, nullptr);
    click(u"pay-later-validate"_s, sheet);
    ASSERT_TRUE(waitUntil([&] { return !sheet->isVisible() && !screen->isBusy(); }));
    // After the failed pay-later recording, the cart's method is back to card rather than left as
    // credit.
    EXPECT_EQ(cart().state().paymentMethod(), u"carte"_s);
    EXPECT_EQ(salesCount(), 0);

    breakSales(false);
    click(u"payment-confirm"_s);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"carte"_s) << "an ordinary sale, not a credit one";
}

TEST_F(PaymentScreenTest, PayLaterSheetRefusesADownPaymentCoveringTheAmount)
{
    data::Customer customer;
    customer.id = u"c1"_s;
    customer.name = u"Rabe"_s;
    PayLaterSheet sheet(10000, customer, {.activeCustomers = container().activeCustomersProvider()});
    auto *field = sheet.findChild<QLineEdit *>(u"pay-later-down-payment"_s);
    auto *notice = sheet.findChild<QLabel *>(u"pay-later-notice"_s);
    // An empty down payment is accepted and gives no down-payment part.
    EXPECT_TRUE(sheet.canValidate()) << "nothing paid now is fine";
    EXPECT_EQ(sheet.result().downPayment, std::nullopt);
    // A down payment equal to the 10 000 due is refused and shows the notice; 9 999 is accepted
    // again.
    QTest::keyClicks(field, u"10000"_s);
    EXPECT_FALSE(sheet.canValidate());
    EXPECT_FALSE(notice->isHidden());
    field->selectAll();
    QTest::keyClicks(field, u"9999"_s);
    EXPECT_TRUE(sheet.canValidate());
    EXPECT_TRUE(notice->isHidden());
    EXPECT_FALSE(sheet.findChild<QPushButton *>(u"pay-later-method-cash"_s)->isHidden());

    // With nothing due, there is no debt to record, so the sheet never validates and shows the
    // notice.
    PayLaterSheet nothingDue(0, customer, {.activeCustomers = container().activeCustomersProvider()});
    EXPECT_FALSE(nothingDue.canValidate());
    EXPECT_FALSE(nothingDue.findChild<QLabel *>(u"pay-later-notice"_s)->isHidden());
}

// The due-date calendar once opened in a sheet scrolled past its month and weekdays:
// the cashier had to scroll to see which month it was.
TEST_F(PaymentScreenTest, TheDueDatePickerOpensOnItsMonthWholeAt1280x720)
{
    const data::Customer customer = await(container().customersRepositoryProvider()->createCustomer(u"Rabe"_s));
    cart().addProduct(product);
    cart().setCustomer(customer.id, 0, customer.name);
    router().view()->window()->resize(1280, 720);
    router().push(u"/checkout"_s);
    click(u"payment-pay-later"_s);
    auto *sheet = shown<PayLaterSheet>();
    ASSERT_NE(sheet, nullptr);
    click(u"pay-later-due-date"_s, sheet);
    QCalendarWidget *calendar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The calendar opens in another top-level window, so every visible top-level apart from
        // the sheet's own is searched.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *found = top->isVisible() && top != sheet->window() ? top->findChild<QCalendarWidget *>() : nullptr;
            if (found && found->isVisible())
                calendar = found;
        }
        return calendar != nullptr;
    }));
    QCoreApplication::processEvents();
    ui::test::grabForLooking(router().view(), u"pay-later-due-date-picker"_s);
    // The picker opens on the date a week after the clock's current date, showing that date's
    // month.
    const QDate inAWeek = container().clockProvider()().date().addDays(7);
    EXPECT_EQ(calendar->selectedDate(), inAWeek);
    EXPECT_EQ(calendar->monthShown(), inAWeek.month());
    // The month and year, the weekdays and every week of the month stand in sight: no
    // parent up to the surface cuts any of them.
    for (const char *part : {"qt_calendar_navigationbar", "qt_calendar_calendarview"}) {
        auto *shownPart = calendar->findChild<QWidget *>(QString::fromLatin1(part));
        ASSERT_NE(shownPart, nullptr) << part;
        QRect inSight = shownPart->rect();
        // Walks up from the part to its window, clipping its rectangle by each parent's bounds in
        // turn; an unchanged size means no ancestor cuts it.
        for (QWidget *at = shownPart; !at->isWindow(); at = at->parentWidget())
            inSight = inSight.translated(at->pos()) & at->parentWidget()->rect();
        EXPECT_EQ(inSight.size(), shownPart->size()) << part;
    }
    auto *view = calendar->findChild<QTableView *>(u"qt_calendar_calendarview"_s);
    ASSERT_NE(view, nullptr);
    const int lastRow = view->model()->rowCount() - 1;
    // The last week's row ends within the viewport, and the first row starts at its top.
    EXPECT_LE(view->rowViewportPosition(lastRow) + view->rowHeight(lastRow), view->viewport()->height())
        << "the last week is whole";
    EXPECT_EQ(view->rowViewportPosition(0), 0) << "the weekdays' row heads the month";
    const QRect onScreen(calendar->mapToGlobal(QPoint(0, 0)), calendar->size());
    const QRect window(router().view()->window()->mapToGlobal(QPoint(0, 0)), router().view()->window()->size());
    EXPECT_TRUE(window.contains(onScreen));

    // A day picked and confirmed becomes the due date.
    calendar->setSelectedDate(inAWeek.addDays(3));
    QTest::mouseClick(named<QAbstractButton>(u"date-picker-confirm"_s, calendar->window()), Qt::LeftButton);
    const QDate due = inAWeek.addDays(3);
    EXPECT_TRUE(waitUntil([&] {
        return named<QPushButton>(u"pay-later-due-date"_s, sheet)->text()
            == u"Échéance le %1/%2/%3"_s.arg(due.day(), 2, 10, QChar(u'0'))
                   .arg(due.month(), 2, 10, QChar(u'0'))
                   .arg(due.year());
    }));
}

// A cart at one customer's loyalty rate, put on credit for another customer.
struct CustomerSwap
{
    // Used as the test-name suffix and, through PrintTo, as the printed value of the case.
    const char *name;
    qint64 cartRate;      // the rate of the cart's customer, Rabe
    bool pickedIsRegular; // Soa has spent enough for the 5 % tier
    qint64 pickedTotal;   // what the sale comes to for Soa
    qint64 downPayment;   // an accepted down payment
};

// Lets GoogleTest print a failing case by its name rather than by its bytes.
void PrintTo(const CustomerSwap &swap, std::ostream *out)
{
    *out << swap.name;
}

class PayLaterCustomerRateTest
    : public PaymentScreenTest
    , public ::testing::WithParamInterface<CustomerSwap>
{
};

// The sheet once showed the cart's total whoever was picked, while the sale was recorded
// at the picked customer's own rate: the debt told was not the debt stored, and a down
// payment the sheet accepted could be refused at the recording.
TEST_P(PayLaterCustomerRateTest, TheTotalItsCheckAndTheRecordedSaleTakeThePickedCustomersRate)
{
    const CustomerSwap &c = GetParam();
    await(container().settingsRepositoryProvider()->initShop(u"Boutique"_s));
    // One tier at 500 basis points, 5 %, from 10 000 Ar spent. It is written straight into the
    // settings row, and the live tier source is waited for before anything is priced.
    const QList<core::LoyaltyTier> tiers{{.name = u"Or"_s, .threshold = 10000, .percentBp = 500}};
    await(container().appDatabaseProvider()->run([&tiers](data::SqlConnection &sql) {
        sql.execute(u"UPDATE settings SET loyalty_tiers = ?"_s, {core::encodeLoyaltyTiers(tiers)});
    }));
    auto loyalty = container().loyaltyTiersProvider();
    ASSERT_TRUE(waitUntil([&] { return loyalty->value().hasValue() && loyalty->value().value() == tiers; }));
    auto customers = container().customersRepositoryProvider();
    const data::Customer regular = await(customers->createCustomer(u"Rabe"_s));
    const data::Customer picked = await(customers->createCustomer(u"Soa"_s, u"0341112233"_s));
    // An earlier sale of one product, 12 500 Ar, recorded for the picked customer puts them over
    // the 10 000 threshold.
    if (c.pickedIsRegular) {
        cart().addProduct(product);
        data::CreateSaleOptions earlier;
        earlier.customerId = picked.id;
        earlier.customerName = picked.name;
        await(container().salesRepositoryProvider()->createSale(cart().state(), admin.id, session.id, earlier));
        cart().clear();
    }
    cart().addProduct(product);
    cart().setCustomer(regular.id, c.cartRate, regular.name);
    // With the cart's rate of 500 the cart comes to 11 875, 12 500 less 5 %; with no rate it comes
    // to 12 500.
    const qint64 cartTotal = cart().state().total();
    router().view()->window()->resize(1280, 720);
    router().push(u"/checkout"_s);
    click(u"payment-pay-later"_s);
    auto *sheet = shown<PayLaterSheet>();
    ASSERT_NE(sheet, nullptr);
    QLabel *total = nullptr;
    // The total label is found by its "TOTAL : " prefix among the sheet's labels.
    for (QLabel *label : sheet->findChildren<QLabel *>()) {
        if (label->text().startsWith(u"TOTAL : "_s))
            total = label;
    }
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), u"TOTAL : "_s + core::Ariary::format(cartTotal));

    click(u"customer-clear"_s, sheet);
    type(u"customer-search"_s, u"so"_s, sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->picker()->listed().size() == 1; }));
    click(u"customer-match-"_s + picked.id, sheet);
    // Picking the other customer reprices the sheet, and the wait lasts until the label shows
    // their total.
    ASSERT_TRUE(waitUntil([&] { return total->text() == u"TOTAL : "_s + core::Ariary::format(c.pickedTotal); }))
        << total->text().toStdString();
    auto *validate = named<QPushButton>(u"pay-later-validate"_s, sheet);
    auto *field = named<QLineEdit>(u"pay-later-down-payment"_s, sheet);
    // The down payment is checked against the total shown, not the cart's.
    for (qint64 paid : {c.pickedTotal, cartTotal - 1, c.pickedTotal - 1}) {
        field->selectAll();
        QTest::keyClicks(field, QString::number(paid));
        EXPECT_EQ(validate->isEnabled(), paid < c.pickedTotal) << paid;
    }
    field->selectAll();
    QTest::keyClicks(field, QString::number(c.downPayment));
    ui::test::grabForLooking(router().view(), QString::fromLatin1("pay-later-total-") + QString::fromLatin1(c.name));
    ASSERT_TRUE(validate->isEnabled());
    click(u"pay-later-validate"_s, sheet);

    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.customerId, std::optional<QString>(picked.id));
    EXPECT_EQ(sale->sale.total, c.pickedTotal);
    EXPECT_EQ(paymentsOf(sale->sale.id).value(0).amount, c.downPayment);
    // The debt stored is the picked total less the down payment, for example 12 500 − 12 000 =
    // 500.
    EXPECT_EQ(await(customers->debtOf(picked.id)), c.pickedTotal - c.downPayment);
    EXPECT_EQ(cart().state().isNotEmpty(), false);
}

// Each case names the cart's rate, whether the picked customer reached the tier, that customer's
// total and an accepted down payment.
INSTANTIATE_TEST_SUITE_P(Customers, PayLaterCustomerRateTest,
                         ::testing::Values(
                             // 5 % off 12 500 for Rabe; Soa has bought nothing: the full 12 500.
                             CustomerSwap{"from_a_rate_to_none", 500, false, 12500, 12000},
                             // No rate for Rabe; Soa has reached the 5 % tier: 11 875.
                             CustomerSwap{"from_none_to_a_rate", 0, true, 11875, 11000}),
                         [](const auto &param) { return std::string(param.param.name); });

using ServiceOnCreditTest = PaymentScreenTest;

// The pay-later sheet once priced a service cart at the tier rate of the customer picked
// in it, while a service sale gets no loyalty discount: the debt stored was 9 500 Ar for
// a service of 10 000 Ar.
TEST_F(ServiceOnCreditTest, AServiceSoldOnCreditTakesNoLoyaltyRateForTheCustomerPicked)
{
    await(container().settingsRepositoryProvider()->initShop(u"Boutique"_s));
    const QList<core::LoyaltyTier> tiers{{.name = u"Or"_s, .threshold = 10000, .percentBp = 500}};
    await(container().appDatabaseProvider()->run([&tiers](data::SqlConnection &sql) {
        sql.execute(u"UPDATE settings SET loyalty_tiers = ?"_s, {core::encodeLoyaltyTiers(tiers)});
    }));
    auto loyalty = container().loyaltyTiersProvider();
    ASSERT_TRUE(waitUntil([&] { return loyalty->value().hasValue() && loyalty->value().value() == tiers; }));
    auto customers = container().customersRepositoryProvider();
    const data::Customer regular = await(customers->createCustomer(u"Soa"_s, u"0341112233"_s));
    // Soa has spent 12 500 Ar: the "Or" tier, 5 %.
    cart().addProduct(product);
    data::CreateSaleOptions earlier;
    earlier.customerId = regular.id;
    earlier.customerName = regular.name;
    await(container().salesRepositoryProvider()->createSale(cart().state(), admin.id, session.id, earlier));
    cart().clear();
    // The earlier 12 500 Ar sale gives this customer the 500 basis-point rate, which a product
    // cart would apply.
    ASSERT_EQ(await(loyaltyRateOf(regular.id, *customers, loyalty.get())), 500);

    // The service cart has its own controller, and checkout reads it through the service source in
    // the route.
    common::CartController &services = common::serviceCartControllerProvider(container());
    services.addServiceLine(u"svc-1"_s, u"Réparation"_s, 10000);
    router().view()->window()->resize(1280, 720);
    router().push(u"/checkout?source=service"_s);
    click(u"payment-pay-later"_s);
    auto *sheet = shown<PayLaterSheet>();
    ASSERT_NE(sheet, nullptr);
    type(u"customer-search"_s, u"so"_s, sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->picker()->listed().size() == 1; }));
    click(u"customer-match-"_s + regular.id, sheet);
    auto *validate = named<QPushButton>(u"pay-later-validate"_s, sheet);
    auto *field = named<QLineEdit>(u"pay-later-down-payment"_s, sheet);
    ASSERT_NE(validate, nullptr);
    ASSERT_NE(field, nullptr);
    // Validating waits for the price of the customer picked, which the database gives.
    QTest::keyClicks(field, u"2000"_s);
    ASSERT_TRUE(waitUntil([&] { return validate->isEnabled(); }));
    QLabel *total = nullptr;
    for (QLabel *label : sheet->findChildren<QLabel *>()) {
        if (label->text().startsWith(u"TOTAL : "_s))
            total = label;
    }
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), u"TOTAL : "_s + core::Ariary::format(10000));
    // 9 500, the price a 5 % rate would give, is accepted like 9 999; only 10 000 is refused, so
    // the total stays at the full service price.
    for (qint64 paid : {qint64(9500), qint64(9999), qint64(10000)}) {
        field->selectAll();
        QTest::keyClicks(field, QString::number(paid));
        EXPECT_EQ(validate->isEnabled(), paid < 10000) << paid;
    }
    field->selectAll();
    QTest::keyClicks(field, u"2000"_s);
    ASSERT_TRUE(validate->isEnabled());
    click(u"pay-later-validate"_s, sheet);

    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.kind, u"service"_s);
    EXPECT_EQ(sale->sale.customerId, std::optional<QString>(regular.id));
    EXPECT_EQ(sale->sale.total, 10000);
    EXPECT_EQ(sale->sale.loyaltyPercentBp, std::nullopt);
    // The debt is the full 10 000 less the 2 000 paid.
    EXPECT_EQ(await(customers->debtOf(regular.id)), 8000);
}

TEST_F(PaymentScreenTest, ACartLeftAsCreditOffersNoConfirm)
{
    cart().addProduct(product);
    cart().setPaymentMethod(pm::credit.toString());
    router().push(u"/checkout"_s);
    // A cart left on credit has no method that confirm could record, so confirm is disabled and no
    // method shows a mark.
    EXPECT_FALSE(named<QPushButton>(u"payment-confirm"_s)->isEnabled());
    for (const QString &key : {u"cash"_s, u"carte"_s, u"mvola"_s, u"orange"_s, u"airtel"_s, u"cheque"_s})
        EXPECT_EQ(named<QLabel>(u"method-mark"_s, named<QWidget>(u"method-"_s + key))->text(), QString())
            << key.toStdString();
}

TEST_F(PaymentScreenTest, TheServiceSourceRecordsTheServiceCart)
{
    common::CartController &services = common::serviceCartControllerProvider(container());
    services.addServiceLine(u"svc-1"_s, u"Coupe"_s, 8000);
    router().push(u"/checkout?source=service"_s);
    EXPECT_EQ(named<ui::AmountText>(u"payment-amount"_s)->amount(), 8000);
    click(u"payment-confirm"_s);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.kind, u"service"_s);
    // Recording empties the service cart but keeps its kind as service for the next sale.
    EXPECT_FALSE(services.state().isNotEmpty());
    EXPECT_EQ(services.state().kind(), core::CartKind::service);
}

} // namespace
} // namespace korvi::cashier::test
