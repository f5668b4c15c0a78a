/*
 * Exercises the product form for new products and edits, driving its fields, dialogs and overlays
 * with clicks and keys and checking what lands in the database and the photo folder. The fixture
 * adds helpers that go through the category picker, the attribute dialog and the photo choice
 * dialog, and one that lists the field errors on show. Tests cover default values, checks made
 * only at save, the unit kept apart from other attributes, category picking and creation, photos
 * picked, replaced, refused or left behind, deletion with confirmation, missing and unreadable
 * products, failed saves, the label and scanner overlays, the route table, focus after the file
 * dialog, and numbers typed with thousands spaces.
 */
#include "product_form_test_support.h"

#include "core/stock/product_attributes.h"
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/products/categories/category_editor_sheet.h"
#include "features/products/form/photo_choice_dialog.h"
#include "features/products/form/product_attribute_dialog.h"
#include "features/products/form/product_category_picker_sheet.h"
#include "features/products/label/product_label_screen.h"
#include "support/photo_test_images.h"
#include "support/typed_numbers.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/elided_label.h"
#include "ui/empty_state.h"
#include "ui/error_state.h"
#include "ui/product_thumb.h"
#include "ui/text_input_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace korvi::products::test {
namespace {

using namespace Qt::StringLiterals;
using core::ProductAttribute;

class ProductFormScreenTest : public ProductFormTest
{
protected:
    // The row of the category picker with that object name, once the sheet shows.
    void pickCategoryRow(const QString &rowName)
    {
        click(u"product-category"_s);
        auto *picker = ui::test::shownChild<ProductCategoryPickerSheet>(screen);
        ASSERT_NE(picker, nullptr);
        click(picker->findChild<QPushButton *>(rowName));
    }
    // Adds a characteristic through the dialog, saved with "Enregistrer"; returns once
    // the list has grown, or after a short while when it is not expected to.
    void addAttribute(const QString &name, const QString &value, bool expectAdded = true)
    {
        // Counted before the dialog opens so growth can be seen; an expected add waits up to 3000
        // ms, an unexpected one only 300 ms, keeping refused cases short.
        const qsizetype before = screen->attributes().size();
        click(u"product-add-attribute"_s);
        auto *dialog = ui::test::shownChild<ProductAttributeDialog>(screen);
        ASSERT_NE(dialog, nullptr);
        ui::test::typeText(dialog->nameField(), name);
        ui::test::typeText(dialog->valueField(), value);
        click(dialog->saveButton());
        // The dialog closes on save even when nothing is added, so its closing alone says nothing
        // about the list.
        ASSERT_TRUE(ui::test::noneShown<ProductAttributeDialog>(screen));
        const bool added = waitUntil([this, before] { return screen->attributes().size() > before; },
                                     expectAdded ? 3000 : 300);
        EXPECT_EQ(added, expectAdded) << name.toStdString();
    }
    // Chooses "Choisir dans la galerie" with `file` as the picked picture.
    void pickPhoto(const QString &file)
    {
        // nextPicture must be set before the click, since the gallery entry takes the picture from
        // it.
        nextPicture = file;
        click(u"product-photo-button"_s);
        auto *dialog = ui::test::shownChild<PhotoChoiceDialog>(screen);
        ASSERT_NE(dialog, nullptr);
        click(dialog->galleryEntry());
    }
    void removePhoto()
    {
        click(u"product-photo-button"_s);
        auto *dialog = ui::test::shownChild<PhotoChoiceDialog>(screen);
        ASSERT_NE(dialog, nullptr);
        click(dialog->removeEntry());
    }
    QStringList errorsShown()
    {
        QStringList errors;
        // Fields are checked in form order, so expected lists follow name, purchase price, sale
        // price, stock, threshold; each visible error is prefixed with its field's object name.
        for (QLineEdit *field : {view().nameField(), view().purchasePriceField(), view().salePriceField(),
                                 view().stockField(), view().thresholdField()}) {
            QLabel *error = view().errorLabel(field);
            if (error && error->isVisible())
                errors.append(field->objectName() + u": "_s + error->text());
        }
        return errors;
    }
    // Creates the product straight through the repository, with stock as its opening quantity,
    // without the form.
    data::Product addProduct(const data::ProductFields &fields, qint64 stock = 0)
    {
        return await(products()->createProduct(fields, stock));
    }
};

TEST_F(ProductFormScreenTest, CreatesAProductWithAllItsPartsAndShowsThemOnReopening)
{
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    // A new form starts with zero prices and stock, a threshold of 5, no category and no delete or
    // label button.
    EXPECT_EQ(view().purchasePriceField()->text(), u"0"_s);
    EXPECT_EQ(view().salePriceField()->text(), u"0"_s);
    EXPECT_EQ(view().stockField()->text(), u"0"_s);
    EXPECT_EQ(view().thresholdField()->text(), u"5"_s);
    EXPECT_TRUE(view().stockField()->isEnabled());
    EXPECT_EQ(view().deleteButton(), nullptr);
    EXPECT_EQ(view().labelButton(), nullptr);
    EXPECT_EQ(view().categoryLabel()->text(), u"Aucune"_s);
    grab(u"product-form-new"_s);

    // Surrounding spaces are trimmed at save, as the stored name shows.
    ui::test::typeText(view().nameField(), u"  Riz makalioka "_s);
    retype(view().purchasePriceField(), u"2500"_s);
    retype(view().salePriceField(), u"3200"_s);
    retype(view().stockField(), u"12"_s);
    retype(view().thresholdField(), u"3"_s);
    ui::test::typeText(view().unitField(), u"kg"_s);
    addAttribute(u"Couleur"_s, u"Blanc"_s);
    addAttribute(u"Unité"_s, u"sac"_s); // the unit box alone sets the unit
    // Both rows show now; the stored attributes below put Unité = kg first and Couleur after, with
    // sac gone.
    ASSERT_EQ(view().attributeRows().size(), 2);

    // A category made in the editor is selected at once.
    pickCategoryRow(u"category-new"_s);
    auto *editor = ui::test::shownChild<CategoryEditorSheet>(screen);
    ASSERT_NE(editor, nullptr);
    ui::test::typeText(editor->nameField(), u"Riz et grains"_s);
    // The editor previews an icon from the typed name, and that icon is stored with the category.
    EXPECT_EQ(editor->preview()->text(), u"🍚"_s);
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return view().categoryLabel()->text() == u"Riz et grains"_s; }));

    pickPhoto(pictureFile(u"sac.png"_s));
    ASSERT_TRUE(waitUntil([this] { return screen->photo().has_value(); }));
    // The picture is stored in the photo folder under the name the screen reports, and nothing
    // else is there.
    EXPECT_EQ(photosStored(), QStringList{*screen->photo()});
    EXPECT_TRUE(waitUntil([this] { return view().thumb()->kind() == ui::ProductThumb::Kind::photo; }));

    // The code entry opens over the form; its code lands in the barcode box.
    click(u"product-scan"_s);
    auto *scanner = qobject_cast<common::BarcodeScannerScreen *>(screen->overlay());
    ASSERT_NE(scanner, nullptr);
    auto *codeDialog = ui::test::shownChild<ui::TextInputDialog>(scanner);
    ASSERT_NE(codeDialog, nullptr);
    ui::test::typeText(codeDialog->lineEdit(), u"6001234567890"_s);
    QTest::keyClick(codeDialog->lineEdit(), Qt::Key_Return);
    // The scanner closes itself once the code is accepted.
    ASSERT_TRUE(waitUntil([this] { return screen->overlay() == nullptr; }));
    EXPECT_EQ(view().barcodeField()->text(), u"6001234567890"_s);
    grab(u"product-form-filled"_s);

    click(view().saveButton());
    ASSERT_TRUE(closed());

    const QList<data::Product> all = await(products()->allIncludingDeleted());
    ASSERT_EQ(all.size(), 1);
    const data::Product rice = all.first();
    EXPECT_EQ(rice.name, u"Riz makalioka"_s);
    EXPECT_EQ(rice.purchasePrice, 2500);
    EXPECT_EQ(rice.salePrice, 3200);
    EXPECT_EQ(rice.stockQty, 12);
    // Stock is kept in whole units and in thousandths: 12 units gives 12000.
    EXPECT_EQ(rice.stockQtyMilli, 12000);
    EXPECT_EQ(rice.lowStockThreshold, 3);
    EXPECT_EQ(rice.barcode, u"6001234567890"_s);
    EXPECT_EQ(rice.photoPath, photosStored().value(0));
    EXPECT_EQ(core::decodeProductAttributes(rice.attributes),
              (QList<ProductAttribute>{{u"Unité"_s, u"kg"_s}, {u"Couleur"_s, u"Blanc"_s}}));
    const QList<data::Category> categories = await(container().categoriesRepositoryProvider()->getAll());
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories.first().name, u"Riz et grains"_s);
    EXPECT_EQ(categories.first().icon, u"🍚"_s);
    EXPECT_EQ(rice.categoryId, categories.first().id);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM stock_movements"_s), 0) << "the opening stock is no movement";
    EXPECT_EQ(photosStored().size(), 1);

    ASSERT_NE(open(u"/products/edit/"_s + rice.id), nullptr);
    EXPECT_EQ(view().nameField()->text(), u"Riz makalioka"_s);
    EXPECT_EQ(view().salePriceField()->text(), u"3200"_s);
    EXPECT_EQ(view().stockField()->text(), u"12"_s);
    EXPECT_FALSE(view().stockField()->isEnabled()) << "stock moves only through the stock screens";
    EXPECT_EQ(view().unitField()->text(), u"kg"_s);
    // On reopening, the Unité attribute feeds the unit box and is left out of the attribute list.
    EXPECT_EQ(screen->attributes(), (QList<ProductAttribute>{{u"Couleur"_s, u"Blanc"_s}}));
    EXPECT_EQ(view().categoryLabel()->text(), u"Riz et grains"_s);
    EXPECT_EQ(view().barcodeField()->text(), u"6001234567890"_s);
    EXPECT_TRUE(waitUntil([this] { return view().thumb()->kind() == ui::ProductThumb::Kind::photo; }));
    ASSERT_NE(view().deleteButton(), nullptr);
    ASSERT_NE(view().labelButton(), nullptr);
    grab(u"product-form-edit"_s);
}

