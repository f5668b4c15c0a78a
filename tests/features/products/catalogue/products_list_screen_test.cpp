/*
 * Drives the catalogue list screen through the fixture's router: tests seed categories and
 * products, open "/products" and check the category chips, the product cards, the summary figures
 * and the role-dependent editing controls. A helper builds a fixed four-product catalogue as the
 * cashier and waits until all four cards show, because the screen may start from a product list
 * read earlier. Chip taps, search text and the stock filter sheet narrow the cards while the
 * figures keep counting the whole catalogue. Long presses on chips open the category action sheet
 * for administrators only, and category edits are checked through the chips and the database.
 */
#include "catalogue_test_support.h"
#include "features/products/categories/category_action_sheet.h"
#include "features/products/categories/category_chip.h"
#include "features/products/categories/category_editor_sheet.h"
#include "features/products/catalogue/product_card_list.h"
#include "features/products/catalogue/products_view.h"
#include "features/products/catalogue/stock_filter_sheet.h"
#include "ui/banner_avatar.h"
#include "ui/banner_header.h"

#include "ui/elided_label.h"

#include <QLabel>
#include <QToolButton>
#include <QPushButton>

namespace korvi::products::test {
namespace {

using namespace Qt::StringLiterals;

class ProductsListScreenTest : public CatalogueScreenTest
{
protected:
    // A catalogue of four products over three categories, opened by the cashier.
    ProductsListScreen *openSmallCatalogue()
    {
        // Drinks and cleaning carry an emoji and food has none, which shows in the chip texts
        // checked later.
        drinks = addCategory(u"Boissons"_s, u"🥤"_s);
        food = addCategory(u"Aliments"_s);
        cleaning = addCategory(u"Entretien"_s, u"🧴"_s);
        // Figures for this catalogue: 4 products; units 20+0+5+7 = 32; with the default threshold
        // of 5, Riz (0) and Savon (5) are alerts and 3 products are in stock.
        cola = addProduct(
            {.name = u"Coca Cola"_s, .sale = 2500, .stock = 20, .category = drinks, .barcode = u"5449000000996"_s});
        rice = addProduct({.name = u"Riz"_s, .sale = 3000, .stock = 0, .category = food});
        soap = addProduct({.name = u"Savon"_s, .sale = 1200, .stock = 5, .category = cleaning});
        // Pâtes has no category, and its card name carries the attribute values: "Pâtes — sac ·
        // Panzani".
        pasta = addProduct({.name = u"Pâtes"_s,
                            .sale = 1800,
                            .stock = 7,
                            .attributes = {{u"Unité"_s, u"sac"_s}, {u"Marque"_s, u"Panzani"_s}}});
        // The cashier is signed in before opening, so the route builds a ProductsListScreen rather
        // than the desktop screen.
        container().authControllerProvider().setUser(cashier);
        // The product list may still be the one read before the four products came
        // (another screen held it): wait for them.
        if (openList())
            waitUntil([this] { return list->view() && cardNames().size() == 4; });
        return list;
    }
    ProductsListScreen *openList()
    {
        list = openProducts<ProductsListScreen>();
        // openProducts gives null when another screen type shows, so the view is waited for only
        // when a list came.
        if (list)
            waitUntil([this] { return list->view() != nullptr; });
        return list;
    }
    // Dereferences without a check: callers must have opened a list whose view exists.
    ProductsView &view() { return *list->view(); }
    QStringList cardNames()
    {
        QStringList names;
        ProductCardList *cards = view().cards();
        // Names come from the items the card list holds, in display order, not from painted text.
        for (int row = 0; row < cards->cardCount(); ++row)
            names.append(cards->itemAt(row).name);
        return names;
    }
    QStringList chipTexts()
    {
        QStringList texts;
        for (CategoryChip *chip : view().chips())
            texts.append(chip->text());
        return texts;
    }
    // Requires a label of that object name under the list screen.
    QString label(const QString &name) { return list->findChild<QLabel *>(name)->text(); }
    void pickFilter(CatalogueStockFilter filter)
    {
        QTest::mouseClick(list->findChild<QAbstractButton *>(u"products-filter"_s), Qt::LeftButton);
        auto *sheet = ui::test::shownChild<StockFilterSheet>(router().view());
        ASSERT_NE(sheet, nullptr);
        // Rows are indexed by the filter's enum value, so the enum order must match the order of
        // the sheet's rows.
        QTest::mouseClick(sheet->rows().at(int(filter)), Qt::LeftButton);
        // Tapping a row must also close the sheet before the screen's filter is checked.
        ASSERT_TRUE(ui::test::noneShown<StockFilterSheet>(router().view()));
        ASSERT_TRUE(waitUntil([&] { return list->stockFilter() == filter; }));
    }
    void longPress(CategoryChip *chip)
    {
        ASSERT_NE(chip, nullptr);
        QTest::mousePress(chip, Qt::LeftButton);
        // Holds the press 150 ms past the chip's long-press delay so the long press fires before
        // the release.
        QTest::qWait(CategoryChip::longPressMs + 150);
        QTest::mouseRelease(chip, Qt::LeftButton);
    }

