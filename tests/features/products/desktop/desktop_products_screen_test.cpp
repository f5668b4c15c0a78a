/*
 * Exercises the desktop products screen, the administrator's table of the catalogue, through real
 * clicks, keys and router locations. The fixture seeds two categories and four products, opens the
 * screen and waits for all four rows; its helpers read names and cell text from the table model
 * and click header sections or rows where they appear on screen. The tests cover sorting by
 * header, the chips, search and stock filter beside the footer totals, the row menu with the
 * detail panel and deletion, a narrow layout, a non-administrator's reduced controls, the chip
 * strips of both roles at 1280 pixels, and opening a product by its barcode.
 */
#include "../catalogue/catalogue_test_support.h"
#include "app/routes/shell_setup.h"
#include "support/chip_row_checks.h"
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/common/data_export_button.h"
#include "features/products/categories/category_chip.h"
#include "features/products/desktop/product_detail_panel.h"
#include "features/products/desktop/product_table_model.h"
#include "support/pdf_file.h"
#include "ui/app_colors.h"
#include "ui/icon_tile_button.h"
#include "ui/text_input_dialog.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QTableView>

namespace korvi::products::test {
namespace {

using namespace Qt::StringLiterals;

class DesktopProductsScreenTest : public CatalogueScreenTest
{
protected:
    // Seeds the catalogue every test reads: Abricot (400 / 500 Ar, stock 2, Boissons), Coca (900 /
    // 1000 Ar, stock 0, a barcode, no category), banane (100 / 300 Ar, stock 8, fruits, colour
    // Jaune) and zeste (50 / 0 Ar, stock 12, fruits). Returns null when the screen does not open;
    // otherwise it waits until the model holds the four rows, so no test reads a table that is
    // still filling.
    DesktopProductsScreen *openCatalogue()
    {
        fruit = addCategory(u"fruits"_s, u"🍎"_s);
        drinks = addCategory(u"Boissons"_s);
        apricot = addProduct({.name = u"Abricot"_s, .purchase = 400, .sale = 500, .stock = 2, .category = drinks});
        cola = addProduct({.name = u"Coca"_s, .purchase = 900, .sale = 1000, .stock = 0,
                           .barcode = u"5449000000996"_s});
        banana = addProduct({.name = u"banane"_s, .purchase = 100, .sale = 300, .stock = 8, .category = fruit,
                             .attributes = {{u"Couleur"_s, u"Jaune"_s}}});
        zest = addProduct({.name = u"zeste"_s, .purchase = 50, .sale = 0, .stock = 12, .category = fruit});
        table = openProducts<DesktopProductsScreen>();
        if (table)
            waitUntil([this] { return table->model()->rowCount() == 4; });
        return table;
    }
    // Names in the order the model currently shows them, after its sort, chip, search and stock
    // filter.
    QStringList rowNames()
    {
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names.append(table->model()->entryAt(row).product.name);
        return names;
    }
    // Display text of one cell, read from the model rather than from the painted view.
    QString cell(int row, ProductTableColumn column)
    {
        return table->model()->index(row, int(column)).data().toString();
    }
    // Clicks the middle of the column's header section in viewport coordinates, so the click lands
    // on that section whatever the column widths or horizontal scroll.
    void clickHeader(ProductTableColumn column)
    {
        QHeaderView *header = table->table()->horizontalHeader();
        const int x = header->sectionViewportPosition(int(column)) + header->sectionSize(int(column)) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Centre of the row's cell in column 1, in the table viewport's coordinates, for mouse clicks
    // on a row.
    QPoint rowPoint(int row) { return table->table()->visualRect(table->model()->index(row, 1)).center(); }
    // Text of the screen's QLabel with that object name; the label is expected to exist.
    QString text(const QString &name) { return table->findChild<QLabel *>(name)->text(); }

    // Set by openCatalogue; the QString members hold the ids returned for the seeded categories
    // and products.
    DesktopProductsScreen *table = nullptr;
    QString fruit, drinks, apricot, cola, banana, zest;
};

// The default sort is stock ascending (0, 2, 8, 12), marked by an arrow and the brand colour in
// the stock header, and each row's KeyRole is "product-row-" followed by its product id.
TEST_F(DesktopProductsScreenTest, OpensOnTheStockAndSortsEachColumnFromItsHeader)
{
    ASSERT_NE(openCatalogue(), nullptr);
    EXPECT_EQ(rowNames(), (QStringList{u"Coca"_s, u"Abricot"_s, u"banane"_s, u"zeste"_s}));
    EXPECT_EQ(table->model()->headerData(int(ProductTableColumn::stock), Qt::Horizontal).toString(), u"Stock ↑"_s);
    EXPECT_EQ(table->model()->headerData(int(ProductTableColumn::stock), Qt::Horizontal, Qt::ForegroundRole)
                  .value<QColor>(),
              ui::colors::brandViolet);
    EXPECT_EQ(table->model()->index(0, 0).data(ProductTableModel::KeyRole).toString(), u"product-row-"_s + cola);

    // The cells of one row.
    EXPECT_EQ(cell(2, ProductTableColumn::name), u"banane — Jaune"_s);
    EXPECT_EQ(cell(2, ProductTableColumn::category), u"fruits"_s);
    EXPECT_EQ(cell(0, ProductTableColumn::category), u"—"_s);
    // Margin is taken on the sale price and cut to a whole percent: banane gives (300 − 100) / 300
    // = 66.6 %, shown 66 %; its value is stock at purchase price, 8 × 100 = 800 Ar.
    EXPECT_EQ(cell(2, ProductTableColumn::margin), u"66 %"_s);
    EXPECT_EQ(cell(2, ProductTableColumn::value), u"800 Ar"_s);
    // Status follows the stock: Coca at 0 is critical, Abricot at 2 is low, zeste at 12 is fine.
    EXPECT_EQ(cell(0, ProductTableColumn::status), u"Critique"_s);
    EXPECT_EQ(cell(1, ProductTableColumn::status), u"Stock bas"_s);
    EXPECT_EQ(cell(3, ProductTableColumn::status), u"OK"_s);
    EXPECT_EQ(table->model()->index(3, int(ProductTableColumn::margin)).data(Qt::ForegroundRole).value<QColor>(),
              ui::colors::warningOrange); // no sale price: 0 %

    // A first click sorts ascending (zeste 0 %, Coca 10 %, Abricot 20 %, banane 66 %); a second
    // click on the same header reverses it and turns the arrow down.
    clickHeader(ProductTableColumn::margin);
    EXPECT_EQ(rowNames(), (QStringList{u"zeste"_s, u"Coca"_s, u"Abricot"_s, u"banane"_s}));
    clickHeader(ProductTableColumn::margin);
    EXPECT_EQ(rowNames(), (QStringList{u"banane"_s, u"Abricot"_s, u"Coca"_s, u"zeste"_s}));
    EXPECT_EQ(table->model()->headerData(int(ProductTableColumn::margin), Qt::Horizontal).toString(), u"Marge ↓"_s);
    // Names sort without regard to case, so "banane" falls between Abricot and Coca.
    clickHeader(ProductTableColumn::name);
    EXPECT_EQ(rowNames(), (QStringList{u"Abricot"_s, u"banane"_s, u"Coca"_s, u"zeste"_s}));
    // A product without a category comes first, then Boissons before fruits, with banane ahead of
    // zeste inside fruits.
    clickHeader(ProductTableColumn::category);
    EXPECT_EQ(rowNames(), (QStringList{u"Coca"_s, u"Abricot"_s, u"banane"_s, u"zeste"_s}));
    // Values are 0 for Coca, 600 for zeste and 800 for both Abricot and banane; only the two ends
    // are checked, with banane last.
    clickHeader(ProductTableColumn::value);
    EXPECT_EQ(rowNames().first(), u"Coca"_s);
    EXPECT_EQ(rowNames().last(), u"banane"_s);
    // The status header is not sortable, so clicking it leaves the sort exactly as it was.
    const ProductTableSort before = table->sort();
    clickHeader(ProductTableColumn::status); // not sortable
    EXPECT_EQ(table->sort(), before);
    grab(u"desktop_products_sorted"_s);
}

TEST_F(DesktopProductsScreenTest, ChipsSearchAndFilterMenuNarrowTheRowsWhileTheFooterCountsEverything)
{
    ASSERT_NE(openCatalogue(), nullptr);
    // The footer counts all four products whatever the chips, search or filter show later in this
    // test.
    EXPECT_EQ(text(u"products-footer-count"_s), u"4 produits"_s);
    // Stock values at purchase price: 800 + 800 + 600, Coca has none; margins 20, 10, 66, 0.
    EXPECT_EQ(text(u"products-footer-value"_s), u"Valeur du stock : 2 200 Ar"_s);
    // The average is the plain mean of the four margins, 96 / 4 = 24 %, with zeste's 0 % counted.
    EXPECT_EQ(text(u"products-footer-margin"_s), u"Marge moyenne : 24 %"_s);
    // The footer's stock value must equal the shop-wide stock value provider, which may update
    // later, hence the wait.
    const auto stockValue = container().stockValueProvider();
    EXPECT_TRUE(waitUntil([&] {
        return stockValue->value().hasValue() && stockValue->value().value().costValue == table->totals().stockValue;
    })) << "the footer and the shop's stock value agree";
    // "Tous" counts every product; a category chip puts its icon, when it has one, before its
    // name.
    auto *all = table->findChild<CategoryChip *>(u"category-chip-all"_s);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->text(), u"Tous (4)"_s);
    EXPECT_EQ(table->findChild<CategoryChip *>(u"category-chip-"_s + fruit)->text(), u"🍎 fruits"_s);
    EXPECT_EQ(table->findChild<CategoryChip *>(u"category-chip-"_s + drinks)->text(), u"Boissons"_s);