TEST_F(ProductFormScreenTest, TheChecksRunOnlyAtSaveAndRefuseWhatIsNotAWholeNumber)
{
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    ui::test::typeText(view().nameField(), u"   "_s);
    // The name is blank, "12a" has a letter, "1,5" is not whole and the purchase box is empty;
    // none of this is flagged before save.
    retype(view().salePriceField(), u"12a"_s);
    retype(view().stockField(), u"1,5"_s);
    view().purchasePriceField()->clear();
    EXPECT_TRUE(errorsShown().isEmpty()) << "nothing is said while typing";

    click(view().saveButton());
    // The threshold still holds its default 5 and passes, so four errors show.
    EXPECT_EQ(errorsShown(), (QStringList{u"product-name: Ce champ est obligatoire"_s,
                                          u"product-purchase-price: Entrez un montant valide (≥ 0)"_s,
                                          u"product-sale-price: Entrez un montant valide (≥ 0)"_s,
                                          u"product-stock: Entrez une quantité valide (≥ 0)"_s}));
    EXPECT_FALSE(screen->isSaving());
    grab(u"product-form-errors"_s);

    // Messages stay while the user corrects, until the next save.
    ui::test::typeText(view().nameField(), u"Savon"_s);
    // Corrections do not clear messages: all four stay until the next save, even the name's, now
    // filled.
    retype(view().salePriceField(), u"-3"_s);
    EXPECT_EQ(errorsShown().size(), 4);
    retype(view().purchasePriceField(), u"0"_s);
    // "1.5" is refused like "1,5", since a new product's stock must be whole; an empty threshold
    // and the -3 sale price are refused too.
    retype(view().stockField(), u"1.5"_s);
    retype(view().thresholdField(), u""_s);
    click(view().saveButton());
    EXPECT_EQ(errorsShown(), (QStringList{u"product-sale-price: Entrez un montant valide (≥ 0)"_s,
                                          u"product-stock: Entrez une quantité valide (≥ 0)"_s,
                                          u"product-threshold: Entrez une quantité valide (≥ 0)"_s}));
    // Nothing is written and the form stays the current screen.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products"_s), 0);
    EXPECT_EQ(qobject_cast<ProductFormScreen *>(router().currentScreen()), screen);
}

