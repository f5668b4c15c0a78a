/*
 * Exercises the barcode scanner screen, which opens a code dialog by itself and looks the typed
 * code up among the shop's products. A found product ends the screen with that product as its
 * result. In raw mode, the trimmed text is returned instead. An unknown code offers to link it to
 * a product picked from a searchable sheet, which stores the barcode for later scans. Cancelling,
 * dismissing or a failed look-up keeps the screen open. Only going back ends it empty.
 */
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/common/scan/product_picker_sheet.h"

#include "../../cashier/cashier_test_support.h"
#include "data/repositories/catalog/products_repository.h"
#include "ui/app_top_bar.h"
#include "ui/bottom_sheet.h"
#include "ui/icon_tile_button.h"
#include "ui/confirm_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace korvi::common {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class BarcodeScannerScreenTest : public cashier::test::WindowTest
{
protected:
    void SetUp() override
    {
        // The window fixture must be ready before products are created, since the screens are
        // later parented to its window.
        cashier::test::WindowTest::SetUp();
        // Only the rice carries a barcode; the oil has an attribute for the picker's search, and
        // the soap has neither.
        rice = await(products.createProduct({.name = u"Riz makalioka"_s, .salePrice = 3200,
                                             .barcode = u"3017620422003"_s},
                                            10));
        oil = await(products.createProduct(
            {.name = u"Huile"_s, .salePrice = 9000, .attributes = {{u"Contenance"_s, u"1 litre"_s}}}, 4));
        soap = await(products.createProduct({.name = u"Savon"_s, .salePrice = 1500}, 20));
    }

    BarcodeScannerScreen *open(const BarcodeScannerOptions &options = {})
    {
        // The screen watches the same repository's live products, so the picker sheet lists what
        // SetUp created.
        screen = new BarcodeScannerScreen(products, products.watchProducts(), options, &window);
        screen->resize(window.size());
        screen->show();
        return screen;
    }
    // The code dialog that the screen opens, once shown.
    ui::TextInputDialog *codeDialog() { return shown<ui::TextInputDialog>(screen); }
    // Types the code as a USB scanner does: the characters, then Enter.
    void scan(const QString &code)
    {
        ui::TextInputDialog *dialog = codeDialog();
        ASSERT_NE(dialog, nullptr);
        // Typing the characters and then Enter into the dialog's line edit matches what a USB
        // scanner sends.
        QTest::keyClicks(dialog->lineEdit(), code);
        QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
    }
    // A longer limit of 3000 is given, since finishing waits on a repository look-up.
    bool finishes() { return waitUntil([this] { return screen->isFinished(); }, 3000); }

    cashier::test::ShopFile shop;
    // Declared after `shop`, so shop.db() already exists when this member is built. Members are
    // built in declaration order.
    data::ProductsRepository products{shop.db()};
    data::Product rice;
    data::Product oil;
    data::Product soap;
    BarcodeScannerScreen *screen = nullptr;
};

TEST_F(BarcodeScannerScreenTest, AScannedCodeEndedByEnterYieldsItsProduct)
{
    open();
    ui::TextInputDialog *dialog = codeDialog();
    // The screen opens the code dialog on its own as soon as it is shown.
    ASSERT_NE(dialog, nullptr) << "the code field opens by itself";
    EXPECT_EQ(dialog->lineEdit()->placeholderText(), u"Code du produit (ex. KV-XXXXXXXX)"_s);
    EXPECT_TRUE(waitUntil([dialog] { return dialog->lineEdit()->hasFocus(); }));
    ui::test::grabForLooking(&window, u"barcode-scanner-code-dialog"_s);
    scan(u"3017620422003"_s);
    ASSERT_TRUE(finishes());
    ASSERT_TRUE(screen->result().product.has_value());
    EXPECT_EQ(screen->result().product->id, rice.id);
    // When a product is found, only `product` is set and `code` stays empty.
    EXPECT_FALSE(screen->result().code.has_value());
}

TEST_F(BarcodeScannerScreenTest, RawModeYieldsAnyCodeAsTyped)
{
    open({.returnRawCode = true, .title = u"Scanner une carte de fidélité"_s,
          .hint = u"Référence de la carte (KORVI-FID:…)"_s});
    ui::TextInputDialog *dialog = codeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lineEdit()->placeholderText(), u"Référence de la carte (KORVI-FID:…)"_s);
    // Raw mode skips the look-up entirely: the blanks are trimmed and the code is returned as
    // typed, with no product.
    scan(u"  KORVI-FID:abc "_s);
    ASSERT_TRUE(finishes());
    EXPECT_EQ(screen->result().code, u"KORVI-FID:abc"_s);
    EXPECT_FALSE(screen->result().product.has_value());
}

TEST_F(BarcodeScannerScreenTest, CancellingLeavesThePanelFromWhichTheFieldOpensAgain)
{
    open();
    ui::TextInputDialog *dialog = codeDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // Cancelling closes only the dialog; the screen stays and has no result.
    ASSERT_TRUE(gone<ui::TextInputDialog>(screen));
    EXPECT_FALSE(screen->isFinished());
    ui::test::grabForLooking(&window, u"barcode-scanner"_s);

    // The screen's "scan-enter-code" button reopens the dialog.
    QTest::mouseClick(screen->findChild<QPushButton *>(u"scan-enter-code"_s), Qt::LeftButton);
    scan(u"3017620422003"_s);
    ASSERT_TRUE(finishes());
    EXPECT_EQ(screen->result().product->id, rice.id);
}