    ProductsListScreen *list = nullptr;
    QString drinks, food, cleaning, cola, rice, soap, pasta;
};

TEST_F(ProductsListScreenTest, AShopWithoutCategoriesGetsTheDefaultsAndACashierGetsAReadOnlyList)
{
    container().authControllerProvider().setUser(cashier);
    // One product and no category: opening the list is what seeds the default categories.
    addProduct({.name = u"Bougie"_s, .sale = 500});
    ASSERT_NE(openList(), nullptr);
    // The default categories are written on the worker after the list opens.
    ASSERT_TRUE(waitUntil([&] { return chipTexts().size() == 5; })) << chipTexts().join(u", "_s).toStdString();
    // "Tous" first, then the four defaults in name order, each with its emoji.
    EXPECT_EQ(chipTexts(),
              (QStringList{u"Tous"_s, u"🍞 Aliments"_s, u"🥤 Boissons"_s, u"📦 Divers"_s, u"🧴 Entretien"_s}));
    // "Tous" is only a chip; the table holds the four defaults.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM categories"_s), 4);

    // Nothing of the editing side for a cashier.
    EXPECT_EQ(list->findChild<QWidget *>(u"add-category-chip"_s), nullptr);
    EXPECT_EQ(list->findChild<QWidget *>(u"add-product"_s), nullptr);
    EXPECT_EQ(list->findChild<QWidget *>(u"quick-actions"_s), nullptr);
    EXPECT_FALSE(view().cards()->isTappable());
    grab(u"products_list_cashier"_s);
    // A tap on the first card and a long press on the first real category chip; for a cashier
    // neither leaves the route nor opens the action sheet.
    QTest::mouseClick(view().cards()->viewport(), Qt::LeftButton, {}, view().cards()->cardRect(0).center());
    longPress(view().chips().at(1));
    QTest::qWait(100);
    EXPECT_EQ(router().location(), u"/products"_s);
    EXPECT_EQ(ui::test::visibleChild<CategoryActionSheet>(router().view()), nullptr);

    // Initials from the cashier's name "jean  paul rakoto" come out as two letters, though the
    // name has three words.
    EXPECT_EQ(view().header()->avatar()->initials(), u"JP"_s);
    EXPECT_EQ(view().header()->subtitleLabel()->text(), u"Korvi+"_s);

    // Deleting every category does not bring them back while the shop stays open.
    for (const data::Category &category : await(container().categoriesRepositoryProvider()->getAll()))
        await(container().categoriesRepositoryProvider()->softDelete(category.id));
    EXPECT_TRUE(waitUntil([&] { return chipTexts() == QStringList{u"Tous"_s}; }));
    // Leaving and reopening the list checks that the defaults are not seeded a second time.
    router().go(u"/home"_s);
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(chipTexts(), QStringList{u"Tous"_s});
}

TEST_F(ProductsListScreenTest, ChipsSearchAndStockFilterNarrowTheCardsButNotTheFigures)
{
    ASSERT_NE(openSmallCatalogue(), nullptr);
    EXPECT_EQ(cardNames(), (QStringList{u"Coca Cola"_s, u"Pâtes — sac · Panzani"_s, u"Riz"_s, u"Savon"_s}));
    EXPECT_EQ(label(u"figure-total"_s), u"4"_s);
    EXPECT_EQ(label(u"figure-alerts"_s), u"2"_s); // Riz out of stock, Savon at its threshold
    EXPECT_EQ(label(u"figure-units"_s), u"32"_s);
    EXPECT_EQ(label(u"figure-in-stock"_s), u"3"_s);
    EXPECT_EQ(label(u"catalogue-count"_s), u"4 produits"_s);

    QTest::mouseClick(view().chipFor(drinks), Qt::LeftButton);
    EXPECT_EQ(cardNames(), QStringList{u"Coca Cola"_s});
    EXPECT_TRUE(view().chipFor(drinks)->isSelected());
    // chipFor(std::nullopt) is the "Tous" chip, which loses its selection when a category is
    // picked.
    EXPECT_FALSE(view().chipFor(std::nullopt)->isSelected());
    QTest::mouseClick(view().chipFor(std::nullopt), Qt::LeftButton);
    EXPECT_EQ(cardNames().size(), 4);
    EXPECT_TRUE(view().chipFor(std::nullopt)->isSelected());

    // Surrounding spaces and letter case do not stop the match.
    ui::test::typeText(view().searchField(), u"  COCA "_s);
    EXPECT_EQ(cardNames(), QStringList{u"Coca Cola"_s});
    view().searchField()->setText(u"panzani"_s); // an attribute value, not the name
    EXPECT_EQ(cardNames(), QStringList{u"Pâtes — sac · Panzani"_s});
    view().searchField()->setText(u"5449"_s); // barcodes are not searched
    EXPECT_TRUE(cardNames().isEmpty());
    EXPECT_TRUE(view().emptyCard()->isVisible());
    // The count keeps the catalogue total even when no card is shown.
    EXPECT_EQ(label(u"catalogue-count"_s), u"4 produits"_s);
    view().searchField()->clear();

    pickFilter(CatalogueStockFilter::low);
    // The low filter takes the out-of-stock Riz as well as Savon at its threshold; out keeps only
    // Riz.
    EXPECT_EQ(cardNames(), (QStringList{u"Riz"_s, u"Savon"_s}));
    pickFilter(CatalogueStockFilter::out);
    EXPECT_EQ(cardNames(), QStringList{u"Riz"_s});
    EXPECT_EQ(list->displayedProducts().size(), 1);
    EXPECT_EQ(view().cards()->itemAt(0).status, core::StockStatus::rupture);
    grab(u"products_list_filtered"_s);
    pickFilter(CatalogueStockFilter::all);
    EXPECT_EQ(cardNames().size(), 4);

    // A product changed elsewhere shows at once.
    await(products()->softDelete(rice));
    // The deletion goes through the repository, not the screen, and the list follows on its own;
    // the total figure drops too, unlike under filters.
    EXPECT_TRUE(waitUntil([&] { return cardNames().size() == 3; }));
    EXPECT_EQ(label(u"figure-total"_s), u"3"_s);
}

TEST_F(ProductsListScreenTest, AnAdministratorEditsFromTheListAndLosesTheControlsWhenTheRoleChanges)
{
    ASSERT_NE(openSmallCatalogue(), nullptr);
    // Switching to the administrator while the list is open makes the same screen's cards tappable
    // and adds the editing controls, without navigating again.
    container().authControllerProvider().setUser(admin);
    ASSERT_TRUE(waitUntil([&] { return list->view() && list->view()->cards()->isTappable(); }));
    ASSERT_NE(list->findChild<QWidget *>(u"add-category-chip"_s), nullptr);
    ASSERT_NE(list->findChild<QWidget *>(u"quick-actions"_s), nullptr);
    EXPECT_EQ(view().header()->avatar()->initials(), u"P"_s);
    grab(u"products_list_admin"_s);

    ProductCardList *cards = view().cards();
    // Row 2 is Riz in the list Coca Cola, Pâtes, Riz, Savon, so the tap opens Riz's edit route.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(2).center());
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products/edit/"_s + rice; }));
    router().pop();
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products"_s; }));

    click(list->findChild<QAbstractButton *>(u"quick-print-labels"_s));
    // The print-labels quick action only shows a snackbar here.
    EXPECT_TRUE(snackSays(u"Imprimer des étiquettes QR pour produits"_s));
    click(list->findChild<QAbstractButton *>(u"add-product"_s));
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products/new"_s; }));
    router().pop();

    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products"_s; }));
    // Back to the cashier: the controls go away on the open screen.
    container().authControllerProvider().setUser(cashier);
    ASSERT_TRUE(waitUntil([&] { return list->view() && !list->view()->cards()->isTappable(); }));
    EXPECT_EQ(view().findChild<QWidget *>(u"add-category-chip"_s), nullptr);
    EXPECT_EQ(view().findChild<QWidget *>(u"quick-actions"_s), nullptr);
}

TEST_F(ProductsListScreenTest, ManagingTheSelectedCategoryRenamesItOrDeletesItAndReturnsToTous)
{
    ASSERT_NE(openSmallCatalogue(), nullptr);
    // A deleted product still filed under Boissons, used later to check that deleting the category
    // clears it too.
    const QString gone = addProduct({.name = u"Vieux soda"_s, .category = drinks});
    await(products()->softDelete(gone));
    container().authControllerProvider().setUser(admin);
    ASSERT_TRUE(waitUntil([&] { return list->view() && list->view()->cards()->isTappable(); }));

    // Renaming and clearing the emoji.
    longPress(view().chipFor(drinks));
    auto *actions = ui::test::shownChild<CategoryActionSheet>(router().view());
    ASSERT_NE(actions, nullptr);
    grab(u"products_list_category_actions"_s);
    QTest::mouseClick(actions->editRow(), Qt::LeftButton);
    auto *editor = ui::test::shownChild<CategoryEditorSheet>(router().view());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameField()->text(), u"Boissons"_s);
    retype(editor->nameField(), u"Eaux"_s);
    for (QToolButton *cell : editor->emojiCells()) {
        if (cell->text() == u"🥤"_s)
            QTest::mouseClick(cell, Qt::LeftButton); // the chosen one again: no emoji
    }
    // save() is called directly rather than through the button.
    editor->save();
    ASSERT_TRUE(waitUntil([&] { return chipTexts().contains(u"Eaux"_s); }));
    // Clearing the emoji stores a NULL icon.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM categories WHERE name = 'Eaux' AND icon IS NULL"_s), 1);