TEST_F(ProductFormScreenTest, EditingKeepsTheStockAndWritesTheUnitFirst)
{
    const data::Product cable =
        addProduct({.name = u"Câble"_s, .salePrice = 900, .barcode = u"123"_s,
                    .attributes = {{u"unit"_s, u" m "_s}, {u"Couleur"_s, u"Bleu"_s}}});
    // Sets a whole stock of 2 beside 1500 thousandths and marks the row synced; the form shows the
    // thousandths as 1,5, and the save must leave both columns untouched and clear the synced
    // flag.
    exec(u"UPDATE products SET stock_qty = 2, stock_qty_milli = 1500, is_synced = 1 WHERE id = '"_s + cable.id + u"'"_s);
    ASSERT_NE(open(u"/products/edit/"_s + cable.id), nullptr);
    EXPECT_EQ(view().stockField()->text(), u"1,5"_s);
    // The "unit" attribute's value is trimmed into the unit box and taken out of the list.
    EXPECT_EQ(view().unitField()->text(), u"m"_s);
    EXPECT_EQ(screen->attributes(), (QList<ProductAttribute>{{u"Couleur"_s, u"Bleu"_s}}));
    ASSERT_EQ(view().attributeRows().size(), 1);

    // Editing a row replaces it; the close mark removes one at once; an empty value adds nothing.
    click(qobject_cast<QAbstractButton *>(view().attributeRows().first()));
    auto *dialog = ui::test::shownChild<ProductAttributeDialog>(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->valueField()->text(), u"Bleu"_s);
    grab(u"product-attribute-dialog"_s);
    retype(dialog->valueField(), u"Rouge"_s);
    click(dialog->saveButton());
    ASSERT_TRUE(waitUntil([this] { return screen->attributes().value(0).value == u"Rouge"_s; }));
    // A value of only spaces adds nothing.
    addAttribute(u"Section"_s, u"   "_s, false);
    EXPECT_EQ(screen->attributes().size(), 1);
    addAttribute(u"Section"_s, u"2,5 mm²"_s);
    ASSERT_EQ(view().attributeRows().size(), 2);
    // The remove mark on row 0 drops Couleur at once, with no confirmation.
    click(view().attributeRows().first()->findChild<QAbstractButton *>(u"attribute-remove-0"_s));
    EXPECT_EQ(screen->attributes(), (QList<ProductAttribute>{{u"Section"_s, u"2,5 mm²"_s}}));

    retype(view().salePriceField(), u"1000"_s);
    // A barcode of only spaces is saved as no barcode.
    retype(view().barcodeField(), u"   "_s);
    click(view().saveButton());
    ASSERT_TRUE(closed());
    const data::Product after = stored(cable.id);
    EXPECT_EQ(after.salePrice, 1000);
    EXPECT_EQ(after.stockQtyMilli, 1500);
    EXPECT_EQ(after.stockQty, 2);
    EXPECT_EQ(after.barcode, std::nullopt);
    EXPECT_FALSE(after.isSynced);
    // The unit is written back first and under "Unité", though it was stored under "unit".
    EXPECT_EQ(core::decodeProductAttributes(after.attributes),
              (QList<ProductAttribute>{{u"Unité"_s, u"m"_s}, {u"Section"_s, u"2,5 mm²"_s}}));
}

