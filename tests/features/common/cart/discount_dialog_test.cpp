/*
 * Tests of how a line discount is bounded and asked for. discountLimitsFor derives a starting
 * value and a ceiling from a cart and one of its lines. DiscountDialog::ask shows an amount field
 * held to that ceiling; it resolves to the amount, or to nothing on cancel. showLineDiscountDialog
 * decides between giving nothing, asking for the amount of a lone line straight away, and listing
 * the lines first. The dialog tests run in the cashier window fixture, wait for the shown dialog,
 * and then settle the returned future.
 */
#include "features/common/cart/discount_dialog.h"
#include "features/common/cart/line_discount_dialog.h"

#include "../../cashier/cashier_test_support.h"
#include "support/typed_numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::common {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

// Throws for a missing product id, so a case that names a wrong line fails instead of reading a
// dangling reference.
const core::CartLine &lineOfCart(const core::Cart &cart, const QString &id)
{
    for (const core::CartLine &line : cart.lines()) {
        if (line.productId() == id)
            return line;
    }
    throw std::logic_error("no such line");
}

TEST(DiscountLimits, StartAtTheLineDiscountAndStopAtWhatTheCartAndLineTake)
{
    // Two lines of 3000 each; line a already carries a 2000 discount.
    const core::Cart two = core::Cart()
                               .addItem(u"a"_s, u"a"_s, 3000, 0, 1000, 9000)
                               .addItem(u"b"_s, u"b"_s, 3000, 0, 1000, 9000)
                               .setLineDiscount(u"a"_s, 2000);
    struct Case {
        const char *label;
        core::Cart cart;
        QString line;
        qint64 initial;
        qint64 maximum;
    };
    // The maximum is the smaller of two figures: the line's own value, and what the cart has left
    // after loyalty and the other lines' discounts. A line's own current discount counts as
    // available again, so line a gets 3000 rather than 1000.
    const Case cases[] = {
        {"a lone line", cashier::test::cartOf(u"a"_s, 1000, 5000), u"a"_s, 0, 5000},
        // The cart could take 4 000 more: the line's own 3 000 caps it.
        {"the other line of two", two, u"b"_s, 0, 3000},
        {"the discounted line", two, u"a"_s, 2000, 3000},
        // 10 % loyalty on 6 000: 5 400 is all that is left for discounts.
        {"under loyalty", cashier::test::cartOf(u"a"_s, 1000, 6000).withCustomer(u"c"_s, 1000, u"C"_s), u"a"_s, 0,
         5400},
        // Half off for loyalty and the other line wholly discounted: nothing is left.
        {"nothing left", two.withCustomer(u"c"_s, 5000, u"C"_s).setLineDiscount(u"a"_s, 3000), u"b"_s, 0, 0},
    };
    for (const Case &c : cases) {
        const DiscountLimits limits = discountLimitsFor(c.cart, lineOfCart(c.cart, c.line));
        EXPECT_EQ(limits.initial, c.initial) << c.label;
        EXPECT_EQ(limits.maximum, c.maximum) << c.label;
    }
}

// An empty subclass, so the dialog tests share the cashier window fixture under their own suite
// name.
class DiscountDialogTest : public cashier::test::WindowTest
{
};

// Typing 7000 against a 5000 maximum rewrites the field to 5000, with the cursor after its fourth
// digit. Return then saves that value.
TEST_F(DiscountDialogTest, TypingAboveTheMaximumTurnsIntoTheMaximum)
{
    const core::Cart cart = cashier::test::cartOf(u"a"_s, 1000, 5000);
    const auto amount = showDiscountDialogForLine(&window, cart, cart.lines().first());
    auto *dialog = shown<DiscountDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->maximumLabel()->text(), u"Maximum : 5 000 Ar"_s);
    EXPECT_EQ(dialog->field()->text(), u"0"_s);
    EXPECT_TRUE(waitUntil([dialog] { return dialog->field()->hasFocus(); }));
    dialog->field()->clear();
    QTest::keyClicks(dialog->field(), u"7000"_s);
    EXPECT_EQ(dialog->field()->text(), u"5000"_s);
    EXPECT_EQ(dialog->field()->cursorPosition(), 4);
    ui::test::grabForLooking(&window, u"discount-dialog"_s);
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(settle(amount));
    EXPECT_EQ(amount.result(), 5000);
}

// The entry test is run over typed-number cases. Each case pairs a text with a way of entering it.
class DiscountEntryTest
    : public DiscountDialogTest
    , public korvi::test::TypedNumberParams
{
};

// The field once dropped all but digits, so "-5" gave a discount of 5 Ar and "1e30" 130 Ar.
TEST_P(DiscountEntryTest, ATextThatIsNoWholeAmountShowsItsMessageAndCannotBeSaved)
{
    const auto &[number, entry] = GetParam();
    // The largest maximum a line can have, so that no typed prefix is clamped.
    const auto amount = DiscountDialog::ask(&window, 0, Q_INT64_C(1000000000000));
    auto *dialog = shown<DiscountDialog>();
    ASSERT_NE(dialog, nullptr);
    // enterText puts the case's text into the field in the case's entry mode.
    korvi::test::enterText(dialog->field(), number.typed(), entry);
    auto *error = dialog->findChild<QLabel *>(u"discount-error"_s);
    ASSERT_NE(error, nullptr);
    // A refused text is kept whole, shows its message and disables Save. Neither Return nor a
    // click on Save may finish the future; only Cancel settles it, to nothing.
    if (const std::optional<QString> refusal = number.amountRefusal()) {
        EXPECT_EQ(dialog->field()->text(), number.typed()) << "nothing typed is dropped";
        EXPECT_FALSE(error->isHidden());
        EXPECT_EQ(error->text(), *refusal);
        EXPECT_FALSE(dialog->saveButton()->isEnabled());
        // Only one case, "-5" when typed, also writes an image, at a fixed window size.
        if (QByteArray(number.text) == "-5" && entry == korvi::test::Entry::typed) {
            window.resize(1280, 720);
            ui::test::grabForLooking(&window, u"discount-dialog-refused"_s);
        }
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // The short wait gives a wrongly accepted entry time to finish the future before it is
        // checked.
        QTest::qWait(50);
        EXPECT_FALSE(amount.isFinished()) << "no discount is given";
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(settle(amount));
        EXPECT_EQ(amount.result(), std::nullopt);
    } else {
        EXPECT_TRUE(error->isHidden());
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        ASSERT_TRUE(settle(amount));
        EXPECT_EQ(amount.result(), number.value);
    }
}

