/*
 * Drives the sale fee editor and the checkout fee section through Qt widgets found by object name,
 * and checks what each typed entry saves or refuses. The editor reports a valid entry through its
 * saved signal and otherwise shows a message in its error label. Percent rates are kept in
 * hundredths, so 2,5 is saved as 250, while fixed amounts are whole Ar. The screen tests fill a
 * cart through the shared checkout fixture, open the checkout route, and follow each fee from the
 * editor into the cart state, the shown total and the recorded sale.
 */
#include "../checkout_test_support.h"

#include "features/cashier/payment/sale_fee_editor.h"
#include "features/cashier/payment/sale_fees_section.h"
#include "support/typed_numbers.h"
#include "ui/amount_text.h"

#include <QPushButton>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// One typed entry for the editor and the outcome it must give.
struct FeeCase
{
    // Becomes the test name through the naming lambda of the instantiation.
    const char *name;
    bool percent;
    QString typed;
    // Expected saved value, in hundredths of a percent for rates and in Ar for amounts; empty
    // means the entry must be refused.
    std::optional<qint64> value;
    // Read only for refused fixed amounts, where it picks the too-large message over the
    // whole-number one.
    bool tooLarge = false;
};

class SaleFeeEditorCases : public ::testing::TestWithParam<FeeCase>
{
protected:
    void SetUp() override { ui::test::ensureTheme(); }
};

TEST_P(SaleFeeEditorCases, SavesOnlyAValueWithinItsMode)
{
    const FeeCase &c = GetParam();
    SaleFeeEditor editor(std::nullopt, 10000, c.percent);
    std::optional<core::SaleFee> saved;
    QObject::connect(&editor, &SaleFeeEditor::saved, &editor, [&saved](const core::SaleFee &fee) { saved = fee; });
    // Typing goes through key events, so the line edit's own input handling runs before the editor
    // validates.
    QTest::keyClicks(editor.findChild<QLineEdit *>(u"fee-value"_s), c.typed);
    editor.save();
    auto *error = editor.findChild<QLabel *>(u"fee-value-error"_s);
    if (c.value) {
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->value(), *c.value);
        EXPECT_EQ(saved->isPercent(), c.percent);
        EXPECT_TRUE(error->isHidden());
    } else {
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error->isHidden());
        // Percent mode has one message for every refusal; fixed mode tells an amount past the
        // limit apart from a zero or fractional one.
        EXPECT_EQ(error->text(), c.percent    ? u"Entre un taux supérieur à 0 et inférieur ou égal à 100, avec au plus 2 décimales."_s
                                 : c.tooLarge ? u"Montant trop grand (1 000 000 000 000 Ar au plus)"_s
                                              : u"Entre un montant entier supérieur à zéro."_s);
    }
}

// 100 is the highest rate accepted and 1 000 000 000 000 the highest amount; 1000000000001, one
// more, is refused as too large, and a comma in a fixed amount is refused as not whole.
INSTANTIATE_TEST_SUITE_P(
    Values, SaleFeeEditorCases,
    ::testing::Values(FeeCase{"percentWithComma", true, u"2,5"_s, 250}, FeeCase{"threeDecimals", true, u"12,345"_s, {}},
                      FeeCase{"aboveHundred", true, u"101"_s, {}}, FeeCase{"hundred", true, u"100"_s, 10000},
                      FeeCase{"zeroPercent", true, u"0"_s, {}}, FeeCase{"amountWithSpace", false, u"15 000"_s, 15000},
                      FeeCase{"zeroAmount", false, u"0"_s, {}}, FeeCase{"thirteenDigits", false, u"1234567890123"_s, {}, true},
                      FeeCase{"theLimitOfEveryAmount", false, u"1 000 000 000 000"_s, 1000000000000},
                      FeeCase{"justPastTheLimit", false, u"1000000000001"_s, {}, true},
                      FeeCase{"decimalAmount", false, u"12,5"_s, {}}),
    [](const ::testing::TestParamInfo<FeeCase> &param) { return std::string(param.param.name); });

class FeeAmountEntryTest
    : public ::testing::Test
    , public korvi::test::TypedNumberParams
{
protected:
    void SetUp() override { ui::test::ensureTheme(); }
};

// A fixed fee reads its thousands spaces as every amount box does.
TEST_P(FeeAmountEntryTest, AFixedFeeWrittenWithItsThousandsSpacesIsSavedAsThatAmount)
{
    // Each parameter pairs a written number with a way of entering it, so the same amount is tried
    // through several input paths.
    const auto &[number, entry] = GetParam();
    SaleFeeEditor editor(std::nullopt, 10000, false);
    std::optional<core::SaleFee> saved;
    QObject::connect(&editor, &SaleFeeEditor::saved, &editor, [&saved](const core::SaleFee &fee) { saved = fee; });
    editor.show();
    korvi::test::enterText(editor.findChild<QLineEdit *>(u"fee-value"_s), number.typed(), entry);
    editor.save();
    // An entry in the table that is itself refused as an amount fails here with its own message
    // instead of as a missing save.
    ASSERT_FALSE(number.amountRefusal()) << "every written amount of the table is an amount";
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(), number.value);
    EXPECT_TRUE(editor.findChild<QLabel *>(u"fee-value-error"_s)->isHidden());
}

INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, FeeAmountEntryTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

TEST(SaleFeeEditor, StartsFromTheMethodOrTheEditedFeeAndNeedsAName)
{
    ui::test::ensureTheme();
    // With no fee to edit, the mode alone picks the default label: percent gives the card fee
    // name, fixed the transfer one.
    SaleFeeEditor card(std::nullopt, 10000, true);
    EXPECT_TRUE(card.isPercent());
    EXPECT_EQ(card.findChild<QLineEdit *>(u"fee-label"_s)->text(), u"Frais carte bancaire"_s);
    SaleFeeEditor cash(std::nullopt, 10000, false);
    EXPECT_FALSE(cash.isPercent());
    EXPECT_EQ(cash.findChild<QLineEdit *>(u"fee-label"_s)->text(), u"Frais de transfert"_s);

    // A percent fee of 1250 shows as 12,5 and previews 1 250 Ar, which is 12,5 % of the 10000
    // passed as the second argument.
    SaleFeeEditor edited(core::SaleFee(u"Livraison"_s, 1250, true), 10000, false);
    EXPECT_EQ(edited.findChild<QLineEdit *>(u"fee-value"_s)->text(), u"12,5"_s);
    EXPECT_EQ(edited.findChild<QLabel *>(u"fee-preview"_s)->text(), u"1 250 Ar"_s);
    // Switching mode empties the value yet keeps the label typed so far.
    QTest::mouseClick(edited.findChild<QPushButton *>(u"fee-mode-fixed"_s), Qt::LeftButton);
    EXPECT_FALSE(edited.isPercent());
    EXPECT_EQ(edited.findChild<QLineEdit *>(u"fee-value"_s)->text(), QString()) << "a new mode starts empty";
    EXPECT_EQ(edited.findChild<QLineEdit *>(u"fee-label"_s)->text(), u"Livraison"_s);

    bool saved = false;
    QObject::connect(&edited, &SaleFeeEditor::saved, &edited, [&saved] { saved = true; });
    QTest::keyClicks(edited.findChild<QLineEdit *>(u"fee-value"_s), u"3000"_s);
    // The preset at index 4 empties the label, so a valid value alone cannot be saved and the
    // label error appears instead.
    QTest::mouseClick(edited.findChild<QPushButton *>(u"fee-preset-4"_s), Qt::LeftButton); // "Autres frais"
    EXPECT_EQ(edited.findChild<QLineEdit *>(u"fee-label"_s)->text(), QString());
    edited.save();
    EXPECT_FALSE(saved);
    EXPECT_EQ(edited.findChild<QLabel *>(u"fee-label-error"_s)->text(), u"Donne un nom à ces frais."_s);
    EXPECT_FALSE(edited.findChild<QLabel *>(u"fee-label-error"_s)->isHidden());
}

using SaleFeesScreenTest = CheckoutTest;