TEST_F(ProductFormScreenTest, TheCategoryPickerSelectsClearsAndKeepsTheSelectionWhenTheEditorIsDismissed)
{
    auto categories = container().categoriesRepositoryProvider();
    const data::Category drinks = await(categories->create(u"Boissons"_s, u"🥤"_s));
    await(categories->create(u"Aliments"_s, u"🍞"_s));
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    // Waits for the categories provider to list both new categories, so the picker does not open
    // on an older list.
    korvi::test::valueWhen(*container().categoriesProvider(), [](const auto &list) { return list.size() == 2; });

    click(u"product-category"_s);
    auto *picker = ui::test::shownChild<ProductCategoryPickerSheet>(screen);
    ASSERT_NE(picker, nullptr);
    QStringList rows;
    for (QPushButton *row : picker->rows())
        rows.append(row->findChild<QLabel *>(u"category-row-text"_s)->text());
    // After "Aucune" the categories are listed by name, with the create row last; the check mark
    // sits on "Aucune" since nothing is chosen yet.
    EXPECT_EQ(rows, (QStringList{u"Aucune"_s, u"Aliments"_s, u"Boissons"_s, u"➕ Nouvelle catégorie…"_s}));
    EXPECT_NE(picker->rows().first()->findChild<QWidget *>(u"category-row-check"_s), nullptr);
    grab(u"product-category-picker"_s);
    click(picker->findChild<QPushButton *>(u"category-"_s + drinks.id));
    ASSERT_TRUE(waitUntil([this, &drinks] { return screen->categoryId() == drinks.id; }));
    EXPECT_EQ(view().categoryLabel()->text(), u"Boissons"_s);

    pickCategoryRow(u"category-new"_s);
    auto *sheet = ui::test::shownChild<ui::BottomSheet>(screen);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->findChild<CategoryEditorSheet *>() != nullptr; }));
    // Dismissing the editor keeps the earlier choice, Boissons.
    sheet->reject();
    ASSERT_TRUE(ui::test::noneShown<CategoryEditorSheet>(screen));
    EXPECT_EQ(screen->categoryId(), drinks.id);

    pickCategoryRow(u"category-none"_s);
    ASSERT_TRUE(waitUntil([this] { return !screen->categoryId().has_value(); }));
    EXPECT_EQ(view().categoryLabel()->text(), u"Aucune"_s);
}