// Two instantiations: plain number texts and written amounts, both named by typedNumberName.
INSTANTIATE_TEST_SUITE_P(Texts, DiscountEntryTest, korvi::test::typedNumberCases(), korvi::test::typedNumberName);
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, DiscountEntryTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

// The field starts at the given 1500. An emptied field saves as 0, which is distinct from the
// nothing that Cancel gives.
TEST_F(DiscountDialogTest, AnEmptyFieldSavesZeroAndCancelSavesNothing)
{
    const auto cleared = DiscountDialog::ask(&window, 1500, 4000);
    auto *dialog = shown<DiscountDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), u"1500"_s);
    dialog->field()->clear();
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"discount-save"_s), Qt::LeftButton);
    ASSERT_TRUE(settle(cleared));
    EXPECT_EQ(cleared.result(), 0);

    const auto cancelled = DiscountDialog::ask(&window, 1500, 4000);
    dialog = shown<DiscountDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(settle(cancelled));
    EXPECT_EQ(cancelled.result(), std::nullopt);
}

TEST_F(DiscountDialogTest, AnEmptyCartGivesNothingAndOneLineGoesStraightToTheAmount)
{
    // An empty cart finishes at once with nothing and opens no list.
    const auto none = showLineDiscountDialog(&window, core::Cart());
    ASSERT_TRUE(none.isFinished());
    EXPECT_EQ(none.result(), std::nullopt);
    EXPECT_EQ(visible<LineChoiceDialog>(), nullptr);

    // A one-line cart skips the list and opens the amount dialog directly; the result pairs that
    // line's product id with the amount.
    const auto one = showLineDiscountDialog(&window, cashier::test::cartOf(u"a"_s, 1000, 5000));
    auto *amount = shown<DiscountDialog>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(visible<LineChoiceDialog>(), nullptr);
    amount->field()->setText(u"800"_s);
    QTest::mouseClick(amount->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(settle(one));
    ASSERT_TRUE(one.result().has_value());
    EXPECT_EQ(one.result()->productId, u"a"_s);
    EXPECT_EQ(one.result()->amount, 800);
}

TEST_F(DiscountDialogTest, SeveralLinesAreChosenFromTheListFirst)
{
    const core::Cart cart = core::Cart()
                                .addItem(u"a"_s, u"Savon"_s, 3000, 0, 1000, 9000)
                                .addItem(u"b"_s, u"Huile"_s, 3000, 0, 1000, 9000)
                                .setLineDiscount(u"a"_s, 2000);
    const auto chosen = showLineDiscountDialog(&window, cart);
    auto *list = shown<LineChoiceDialog>();
    ASSERT_NE(list, nullptr);
    // Only the line already discounted shows an amount label; line b has none.
    QPushButton *discounted = list->findChild<QPushButton *>(u"discount-line-a"_s);
    ASSERT_NE(discounted, nullptr);
    EXPECT_EQ(discounted->findChild<QLabel *>(u"discount-line-amount"_s)->text(), u"\u2212 2 000 Ar"_s);
    EXPECT_EQ(list->findChild<QPushButton *>(u"discount-line-b"_s)->findChild<QLabel *>(u"discount-line-amount"_s),
              nullptr);
    ui::test::grabForLooking(&window, u"discount-line-choice"_s);
    QTest::mouseClick(list->findChild<QPushButton *>(u"discount-line-b"_s), Qt::LeftButton);
    auto *amount = shown<DiscountDialog>();
    ASSERT_NE(amount, nullptr);
    // The maximum for b is its own 3000, and Enter saves just as Return does.
    EXPECT_EQ(amount->maximumLabel()->text(), u"Maximum : 3 000 Ar"_s);
    amount->field()->setText(u"1000"_s);
    QTest::keyClick(amount->field(), Qt::Key_Enter);
    ASSERT_TRUE(settle(chosen));
    ASSERT_TRUE(chosen.result().has_value());
    EXPECT_EQ(chosen.result()->productId, u"b"_s);
    EXPECT_EQ(chosen.result()->amount, 1000);
}

TEST_F(DiscountDialogTest, DismissingTheListGivesNothing)
{
    const core::Cart cart = cashier::test::cartOf(u"a"_s, 1000, 100).addItem(u"b"_s, u"b"_s, 100, 0, 1000, 10);
    const auto chosen = showLineDiscountDialog(&window, cart);
    auto *list = shown<LineChoiceDialog>();
    ASSERT_NE(list, nullptr);
    // Escape on the list finishes the future with nothing, and the amount dialog never opens.
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(settle(chosen));
    EXPECT_EQ(chosen.result(), std::nullopt);
    EXPECT_TRUE(gone<DiscountDialog>());
}

} // namespace
} // namespace korvi::common
