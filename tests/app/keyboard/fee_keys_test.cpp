#include "keyboard_across_screens_support.h"

#include "core/sale/sale_fee.h"
#include "features/cashier/payment/sale_fee_editor.h"

#include <QLabel>
#include <QLineEdit>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

class FeeKeysTest : public KeyboardAcrossScreensTest
{
protected:
    // The payment page of the soap, then the fee sheet opened from "Ajouter des frais"
    // by Tab and Enter, with the keyboard in it.
    cashier::SaleFeeEditor *openFeeSheetByKeys()
    {
        if (router().location() != u"/checkout"_s) {
            scan(QString::fromLatin1(soapCode));
            EXPECT_TRUE(cartHolds(1, 1500));
            press(Qt::Key_F12);
            EXPECT_TRUE(reach(u"/checkout"_s));
        }
        EXPECT_TRUE(tabTo(u"fee-add"_s)) << focusedName().toStdString();
        press(Qt::Key_Return);
        auto *editor = openSheet<cashier::SaleFeeEditor>();
        EXPECT_NE(editor, nullptr) << "Enter on the button opens the fee sheet";
        EXPECT_TRUE(keyboardIn(editor)) << focusedName().toStdString();
        return editor;
    }

    // The amount typed in the fee's amount box, reached by Tab, then Enter there.
    void typeTheAmountThenEnter(cashier::SaleFeeEditor *editor, const QString &amount)
    {
        ASSERT_TRUE(tabTo(editor->findChild<QLineEdit *>(u"fee-value"_s))) << focusedName().toStdString();
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        type(amount);
        press(Qt::Key_Return);
    }

    static QLabel *refusalOf(cashier::SaleFeeEditor *editor)
    {
        return editor->findChild<QLabel *>(u"fee-value-error"_s);
    }
};

TEST_F(FeeKeysTest, EnterInTheFeeAmountSavesTheFee)
{
    cashier::SaleFeeEditor *editor = openFeeSheetByKeys();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeTheAmountThenEnter(editor, u"500"_s));
    ASSERT_TRUE(waitUntil([this] { return cart().state().fees().size() == 1; })) << "Enter saves the fee";
    EXPECT_EQ(cart().state().fees().first(), core::SaleFee(u"Frais de transfert"_s, 500, false));
    EXPECT_EQ(cart().state().total(), 2000);
    EXPECT_TRUE(sheetGone<cashier::SaleFeeEditor>());
    EXPECT_EQ(salesCount(), 0) << "the fee's Enter goes no further than the fee";
}

// An amount refused: Enter says why under the box, as "Enregistrer" does, and the sheet
// stays for the amount to be put right.
TEST_F(FeeKeysTest, EnterOnARefusedFeeAmountShowsItsRefusalAndSavesNothing)
{
    cashier::SaleFeeEditor *editor = openFeeSheetByKeys();
    ASSERT_NE(editor, nullptr);
    struct Refused
    {
        QString typed;
        QString refusal;
    };
    for (const Refused &refused :
         {Refused{u"0"_s, u"Entre un montant entier supérieur à zéro."_s},
          Refused{u"12,5"_s, u"Entre un montant entier supérieur à zéro."_s},
          Refused{u"1000000000001"_s, u"Montant trop grand (1 000 000 000 000 Ar au plus)"_s}}) {
        SCOPED_TRACE(refused.typed.toStdString());
        ASSERT_NO_FATAL_FAILURE(typeTheAmountThenEnter(editor, refused.typed));
        ASSERT_TRUE(waitUntil([&] { return refusalOf(editor)->isVisible(); })) << "Enter shows the refusal";
        EXPECT_EQ(refusalOf(editor)->text(), refused.refusal);
        EXPECT_TRUE(editor->isVisible()) << "the sheet stays";
        EXPECT_TRUE(cart().state().fees().isEmpty());
    }
    // Put right, Enter saves it.
    ASSERT_NO_FATAL_FAILURE(typeTheAmountThenEnter(editor, u"1 000"_s));
    ASSERT_TRUE(waitUntil([this] { return cart().state().fees().size() == 1; }));
    EXPECT_EQ(cart().state().fees().first().value(), 1000);
    EXPECT_TRUE(sheetGone<cashier::SaleFeeEditor>());
}

// Saved by Enter or by "Enregistrer", then removed: each time the keyboard stays on the
// payment, on "Confirmer", in sight and marked, so that the next Enter confirms the sale
// rather than going back to the till.
TEST_F(FeeKeysTest, TheKeyboardStaysOnThePaymentAfterAFee)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    QWidget *page = router().currentScreen();
    auto *confirm = page->findChild<QWidget *>(u"payment-confirm"_s);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(tabTo(u"fee-add"_s));
    const QImage unmarked = lookAround(confirm);
    const auto onConfirm = [&](const char *after) {
        EXPECT_TRUE(waitUntil([&] { return focused() == confirm; }))
            << "after " << after << " the keyboard is on " << focusedName().toStdString();
        QTest::qWait(100);
        EXPECT_EQ(focused(), confirm) << "and stays there after " << after;
        EXPECT_EQ(confirm->visibleRegion().boundingRect(), confirm->rect()) << "in sight";
        EXPECT_NE(lookAround(confirm), unmarked) << "and marked";
        EXPECT_EQ(router().currentScreen(), page);
    };

    cashier::SaleFeeEditor *editor = openFeeSheetByKeys();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeTheAmountThenEnter(editor, u"500"_s));
    ASSERT_TRUE(waitUntil([this] { return cart().state().fees().size() == 1; }));
    onConfirm("a fee saved by Enter");

    editor = openFeeSheetByKeys();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(tabTo(editor->findChild<QLineEdit *>(u"fee-value"_s)));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    type(u"300"_s);
    ASSERT_TRUE(tabTo(u"fee-save"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().fees().size() == 2; }));
    onConfirm("a fee saved by its button");

    ASSERT_TRUE(tabTo(u"fee-delete-0"_s, true)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().fees().size() == 1; }));
    onConfirm("a fee removed");

    // The next Enter confirms the sale.
    press(Qt::Key_Return);
    EXPECT_TRUE(recordedSale().has_value());
}

} // namespace
} // namespace korvi::app::test