TEST_F(ProductFormScreenTest, DeletingAsksWithTheTypedNameThenHidesTheProduct)
{
    const data::Product soap = addProduct({.name = u"Savon"_s, .salePrice = 1500}, 20);
    ASSERT_NE(open(u"/products/edit/"_s + soap.id), nullptr);
    // Renamed in the box but not saved; the confirmation quotes the trimmed typed name.
    retype(view().nameField(), u" Savon Nosy "_s);

    click(view().deleteButton());
    auto *question = ui::test::shownChild<ui::ConfirmDialog>(screen);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleLabel()->text(), u"Supprimer le produit"_s);
    EXPECT_EQ(question->messageLabel()->text(), u"Supprimer « Savon Nosy » ?"_s);
    grab(u"product-form-delete"_s);
    click(question->cancelButton());
    ASSERT_TRUE(ui::test::noneShown<ui::ConfirmDialog>(screen));
    EXPECT_FALSE(stored(soap.id).deletedAt.has_value());

    click(view().deleteButton());
    question = ui::test::shownChild<ui::ConfirmDialog>(screen);
    ASSERT_NE(question, nullptr);
    // Confirming soft-deletes and closes the form: the row keeps its stored name and its stock of
    // 20 units (20000 thousandths), marked deleted and inactive.
    click(question->confirmButton());
    ASSERT_TRUE(closed());
    const data::Product after = stored(soap.id);
    EXPECT_TRUE(after.deletedAt.has_value());
    EXPECT_FALSE(after.active);
    EXPECT_EQ(after.name, u"Savon"_s) << "the unsaved name is not written";
    EXPECT_EQ(after.stockQtyMilli, 20000);
}

TEST_F(ProductFormScreenTest, AProductThatNoLongerExistsIsSaidSoAndNeverReportedSaved)
{
    // An id with no product shows the empty state in place of the form, with a way back.
    ASSERT_NE(open(u"/products/edit/nowhere"_s), nullptr);
    EXPECT_TRUE(screen->isGone());
    auto *gone = find<QWidget>(u"product-form-gone"_s);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->isVisible());
    EXPECT_EQ(gone->findChild<ui::EmptyState *>()->titleLabel()->text(), u"Ce produit n'existe plus."_s);
    EXPECT_FALSE(view().isVisible());
    grab(u"product-form-gone"_s);
    click(u"product-form-gone-back"_s);
    ASSERT_TRUE(closed());

    // Deleted while the form was open: the save says so and the row stays as it was.
    const data::Product oil = addProduct({.name = u"Huile"_s, .salePrice = 9000}, 4);
    ASSERT_NE(open(u"/products/edit/"_s + oil.id), nullptr);
    // Deleted while the form is open, so the save finds it gone.
    await(products()->softDelete(oil.id));
    retype(view().nameField(), u"Huile 1 L"_s);
    click(view().saveButton());
    EXPECT_TRUE(snackSays(u"Ce produit n'existe plus."_s));
    EXPECT_FALSE(screen->isSaving());
    // The form stays open with its save button usable again.
    EXPECT_TRUE(view().saveButton()->isEnabled());
    EXPECT_EQ(stored(oil.id).name, u"Huile"_s);
}