TEST_F(BarcodeScannerScreenTest, AnUnknownCodeCanBeLinkedToAProductThatLaterScansFind)
{
    open();
    // A code no product carries leads to the "Code inconnu" prompt instead of a result.
    scan(u"6001234567890"_s);
    ui::ConfirmDialog *unknown = shown<ui::ConfirmDialog>(screen);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->titleLabel()->text(), u"Code inconnu"_s);
    EXPECT_TRUE(unknown->messageLabel()->text().startsWith(u"Ce code-barres n'est lié à aucun produit.\n\n"_s));
    EXPECT_EQ(unknown->confirmButton()->text(), u"Lier à un produit"_s);
    ui::test::grabForLooking(&window, u"barcode-scanner-unknown-code"_s);
    QTest::mouseClick(unknown->confirmButton(), Qt::LeftButton);

    ui::BottomSheet *sheet = shown<ui::BottomSheet>(screen);
    ASSERT_NE(sheet, nullptr);
    auto *picker = qobject_cast<ProductPickerSheet *>(sheet->content());
    ASSERT_NE(picker, nullptr);
    // All three products are listed before any search.
    ASSERT_TRUE(waitUntil([picker] { return picker->listed().size() == 3; }));
    EXPECT_TRUE(picker->searchField()->hasFocus());
    ui::test::grabForLooking(&window, u"barcode-scanner-pick-product"_s);
    // The leading space and upper case still match the oil's "1 litre" attribute, so the search is
    // case-insensitive and runs over attribute values.
    QTest::keyClicks(picker->searchField(), u" LITRE"_s); // an attribute value, any case
    ASSERT_EQ(picker->listed().size(), 1);
    EXPECT_EQ(picker->listed().first().id, oil.id);
    EXPECT_EQ(picker->listView()->model()->index(0, 0).data().toString(), u"Huile — 1 litre"_s);
    const QRect row = picker->listView()->visualRect(picker->listView()->model()->index(0, 0));
    // Clicks the centre of the first row's rectangle, which picks that row in the view.
    QTest::mouseClick(picker->listView()->viewport(), Qt::LeftButton, {}, row.center());

    ASSERT_TRUE(finishes());
    ASSERT_TRUE(screen->result().product.has_value());
    EXPECT_EQ(screen->result().product->id, oil.id);
    // The result is the product read again after linking, so it carries the new barcode.
    EXPECT_EQ(screen->result().product->barcode, u"6001234567890"_s) << "the product as read again";
    ASSERT_NE(ui::SnackBar::current(&window), nullptr);
    EXPECT_EQ(ui::SnackBar::current(&window)->message(), u"Code lié à Huile"_s);
    // A later look-up by the same code now finds the oil.
    const std::optional<data::Product> found = await(products.getByBarcode(u"6001234567890"_s));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, oil.id);
}

TEST_F(BarcodeScannerScreenTest, DecliningOrDismissingTheLinkKeepsTheScreenOpen)
{
    open();
    scan(u"0000"_s);
    ui::ConfirmDialog *unknown = shown<ui::ConfirmDialog>(screen);
    ASSERT_NE(unknown, nullptr);
    // Declining the link closes the prompt and leaves the screen waiting for another code.
    QTest::mouseClick(unknown->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(gone<ui::ConfirmDialog>(screen));
    EXPECT_FALSE(screen->isFinished());

    QTest::mouseClick(screen->findChild<QPushButton *>(u"scan-enter-code"_s), Qt::LeftButton);
    scan(u"0000"_s);
    unknown = shown<ui::ConfirmDialog>(screen);
    ASSERT_NE(unknown, nullptr);
    QTest::mouseClick(unknown->confirmButton(), Qt::LeftButton);
    ui::BottomSheet *sheet = shown<ui::BottomSheet>(screen);
    ASSERT_NE(sheet, nullptr);
    auto *picker = qobject_cast<ProductPickerSheet *>(sheet->content());
    QTest::keyClicks(picker->searchField(), u"introuvable"_s);
    EXPECT_TRUE(picker->listed().isEmpty());
    EXPECT_TRUE(picker->findChild<QLabel *>(u"product-picker-none"_s)->isVisible());
    // Escape dismisses the sheet without choosing anything, so no barcode is stored.
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(gone<ui::BottomSheet>(screen));
    EXPECT_FALSE(screen->isFinished());
    EXPECT_FALSE(await(products.getByBarcode(u"0000"_s)).has_value());
}

TEST_F(BarcodeScannerScreenTest, AFailedLookUpIsShownAndTheScreenStaysUsable)
{
    open();
    ASSERT_NE(codeDialog(), nullptr);
    // Dropping the products table makes the look-up fail.
    shop.exec(u"DROP TABLE products"_s);
    scan(u"3017620422003"_s);
    ASSERT_TRUE(waitUntil([this] { return ui::SnackBar::current(&window) != nullptr; }));
    // The failure shows as a snack bar with a generic message, and the screen returns to an idle,
    // usable state.
    EXPECT_EQ(ui::SnackBar::current(&window)->message(), u"L'enregistrement a échoué. Réessayez."_s);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->findChild<QPushButton *>(u"scan-enter-code"_s)->isEnabled());
    EXPECT_FALSE(screen->isFinished());
}

TEST_F(BarcodeScannerScreenTest, GoingBackYieldsNothing)
{
    open();
    ui::TextInputDialog *dialog = codeDialog();
    ASSERT_NE(dialog, nullptr);
    // Escape closes the dialog as cancelling does; only the top bar's back button ends the screen.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(gone<ui::TextInputDialog>(screen));
    QTest::mouseClick(screen->findChild<ui::AppTopBar *>()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(finishes());
    EXPECT_FALSE(screen->result().product.has_value());
    EXPECT_FALSE(screen->result().code.has_value());
}

} // namespace
} // namespace korvi::common