    // Choosing a category chip narrows the rows to it, unselects "Tous" and shows the rename
    // control.
    QTest::mouseClick(table->findChild<CategoryChip *>(u"category-chip-"_s + fruit), Qt::LeftButton);
    EXPECT_EQ(rowNames(), (QStringList{u"banane"_s, u"zeste"_s}));
    EXPECT_FALSE(all->isSelected());
    auto *rename = table->findChild<QWidget *>(u"rename-category"_s);
    EXPECT_TRUE(rename->isVisible());

    auto *search = table->findChild<QLineEdit *>(u"products-table-search"_s);
    // The search ignores surrounding spaces and case, and finds banane through its attribute value
    // Jaune.
    ui::test::typeText(search, u" JAUNE "_s);
    EXPECT_EQ(rowNames(), QStringList{u"banane"_s});
    // With the fruits chip still selected, Coca, whose barcode begins with these digits, is
    // outside the chosen category, so no row is left and the empty view shows.
    search->setText(u"5449"_s);
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_TRUE(table->findChild<QWidget *>(u"products-table-empty"_s)->isVisible());
    search->clear();

    QTest::mouseClick(all, Qt::LeftButton);
    // Back on "Tous", the first stock filter entry keeps the low rows (Coca 0, Abricot 2) and the
    // second only Coca at 0; an active filter turns the filter button's icon violet.
    QTest::mouseClick(table->findChild<QAbstractButton *>(u"products-table-filter"_s), Qt::LeftButton);
    grab(u"desktop_products_filter_menu"_s);
    tapMenuRow(u"stock-filter-menu"_s, u"stock-filter-1"_s);
    EXPECT_EQ(rowNames(), (QStringList{u"Coca"_s, u"Abricot"_s}));
    EXPECT_EQ(table->findChild<ui::IconTileButton *>(u"products-table-filter"_s)->iconColor(), ui::colors::brandViolet);
    table->openFilterMenu();
    tapMenuRow(u"stock-filter-menu"_s, u"stock-filter-2"_s);
    EXPECT_EQ(rowNames(), QStringList{u"Coca"_s});
    // The footer and the "Tous" chip still count all four products while the filter hides three.
    EXPECT_EQ(text(u"products-footer-count"_s), u"4 produits"_s);
    EXPECT_EQ(all->text(), u"Tous (4)"_s);