TEST_F(ProductFormScreenTest, AFailedSaveOrLoadIsToldAndGivesTheControlsBack)
{
    // The trigger makes every insert into products fail, so the save errors out in the database.
    exec(u"CREATE TRIGGER refuse_products BEFORE INSERT ON products BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    ui::test::typeText(view().nameField(), u"Bougie"_s);
    click(view().saveButton());
    click(view().saveButton()); // a second tap while saving does nothing
    // The failure is told in a snack and the saving state ends, giving the button back.
    EXPECT_TRUE(snackSays(u"L'enregistrement a échoué. Réessayez."_s));
    EXPECT_FALSE(screen->isSaving());
    EXPECT_TRUE(view().saveButton()->isEnabled());
    exec(u"DROP TRIGGER refuse_products"_s);
    // Two taps once the trigger is gone still store exactly one product.
    click(view().saveButton());
    click(view().saveButton());
    ASSERT_TRUE(closed());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products"_s), 1);

    // A read that fails shows the error view with its retry and a way back.
    const QString id = await(products()->allIncludingDeleted()).first().id;
    // Renaming the table makes the edit form's read fail, showing the error view and a snack;
    // renaming it back lets the retry load Bougie.
    exec(u"ALTER TABLE products RENAME TO products_away"_s);
    ASSERT_NE(open(u"/products/edit/"_s + id), nullptr);
    auto *failure = find<QWidget>(u"product-form-error"_s);
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_TRUE(snackShown());
    grab(u"product-form-load-failed"_s);
    exec(u"ALTER TABLE products_away RENAME TO products"_s);
    click(failure->findChild<ui::ErrorState *>()->retryButton());
    ASSERT_TRUE(waitUntil([this] { return view().isVisible(); }));
    EXPECT_EQ(view().nameField()->text(), u"Bougie"_s);
}

TEST_F(ProductFormScreenTest, PhotosReplacedRemovedOrLeftUnsavedAreDeleted)
{
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    click(u"product-photo-button"_s);
    auto *dialog = ui::test::shownChild<PhotoChoiceDialog>(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->removeEntry(), nullptr) << "nothing to remove yet";
    grab(u"product-photo-dialog"_s);
    // Rejecting the choice dialog changes nothing.
    dialog->reject();
    ASSERT_TRUE(ui::test::noneShown<PhotoChoiceDialog>(screen));

    pickPhoto(pictureFile(u"a.png"_s));
    ASSERT_TRUE(waitUntil([this] { return screen->photo().has_value(); }));
    const QString first = *screen->photo();
    pickPhoto(pictureFile(u"b.jpg"_s));
    // Picking a second photo stores it and deletes the first one's file.
    ASSERT_TRUE(waitUntil([this, &first] { return screen->photo() != first; }));
    EXPECT_EQ(photosStored(), QStringList{*screen->photo()}) << "the replaced photo is gone";
    removePhoto();
    ASSERT_TRUE(waitUntil([this] { return !screen->photo().has_value(); }));
    EXPECT_TRUE(photosStored().isEmpty());
    EXPECT_EQ(view().thumb()->kind(), ui::ProductThumb::Kind::placeholder);

    // The caption's limit holds; only JPG and PNG pictures are taken.
    QFile heavy(env.filePath(u"heavy.png"_s));
    ASSERT_TRUE(heavy.open(QIODevice::WriteOnly));
    // One byte past maxPhotoBytes; the size message comes although the zero bytes are no real
    // image, so size is checked first.
    heavy.write(QByteArray(ProductFormScreen::maxPhotoBytes + 1, '\0'));
    heavy.close();
    pickPhoto(heavy.fileName());
    EXPECT_TRUE(snackSays(u"Cette photo dépasse 2 Mo. Choisissez une image plus légère."_s));
    // A text file is refused by its type.
    pickPhoto(env.filePath(u"notes.txt"_s));
    EXPECT_TRUE(snackSays(u"Choisissez une image JPG ou PNG."_s));
    EXPECT_TRUE(photosStored().isEmpty());

    pickPhoto(pictureFile(u"c.png"_s));
    ASSERT_TRUE(waitUntil([this] { return screen->photo().has_value(); }));
    EXPECT_EQ(photosStored().size(), 1);
    // Leaving by the back button without saving deletes the photo picked here and stores no
    // product.
    click(u"product-back"_s);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(waitUntil([this] { return photosStored().isEmpty(); })) << "left without saving";
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products"_s), 0);
}

TEST_F(ProductFormScreenTest, APhotoTooLargeOrCutShortIsRefusedWithItsReasonAndNothingIsStored)
{
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    // Each case writes its bytes to a file and picks it; tooLarge cases expect the pixel-count
    // message, the others the damaged-image message.
    for (const auto &c : korvi::test::unusablePictures()) {
        QFile file(env.filePath(c.fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Deleting the snack bar on show before each pick lets the check read only this pick's
        // message.
        if (auto *bar = ui::SnackBar::current(router().view()))
            delete bar;
        pickPhoto(file.fileName());
        EXPECT_TRUE(snackSays(
            c.tooLarge ? u"Cette image a trop de pixels pour être ouverte. Choisissez une image plus petite."_s
                       : u"Cette image est abîmée ou incomplète. Choisissez une autre image."_s))
            << c.fileName.toStdString();
        EXPECT_EQ(screen->photo(), std::nullopt) << c.fileName.toStdString();
        EXPECT_TRUE(photosStored().isEmpty()) << c.fileName.toStdString();
    }
    EXPECT_EQ(view().thumb()->kind(), ui::ProductThumb::Kind::placeholder);
    router().view()->resize(1280, 720);
    grab(u"product-photo-refused"_s);
}

TEST_F(ProductFormScreenTest, RemovingAStoredPhotoKeepsItsFileAndClearsTheProductsPhotoAtSave)
{
    // Places a photo file in the folder under the name the product then stores, as an existing
    // product's photo.
    QFile::copy(pictureFile(u"old.png"_s), photoFolder + u"/product_1.png"_s);
    const data::Product lamp = addProduct({.name = u"Lampe"_s, .photoPath = u"product_1.png"_s});
    ASSERT_NE(open(u"/products/edit/"_s + lamp.id), nullptr);
    EXPECT_TRUE(waitUntil([this] { return view().thumb()->kind() == ui::ProductThumb::Kind::photo; }));
    removePhoto();
    ASSERT_TRUE(waitUntil([this] { return !screen->photo().has_value(); }));
    click(view().saveButton());
    ASSERT_TRUE(closed());
    // The saved product has no photo any more, yet its file stays in the folder.
    EXPECT_EQ(stored(lamp.id).photoPath, std::nullopt);
    EXPECT_EQ(photosStored(), QStringList{u"product_1.png"_s}) << "other rows or an upload may still use it";
}

TEST_F(ProductFormScreenTest, TheLabelScreenOpensOverTheFormAndItsNewCodeComesBack)
{
    const data::Product rope = addProduct({.name = u"Corde"_s, .salePrice = 700});
    ASSERT_NE(open(u"/products/edit/"_s + rope.id), nullptr);
    // The text is added after "Corde", giving "Corde tressée" without saving.
    ui::test::typeText(view().nameField(), u" tressée"_s);
    click(view().labelButton());
    auto *label = qobject_cast<ProductLabelScreen *>(screen->overlay());
    ASSERT_NE(label, nullptr);
    // Waits for the label screen to load; the product then has a stored barcode beginning "KV-".
    ASSERT_TRUE(waitUntil([label] { return !label->isLoading(); }));
    grab(u"product-form-label"_s);
    QTest::mouseClick(label->findChild<QAbstractButton *>(u"label-back"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return screen->overlay() == nullptr && view().isVisible(); }));

    const std::optional<QString> code = stored(rope.id).barcode;
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(code->startsWith(u"KV-"_s));
    // The new code reaches the form's barcode box while the unsaved name stays.
    ASSERT_TRUE(waitUntil([this, &code] { return view().barcodeField()->text() == *code; }));
    EXPECT_EQ(view().nameField()->text(), u"Corde tressée"_s) << "unsaved edits stay";
}

TEST_F(ProductFormScreenTest, TheProgramsRoutesBuildTheForm)
{
    // Uses the program's own route table instead of the test routes; both paths build a
    // ProductFormScreen, editing only on the edit path.
    router().setRoutes(app::buildRouteTable());
    const data::Product pen = addProduct({.name = u"Stylo"_s});
    router().push(u"/products/edit/"_s + pen.id);
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<ProductFormScreen *>(router().currentScreen()) != nullptr; }));
    auto *form = qobject_cast<ProductFormScreen *>(router().currentScreen());
    EXPECT_TRUE(form->isEditing());
    ASSERT_TRUE(waitUntil([form] { return form->view()->nameField()->text() == u"Stylo"_s; }));
    router().pop();
    router().push(u"/products/new"_s);
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<ProductFormScreen *>(router().currentScreen()) != nullptr; }));
    EXPECT_FALSE(qobject_cast<ProductFormScreen *>(router().currentScreen())->isEditing());
}

