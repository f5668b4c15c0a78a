/*
 * Tests the small-quantity sheet, which offers chips for doses and amounts at a unit price and a
 * free entry that reads a typed quantity or amount. Quantities are counted in thousandths, so 500
 * means 0,5. A sheet built directly is enough to check its chips. The fixture instead opens the
 * sheet in a window through showSmallQuantitySheet and keeps the future it returns, which settles
 * when a chip, the add button, Enter or Escape closes the sheet. Free entry needs open, then
 * openFreeEntry, before type, because the field, add button and result label are looked up only
 * after the free-entry button is clicked.
 */
#include "features/cashier/till/quantity_chip.h"
#include "features/cashier/till/small_quantity_sheet.h"

#include "../cashier_test_support.h"
#include "ui/bottom_sheet.h"
#include "support/typed_numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::cashier {
namespace {

using namespace Qt::StringLiterals;

// The chips of a sheet, in order: "key: main / detail".
QStringList chipsOf(SmallQuantitySheet &sheet)
{
    QStringList chips;
    // The list keeps the order findChildren gives, so the expected lists below also check the
    // order of the chips.
    for (QuantityChip *chip : sheet.findChildren<QuantityChip *>())
        chips.append(chip->objectName() + u": "_s + chip->mainText() + u" / "_s + chip->detailText());
    return chips;
}

// Each amount chip shows the amount divided by the unit price, rounded to a thousandth. At 1 500
// 000 Ar, 2 000 Ar buys 0,00133 and shows 0,001, while 500 Ar buys 0,00033, which rounds to
// nothing, so that chip is absent.
TEST(SmallQuantityChipsTest, DosesAndAmountsAtTheUnitPrice)
{
    struct Case {
        qint64 unitPrice;
        QStringList chips;
    };
    const Case cases[] = {
        {3000,
         {u"dose-250: 0,25 / 750 Ar"_s, u"dose-500: 0,5 / 1 500 Ar"_s, u"dose-750: 0,75 / 2 250 Ar"_s,
          u"dose-1000: 1 / 3 000 Ar"_s, u"dose-2000: 2 / 6 000 Ar"_s, u"amount-500: 500 Ar / 0,167"_s,
          u"amount-1000: 1 000 Ar / 0,333"_s, u"amount-2000: 2 000 Ar / 0,667"_s, u"amount-5000: 5 000 Ar / 1,667"_s}},
        // 500 Ar does not buy a thousandth: its chip is left out.
        {1500000,
         {u"dose-250: 0,25 / 375 000 Ar"_s, u"dose-500: 0,5 / 750 000 Ar"_s, u"dose-750: 0,75 / 1 125 000 Ar"_s,
          u"dose-1000: 1 / 1 500 000 Ar"_s, u"dose-2000: 2 / 3 000 000 Ar"_s, u"amount-1000: 1 000 Ar / 0,001"_s,
          u"amount-2000: 2 000 Ar / 0,001"_s, u"amount-5000: 5 000 Ar / 0,003"_s}},
        // A free product: doses cost nothing and no amount buys anything.
        {0,
         {u"dose-250: 0,25 / 0 Ar"_s, u"dose-500: 0,5 / 0 Ar"_s, u"dose-750: 0,75 / 0 Ar"_s, u"dose-1000: 1 / 0 Ar"_s,
          u"dose-2000: 2 / 0 Ar"_s}},
    };
    for (const Case &c : cases) {
        // The sheet is never shown here: its chips exist as soon as it is constructed.
        SmallQuantitySheet sheet(u"Sucre"_s, c.unitPrice);
        EXPECT_EQ(chipsOf(sheet), c.chips) << "unit price " << c.unitPrice;
    }
}

class SmallQuantitySheetTest : public test::WindowTest
{
protected:
    // Returns null when no BottomSheet is shown or its content is not a SmallQuantitySheet, which
    // is why callers assert on the result before using it.
    SmallQuantitySheet *open(qint64 unitPrice)
    {
        chosen = showSmallQuantitySheet(&window, u"Sucre blanc"_s, unitPrice);
        auto *sheet = shown<ui::BottomSheet>();
        return sheet ? qobject_cast<SmallQuantitySheet *>(sheet->content()) : nullptr;
    }
    // Each lookup gives null if the click did not build that widget, so callers must only use
    // these fields after this call.
    void openFreeEntry(SmallQuantitySheet *sheet)
    {
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"small-qty-free-entry"_s), Qt::LeftButton);
        field = sheet->findChild<QLineEdit *>(u"small-qty-field"_s);
        add = sheet->findChild<QPushButton *>(u"small-qty-add"_s);
        result = sheet->findChild<QLabel *>(u"small-qty-result"_s);
    }
    // Clearing first makes each case start from an empty field. Sending real key clicks makes the
    // field react as it does to a cashier typing.
    void type(const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    QFuture<std::optional<qint64>> chosen;
    QLineEdit *field = nullptr;
    QPushButton *add = nullptr;
    QLabel *result = nullptr;
};