    // The export takes exactly the rows shown, in their order.
    table->setStockFilter(CatalogueStockFilter::low);
    table->findChild<common::DataExportButton *>()->exportPdf();
    // The export is shared asynchronously, so the test waits for its one PDF, then finds Coca
    // before Abricot as in the stock order, and no banane, whose 8 is above the low filter.
    ASSERT_TRUE(waitUntil([&] { return exports->shared.size() == 1; }));
    const QString pdf = korvi::test::PdfFile(exports->shared.first().pdf).text();
    EXPECT_LT(pdf.indexOf(u"Coca"_s), pdf.indexOf(u"Abricot"_s));
    EXPECT_FALSE(pdf.contains(u"banane"_s));

    // A category deleted elsewhere: every category shows again and "Renommer" goes.
    table->setStockFilter(CatalogueStockFilter::all);
    // Selecting fruits first shows the rename control, so its hiding afterwards proves the
    // deletion was noticed.
    table->selectCategory(fruit);
    await(container().categoriesRepositoryProvider()->softDelete(fruit));
    EXPECT_TRUE(waitUntil([&] { return rowNames().size() == 4; }));
    EXPECT_FALSE(rename->isVisible());
}

TEST_F(DesktopProductsScreenTest, RowsOpenTheFormAndTheRowMenuDeletesAfterConfirmation)
{
    ASSERT_NE(openCatalogue(), nullptr);
    // Ctrl+N works without a click first.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : table, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products/new"_s; }));
    router().pop();
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products"_s; }));

    // For the administrator a plain click on row 1, Abricot, opens its edit form rather than the
    // detail panel.
    QTest::mouseClick(table->table()->viewport(), Qt::LeftButton, {}, rowPoint(1));
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products/edit/"_s + apricot; }));
    router().pop();
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products"_s; }));

    // The administrator's way to the detail panel: the row menu.
    table->openRowMenu(2, table->mapToGlobal(QPoint(200, 200)));
    grab(u"desktop_products_row_menu"_s);
    tapMenuRow(u"product-row-menu"_s, u"row-menu-detail"_s);
    ASSERT_NE(table->detailPanel(), nullptr);
    EXPECT_EQ(table->selectedProductId(), banana);
    EXPECT_EQ(table->detailPanel()->findChild<QLabel *>(u"product-detail-stock"_s)->text(), u"8 (seuil : 5)"_s);
    EXPECT_TRUE(table->model()->index(2, 0).data(ProductTableModel::SelectedRole).toBool());
    grab(u"desktop_products_detail"_s);
    // The panel's stock entry button opens the stock entry route with the product id as a query
    // parameter.
    click(table->detailPanel()->findChild<QAbstractButton *>(u"product-detail-entry"_s));
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/stock/entry?productId="_s + banana; }));
    router().pop();
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products"_s; }));
    ASSERT_NE(table->detailPanel(), nullptr) << "coming back shows the screen as it was";

    // Deleting another product leaves the panel; answering no deletes nothing.
    table->openRowMenu(0, table->mapToGlobal(QPoint(200, 200)));
    tapMenuRow(u"product-row-menu"_s, u"row-menu-delete"_s);
    // The confirmation quotes the product of the row chosen, here Coca at row 0.
    auto *dialog = ui::test::shownChild<ui::ConfirmDialog>(router().view());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageLabel()->text(), u"Supprimer « Coca » ?"_s);
    // Refusing deletes nothing; the menu is opened again for the second try.
    answer(false);
    table->openRowMenu(0, table->mapToGlobal(QPoint(200, 200)));
    tapMenuRow(u"product-row-menu"_s, u"row-menu-delete"_s);
    answer(true);
    // The deletion is soft: the row leaves the table but the stored product stays, with deletedAt
    // set and active false, and banane's panel stays open.
    ASSERT_TRUE(waitUntil([&] { return rowNames().size() == 3; }));
    EXPECT_TRUE(storedProduct(cola)->deletedAt.has_value());
    EXPECT_FALSE(storedProduct(cola)->active);
    EXPECT_NE(table->detailPanel(), nullptr);