// The photo chosen with the program's own file dialog: once the dialog closes, the keyboard
// is back on the form, so that Escape leaves it without a click first.
TEST_F(ProductFormScreenTest, AfterThePhotoFileDialogClosesEscapeLeavesTheForm)
{
    // Replaces the new-product route with a form given no picture chooser, so the gallery entry
    // opens a QFileDialog.
    router().routes().setScreen(u"/products/new"_s, [this](const app::RouteContext &c) -> QWidget * {
        ProductFormOptions options; // no picture chooser: the file dialog
        options.documentOutput = [this](QWidget *) { return output; };
        options.photos = data::PhotoService([this] { return ++photoClock; });
        return new ProductFormScreen(*c.container, c.router, std::nullopt, std::move(options));
    });
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    bool dialogShown = false;
    // The file dialog is modal, so a 20 ms timer looks for it as the active modal widget and
    // rejects it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            poll.stop();
            dialog->reject();
        }
    });
    poll.start(20);
    click(u"product-photo-button"_s);
    auto *choice = ui::test::shownChild<PhotoChoiceDialog>(screen);
    ASSERT_NE(choice, nullptr);
    click(choice->galleryEntry());
    ASSERT_TRUE(waitUntil([&] { return dialogShown && !QApplication::activeModalWidget(); }));

    // Escape goes to whatever holds the focus, which must be the form or inside it.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard after the dialog";
    EXPECT_TRUE(screen->isAncestorOf(focus) || focus == screen) << focus->metaObject()->className();
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(closed());
}