TEST_F(SmallQuantitySheetTest, AChipClosesTheSheetWithItsQuantity)
{
    // At 3000 Ar, amount-500 gives 500 / 3000 = 0,1667, which rounds to 167 thousandths. Each pass
    // opens a fresh sheet because the clicked chip closes the one before.
    for (const auto &[key, expected] : {std::pair{u"dose-250"_s, 250}, std::pair{u"amount-500"_s, 167}}) {
        SmallQuantitySheet *sheet = open(3000);
        ASSERT_NE(sheet, nullptr);
        if (key == u"dose-250"_s)
            ui::test::grabForLooking(&window, u"small-quantity-sheet"_s);
        QTest::mouseClick(sheet->findChild<QuantityChip *>(key), Qt::LeftButton);
        ASSERT_TRUE(settle(chosen)) << key.toStdString();
        EXPECT_EQ(chosen.result(), std::optional<qint64>(expected)) << key.toStdString();
        ASSERT_TRUE(gone<ui::BottomSheet>());
    }
}

TEST_F(SmallQuantitySheetTest, FreeEntryByQuantityReadsCommasAndPoints)
{
    SmallQuantitySheet *sheet = open(3000);
    ASSERT_NE(sheet, nullptr);
    // The field stays hidden until free entry is opened.
    EXPECT_FALSE(sheet->findChild<QLineEdit *>(u"small-qty-field"_s)->isVisible());
    openFreeEntry(sheet);
    ASSERT_TRUE(field->isVisible());
    EXPECT_FALSE(sheet->findChild<QPushButton *>(u"small-qty-free-entry"_s)->isVisible());
    EXPECT_TRUE(korvi::test::waitUntil([this] { return field->hasFocus(); }));
    EXPECT_EQ(field->placeholderText(), u"Ex. 0,5"_s);

    struct Case {
        QString typed;
        std::optional<qint64> quantity;
        QString shown;
    };
    // "0" gives no quantity and keeps add disabled. "1,25" at 3000 Ar costs 3 750 Ar. "2x" is
    // refused whole.
    const Case cases[] = {
        {u"0,5"_s, 500, u"0,5 pour 1 500 Ar"_s},
        {u".5"_s, 500, u"0,5 pour 1 500 Ar"_s},
        {u"1,25"_s, 1250, u"1,25 pour 3 750 Ar"_s},
        {u"0"_s, std::nullopt, QString()},
        {QString(), std::nullopt, QString()},
        {u"2x"_s, std::nullopt, QString()}, // no quantity, not 2 with a letter dropped
    };
    for (const Case &c : cases) {
        type(c.typed);
        EXPECT_EQ(sheet->typedQuantity(), c.quantity) << c.typed.toStdString();
        EXPECT_EQ(add->isEnabled(), c.quantity.has_value()) << c.typed.toStdString();
        // A hidden result label counts as empty text, so the cases without a quantity also check
        // that no result shows.
        EXPECT_EQ(result->isVisible() ? result->text() : QString(), c.shown) << c.typed.toStdString();
    }
    type(u"0,5"_s);
    ui::test::grabForLooking(&window, u"small-quantity-free-entry"_s);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(settle(chosen));
    EXPECT_EQ(chosen.result(), std::optional<qint64>(500));
}