    // The product of the panel deleted elsewhere: the panel closes.
    await(products()->softDelete(banana));
    EXPECT_TRUE(waitUntil([&] { return table->detailPanel() == nullptr; }));
}

TEST_F(DesktopProductsScreenTest, WithTheDetailPanelOpenOnASmallScreenEveryFigureStaysInSight)
{
    ASSERT_NE(openCatalogue(), nullptr);
    // A 1280-pixel screen less the 216 of the sidebar, which this test has not.
    router().view()->resize(1280 - 216, 680);
    // Selecting a product opens the detail panel beside the table.
    table->selectProduct(banana);
    ASSERT_NE(table->detailPanel(), nullptr);
    QTableView *view = table->table();
    QHeaderView *header = view->horizontalHeader();
    router().view()->show();
    // Sum of all header section widths, compared with the viewport to tell whether every column
    // fits.
    const auto columnsWidth = [header] {
        int total = 0;
        for (int column = 0; column < header->count(); ++column)
            total += header->sectionSize(column);
        return total;
    };
    // Once the table is laid out at its narrower width (narrower than the columns at
    // their full widths), every column fits in it.
    ASSERT_TRUE(waitUntil([&] {
        // A horizontal scroll range of 0 means no sideways scrolling is needed; on timeout the
        // message prints both widths.
        return view->viewport()->width() < 836 && columnsWidth() <= view->viewport()->width()
            && view->horizontalScrollBar()->maximum() == 0;
    })) << "viewport " << view->viewport()->width() << ", columns " << columnsWidth();
    EXPECT_GE(header->sectionSize(int(ProductTableColumn::value)), 78) << "room for 129 600 Ar";
    EXPECT_GE(header->sectionSize(0), 150);
    grab(u"desktop_products_detail_small_screen"_s);

    // The panel closed, the columns take their full widths again.
    table->selectProduct(std::nullopt);
    // Clearing the selection closes the panel, and the value column goes back to its full width of
    // 104.
    EXPECT_TRUE(waitUntil([&] { return header->sectionSize(int(ProductTableColumn::value)) == 104; }));
}

TEST_F(DesktopProductsScreenTest, AUserWhoIsNotAnAdministratorKeepsOnlyReadingAndTheDetailPanel)
{
    ASSERT_NE(openCatalogue(), nullptr);
    // The user changes while the screen is open; the wait shows the controls hide on that change
    // without reopening.
    container().authControllerProvider().setUser(cashier);
    ASSERT_TRUE(waitUntil([&] { return !table->findChild<QWidget *>(u"add-product"_s)->isVisible(); }));
    for (const char *name : {"new-category", "scan-product"})
        EXPECT_FALSE(table->findChild<QWidget *>(QString::fromLatin1(name))->isVisible()) << name;
    // No row menu is given to this user, and addProduct() leaves the router on /products.
    EXPECT_EQ(table->openRowMenu(0, QPoint()), nullptr);
    table->addProduct();
    // For this user a row click opens the detail panel in place instead of the form, and the panel
    // has no edit button.
    QTest::mouseClick(table->table()->viewport(), Qt::LeftButton, {}, rowPoint(1));
    ASSERT_NE(table->detailPanel(), nullptr);
    EXPECT_EQ(router().location(), u"/products"_s);
    EXPECT_EQ(table->detailPanel()->findChild<QWidget *>(u"product-detail-edit"_s), nullptr);
    click(table->detailPanel()->findChild<QAbstractButton *>(u"product-detail-close"_s));
    EXPECT_EQ(table->detailPanel(), nullptr);
}

// The administrator's table and the cashier's cards, each with its strip of chips.
struct ChipStripCase
{
    // "admin" opens the desktop table, "cashier" the products list as the cashier user; the role
    // also names the test instance and its screenshot.
    const char *role;
    // Object name of the QAbstractScrollArea that holds that screen's chips.
    const char *strip;
};

// Parameterised over ChipStripCase while reusing the desktop fixture's setup and helpers.
class CategoryChipsAtTheSmallestWindowTest : public DesktopProductsScreenTest,
                                             public ::testing::WithParamInterface<ChipStripCase>
{
};

TEST_P(CategoryChipsAtTheSmallestWindowTest, ScrollSidewaysWithoutABarOverThem)
{
    // The program's frame, its rail beside the page, at the smallest window it allows.
    app::installShell(router(), container());
    router().view()->resize(1280, 720);
    // Nine long names overflow the strip; with the "Tous" chip they make the ten chips waited for
    // below.
    for (const QString &name : {u"Épicerie sèche"_s, u"Produits laitiers"_s, u"Hygiène et beauté"_s,
                                u"Articles ménagers"_s, u"Fournitures scolaires"_s, u"Quincaillerie"_s,
                                u"Boissons fraîches"_s, u"Fruits et légumes"_s, u"Boulangerie"_s})
        addCategory(name);
    addProduct({.name = u"Riz"_s, .sale = 3000});
    const bool cashierSide = QByteArrayView(GetParam().role) == "cashier";
    if (cashierSide)
        container().authControllerProvider().setUser(cashier);
    // Away from the sections first, so that they come back inside the frame.
    router().go(u"/history"_s);
    // Both screen types are cast to QWidget so one pointer can hold either.
    QWidget *page = cashierSide ? static_cast<QWidget *>(openProducts<ProductsListScreen>())
                                  : static_cast<QWidget *>(openProducts<DesktopProductsScreen>());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<CategoryChip *>().size() >= 10; }));
    auto *strip = page->findChild<QAbstractScrollArea *>(QString::fromLatin1(GetParam().strip));
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(waitUntil([&] { return strip->horizontalScrollBar()->isVisible(); }))
        << "the chips should need scrolling here";
    // Lets pending layout settle before the chip positions are compared with the scroll bar.
    QCoreApplication::processEvents();
    ui::test::expectChipsClearOfTheScrollBar(strip);
    grab(QString::fromLatin1(GetParam().role) + u"_products_1280_chips"_s);
}