// The four numeric boxes the parameterised entry test fills.
enum class ProductBox { purchasePrice, salePrice, stock, threshold };

class ProductNumberEntryTest
    : public ProductFormScreenTest
    , public korvi::test::BoxedTypedNumberParams<ProductBox>
{
protected:
    // Maps a box to its field; threshold breaks out to the return after the switch, so every path
    // returns a field.
    QLineEdit *fieldOf(ProductBox box)
    {
        switch (box) {
        case ProductBox::purchasePrice:
            return view().purchasePriceField();
        case ProductBox::salePrice:
            return view().salePriceField();
        case ProductBox::stock:
            return view().stockField();
        case ProductBox::threshold:
            break;
        }
        return view().thresholdField();
    }
};

// The prices, the stock and the threshold once refused "20 000" written as the program
// writes amounts: they read it as 20000 and save that, and refuse only what is past the
// bound.
TEST_P(ProductNumberEntryTest, ANumberWrittenWithItsThousandsSpacesIsSavedAsThatNumber)
{
    // Each parameter pairs a box with a written number and a way of entering it.
    const auto &[box, number, entry] = GetParam();
    ASSERT_NE(open(u"/products/new"_s), nullptr);
    ui::test::typeText(view().nameField(), u"Riz"_s);
    QLineEdit *field = fieldOf(box);
    korvi::test::enterText(field, number.typed(), entry);
    // The field must keep every character entered, spaces included.
    EXPECT_EQ(field->text(), number.typed()) << "nothing typed is dropped";
    click(view().saveButton());
    // Stock and threshold are checked as quantities, prices as amounts; a number past its bound
    // gives exactly one error, on that field, and no row.
    const bool quantity = box == ProductBox::stock || box == ProductBox::threshold;
    if (const std::optional<QString> refusal = quantity ? number.quantityRefusal() : number.amountRefusal()) {
        EXPECT_EQ(errorsShown(), QStringList{field->objectName() + u": "_s + *refusal});
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products"_s), 0);
        return;
    }
    ASSERT_TRUE(closed()) << errorsShown().join(u"; "_s).toStdString();
    // Otherwise the single row's column for that box holds the number's value.
    const char *column = box == ProductBox::purchasePrice ? "purchase_price"
        : box == ProductBox::salePrice                    ? "sale_price"
        : box == ProductBox::stock                        ? "stock_qty"
                                                          : "low_stock_threshold";
    EXPECT_EQ(scalar(u"SELECT %1 FROM products"_s.arg(QLatin1String(column))), number.value);
}

// Prefix for test instance names, telling which box each case fills.
std::string productBoxPrefix(ProductBox box)
{
    switch (box) {
    case ProductBox::purchasePrice:
        return "purchase_";
    case ProductBox::salePrice:
        return "sale_";
    case ProductBox::stock:
        return "stock_";
    case ProductBox::threshold:
        break;
    }
    return "threshold_";
}

// Crosses every box with the written amount cases; each instance is named by its box prefix and
// its case.
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, ProductNumberEntryTest,
                         korvi::test::boxedWrittenAmountCases<ProductBox>({ProductBox::purchasePrice,
                                                                           ProductBox::salePrice, ProductBox::stock,
                                                                           ProductBox::threshold}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &productBoxPrefix); });

} // namespace
} // namespace korvi::products::test