TEST_F(SmallQuantitySheetTest, FreeEntryByAmountAndSwitchingModesEmptiesTheField)
{
    SmallQuantitySheet *sheet = open(3000);
    ASSERT_NE(sheet, nullptr);
    openFreeEntry(sheet);
    type(u"1,5"_s);
    // Changing mode drops the "1,5" already typed, so an amount is never read as a quantity.
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"small-qty-mode-amount"_s), Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), u"Ex. 1 000"_s);
    EXPECT_FALSE(add->isEnabled());

    type(u"1000"_s);
    // 1000 / 3000 rounds to 333 thousandths. The label then prices that rounded quantity, 0,333 ×
    // 3000 = 999 Ar, rather than the 1 000 Ar typed.
    EXPECT_EQ(sheet->typedQuantity(), std::optional<qint64>(333));
    EXPECT_EQ(result->text(), u"0,333 pour 999 Ar"_s);
    ui::test::grabForLooking(&window, u"small-quantity-by-amount"_s);
    // This amount is too large to read as money, so no quantity comes from it.
    type(u"99999999999999999999999"_s);
    EXPECT_FALSE(add->isEnabled()) << "an amount past any money is no quantity";
    ui::test::grabForLooking(&window, u"small-quantity-by-amount-none"_s);

    // The current mode again still empties the field.
    type(u"500"_s);
    // Clicking the mode already chosen still empties the field.
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"small-qty-mode-amount"_s), Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"small-qty-mode-quantity"_s), Qt::LeftButton);
    EXPECT_EQ(field->placeholderText(), u"Ex. 0,5"_s);

    // Escape dismisses the sheet, and the future settles with an empty optional.
    QTest::keyClick(sheet->window(), Qt::Key_Escape);
    ASSERT_TRUE(settle(chosen));
    EXPECT_FALSE(chosen.result().has_value()) << "dismissed: no quantity";
}

TEST_F(SmallQuantitySheetTest, NoAmountBuysAnythingAtAPriceOfZero)
{
    // With a unit price of zero, no typed amount yields a quantity in amount mode.
    SmallQuantitySheet *sheet = open(0);
    ASSERT_NE(sheet, nullptr);
    openFreeEntry(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"small-qty-mode-amount"_s), Qt::LeftButton);
    type(u"5000"_s);
    EXPECT_FALSE(sheet->typedQuantity().has_value());
    EXPECT_FALSE(add->isEnabled());
    // Enter is ignored while add is disabled, so the future stays unfinished.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(chosen.isFinished()) << "Enter adds nothing while there is no quantity";
}

// Each parameter combines whether the amount mode is chosen with a number case and the way it is
// entered.
class SmallQuantityEntryTest
    : public SmallQuantitySheetTest
    , public korvi::test::BoxedTypedNumberParams<bool>
{
};

// Both modes once filtered what was typed, so "1e30" bought for 130 Ar and "-5" for 5 Ar.
TEST_P(SmallQuantityEntryTest, ATextThatIsNoNumberShowsItsMessageAndAddsNothing)
{
    const auto &[amountMode, number, entry] = GetParam();
    SmallQuantitySheet *sheet = open(3000);
    ASSERT_NE(sheet, nullptr);
    openFreeEntry(sheet);
    if (amountMode)
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"small-qty-mode-amount"_s), Qt::LeftButton);
    // The text arrives by the case's entry method, so every way of entering text is checked
    // against the same rules.
    korvi::test::enterText(field, number.typed(), entry);
    EXPECT_EQ(field->text(), number.typed()) << "nothing typed is dropped";
    auto *error = sheet->findChild<QLabel *>(u"small-qty-error"_s);
    ASSERT_NE(error, nullptr);
    // A quantity may have decimals ("12.5" reads as in the stock forms); an amount is a
    // whole number as in every amount box.
    const bool decimal = !amountMode && QByteArray(number.text) == "12.5";
    const std::optional<QString> refusal = decimal ? std::nullopt
        : amountMode                               ? number.amountRefusal()
                                                   : number.quantityRefusal();
    EXPECT_EQ(error->isHidden(), !refusal.has_value());
    EXPECT_EQ(error->text(), refusal.value_or(QString()));
    if (refusal) {
        EXPECT_FALSE(add->isEnabled());
        // A single combination saves a picture, at a fixed window size so the images compare
        // across runs.
        if (QByteArray(number.text) == "1e30" && entry == korvi::test::Entry::typed) {
            window.resize(1280, 720);
            ui::test::grabForLooking(&window,
                                     amountMode ? u"small-quantity-amount-refused"_s : u"small-quantity-refused"_s);
        }
        // Enter with a refusal showing must add nothing, just as the disabled button does.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(chosen.isFinished()) << "nothing is added";
    } else {
        EXPECT_TRUE(add->isEnabled());
    }
}

// Prefixes each generated test name with its mode, so the cases for the two boxes get distinct
// names.
std::string boxPrefix(bool amountMode)
{
    return amountMode ? "amount_" : "quantity_";
}

// Both suites run every case once in quantity mode and once in amount mode.
INSTANTIATE_TEST_SUITE_P(Texts, SmallQuantityEntryTest, korvi::test::boxedTypedNumberCases<bool>({false, true}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, SmallQuantityEntryTest,
                         korvi::test::boxedWrittenAmountCases<bool>({false, true}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });

} // namespace
} // namespace korvi::cashier