// Names each instance after its role, so the two runs read as admin and cashier.
INSTANTIATE_TEST_SUITE_P(BothSides, CategoryChipsAtTheSmallestWindowTest,
                         ::testing::Values(ChipStripCase{"admin", "products-table-chips"},
                                           ChipStripCase{"cashier", "category-chips"}),
                         [](const auto &instance) { return std::string(instance.param.role); });

TEST_F(DesktopProductsScreenTest, ScanningACodeOpensTheFormOfItsProduct)
{
    ASSERT_NE(openCatalogue(), nullptr);
    click(table->findChild<QAbstractButton *>(u"scan-product"_s));
    // The scanner screen offers a text dialog for the code; typing Coca's barcode and pressing
    // Return goes to Coca's edit form and closes the scanner.
    auto *scanner = ui::test::shownChild<common::BarcodeScannerScreen>(router().view());
    ASSERT_NE(scanner, nullptr);
    auto *codeDialog = ui::test::shownChild<ui::TextInputDialog>(scanner);
    ASSERT_NE(codeDialog, nullptr);
    grab(u"desktop_products_scan"_s);
    ui::test::typeText(codeDialog->findChild<QLineEdit *>(), u"5449000000996"_s);
    QTest::keyClick(codeDialog->findChild<QLineEdit *>(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/products/edit/"_s + cola; }));
    EXPECT_TRUE(ui::test::noneShown<common::BarcodeScannerScreen>(router().view()));
}

} // namespace
} // namespace korvi::products::test