TEST_F(SaleFeesScreenTest, APercentageFeeIsAddedEditedRemovedAndRecorded)
{
    cart().addProduct(product);
    // The product costs 12 500 Ar, as the last test shows, so a 2500 discount leaves the 10 000
    // base the percentage is applied to.
    cart().setLineDiscount(product.id, 2500); // a base of 10 000 Ar
    cart().setPaymentMethod(u"carte"_s);
    router().push(u"/checkout"_s);
    EXPECT_EQ(textOf(u"fee-base"_s), u"Base après remises : 10 000 Ar. Le pourcentage exclut les autres frais."_s);
    click(u"fee-add"_s);
    auto *editor = shown<SaleFeeEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isPercent());
    type(u"fee-value"_s, u"2,5"_s, editor);
    // 2,5 % of the 10 000 base previews as 250 Ar.
    EXPECT_EQ(named<QLabel>(u"fee-preview"_s, editor)->text(), u"250 Ar"_s);
    ui::test::grabForLooking(editor, u"sale-fee-editor"_s);
    click(u"fee-save"_s, editor);

    // The fee row shows up only after the section rebuilds, so the test waits for it before
    // reading labels.
    ASSERT_TRUE(waitUntil([&] { return named<QLabel>(u"fee-label-0"_s) != nullptr; }));
    EXPECT_EQ(textOf(u"fee-label-0"_s), u"Frais carte bancaire (2,5 %)"_s);
    EXPECT_EQ(textOf(u"fee-amount-0"_s), u"+ 250 Ar"_s);
    // Total is the base plus the new fee: 10 000 + 250.
    EXPECT_EQ(named<ui::AmountText>(u"payment-amount"_s)->amount(), 10250);
    ui::test::grabForLooking(router().view(), u"payment-screen-fees"_s);

    // A second fee, then the first one edited in place.
    click(u"fee-add"_s);
    editor = shown<SaleFeeEditor>();
    ASSERT_NE(editor, nullptr);
    click(u"fee-mode-fixed"_s, editor);
    named<QLineEdit>(u"fee-label"_s, editor)->setText(u"Transport"_s);
    type(u"fee-value"_s, u"1 000"_s, editor);
    click(u"fee-save"_s, editor);
    ASSERT_TRUE(waitUntil([&] { return cart().state().fees().size() == 2; }));
    // Both waits let the section rebuild from the changed cart before the next lookup by name,
    // since rows are found by their index.
    ASSERT_TRUE(waitUntil([&] { return named<QPushButton>(u"fee-row-0"_s) && named<QPushButton>(u"fee-row-0"_s)->isVisible(); }));
    click(u"fee-row-0"_s);
    editor = shown<SaleFeeEditor>();
    ASSERT_NE(editor, nullptr);
    auto *value = named<QLineEdit>(u"fee-value"_s, editor);
    EXPECT_EQ(value->text(), u"2,5"_s);
    // Replacing the whole text with 5 makes the rate 5 %, stored as 500, which on the 10 000 base
    // is also 500 Ar.
    value->selectAll();
    QTest::keyClicks(value, u"5"_s);
    click(u"fee-save"_s, editor);
    ASSERT_TRUE(waitUntil([&] { return cart().state().fees().first().value() == 500; }));
    EXPECT_EQ(cart().state().fees().size(), 2);
    // The fixed Transport fee stays at 1000 and is not part of the percentage base.
    EXPECT_EQ(cart().state().total(), 10000 + 500 + 1000);

    ASSERT_TRUE(waitUntil([&] { return named<QPushButton>(u"fee-delete-1"_s) && named<QPushButton>(u"fee-delete-1"_s)->isVisible(); }));
    // Index 1 is the Transport fee, so only the 5 % fee remains and the recorded total is 10 000 +
    // 500.
    click(u"fee-delete-1"_s);
    ASSERT_EQ(cart().state().fees().size(), 1);
    click(u"payment-confirm"_s);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.total, 10500);
}

// The preset chips once shrank in one row below their labels ("is carte banca").
TEST_F(SaleFeesScreenTest, EveryPresetChipShowsItsWholeLabelAt1280x720)
{
    cart().addProduct(product);
    // Resizing before opening the route lays the editor out at this window size.
    router().view()->window()->resize(1280, 720);
    router().push(u"/checkout"_s);
    click(u"fee-add"_s);
    auto *editor = shown<SaleFeeEditor>();
    ASSERT_NE(editor, nullptr);
    // Lets pending layout events run so the chip widths are final when read.
    QCoreApplication::processEvents();
    ui::test::grabForLooking(router().view(), u"sale-fee-editor-chips"_s);
    const QStringList labels = SaleFeeEditor::presets();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto *chip = named<QPushButton>(u"fee-preset-"_s + QString::number(i), editor);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), labels[i]);
        // As wide as its label with its padding asks, and whole inside the sheet.
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << labels[i].toStdString();
        EXPECT_GT(chip->width(), chip->fontMetrics().horizontalAdvance(labels[i])) << labels[i].toStdString();
        // The chip's rectangle in editor coordinates, so containment is tested against the
        // editor's own rect.
        const QRect box(chip->mapTo(editor, QPoint(0, 0)), chip->size());
        EXPECT_TRUE(editor->rect().contains(box)) << labels[i].toStdString();
    }
}

TEST_F(SaleFeesScreenTest, RemovingTheOnlyFeeBringsTheTotalBackToTheNetTotal)
{
    cart().addProduct(product);
    // A fixed 2000 fee over the 12 500 product gives the 14 500 total checked next; deleting it
    // returns the total to 12 500.
    cart().setFees({core::SaleFee(u"Livraison"_s, 2000, false)});
    router().push(u"/checkout"_s);
    EXPECT_EQ(named<ui::AmountText>(u"payment-amount"_s)->amount(), 14500);
    EXPECT_EQ(textOf(u"fee-label-0"_s), u"Livraison"_s);
    click(u"fee-delete-0"_s);
    EXPECT_TRUE(cart().state().fees().isEmpty());
    EXPECT_EQ(named<ui::AmountText>(u"payment-amount"_s)->amount(), 12500);
}

} // namespace
} // namespace korvi::cashier::test