    // Deleting another category leaves the selection; deleting the selected one resets it.
    QTest::mouseClick(view().chipFor(drinks), Qt::LeftButton);
    longPress(view().chipFor(food));
    QTest::mouseClick(ui::test::shownChild<CategoryActionSheet>(router().view())->deleteRow(), Qt::LeftButton);
    // Cancelling keeps all three categories and leaves the selection on Eaux.
    answer(false);
    ASSERT_TRUE(ui::test::noneShown<ui::ConfirmDialog>(router().view()));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM categories WHERE deleted_at IS NULL"_s), 3);
    EXPECT_EQ(list->selectedCategoryId(), drinks);

    longPress(view().chipFor(drinks));
    QTest::mouseClick(ui::test::shownChild<CategoryActionSheet>(router().view())->deleteRow(), Qt::LeftButton);
    auto *dialog = ui::test::shownChild<ui::ConfirmDialog>(router().view());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageLabel()->text(), u"Supprimer « Eaux » ? Ses produits passeront en « Sans catégorie »."_s);
    answer(true);
    EXPECT_TRUE(snackSays(u"Catégorie supprimée"_s));
    // Deleting the selected category drops the selection back to "Tous", so all four live cards
    // return.
    ASSERT_TRUE(waitUntil([&] { return !list->selectedCategoryId().has_value(); }));
    EXPECT_TRUE(waitUntil([&] { return cardNames().size() == 4; }));
    EXPECT_TRUE(view().chipFor(std::nullopt)->isSelected());
    // Its products stay, without a category, the deleted one included.
    EXPECT_FALSE(storedProduct(cola)->categoryId.has_value());
    EXPECT_FALSE(storedProduct(gone)->categoryId.has_value());
    // Four live products remain: deleting the category removes none of them.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products WHERE deleted_at IS NULL"_s), 4);
}

TEST_F(ProductsListScreenTest, TheNewCategoryChipCreatesTheCategoryFromTheEditor)
{
    ASSERT_NE(openSmallCatalogue(), nullptr);
    container().authControllerProvider().setUser(admin);
    ASSERT_TRUE(waitUntil([&] { return list->findChild<CategoryChip *>(u"add-category-chip"_s) != nullptr; }));
    auto *add = list->findChild<CategoryChip *>(u"add-category-chip"_s);
    // The add chip is the dashed one.
    EXPECT_TRUE(add->isDashed());
    QTest::mouseClick(add, Qt::LeftButton);
    auto *editor = ui::test::shownChild<CategoryEditorSheet>(router().view());
    ASSERT_NE(editor, nullptr);
    ui::test::typeText(editor->nameField(), u"  Plomberie "_s);
    editor->save();
    // The editor trims the name and picks 🔧 for it, and the chip puts the emoji before the name.
    EXPECT_TRUE(waitUntil([&] { return chipTexts().contains(u"🔧 Plomberie"_s); }));
}

} // namespace
} // namespace korvi::products::test
