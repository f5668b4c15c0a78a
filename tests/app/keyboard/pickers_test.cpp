#include "keyboard_across_screens_support.h"

#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/expenses/expenses_repository.h"
#include "features/expenses/desktop_expenses_screen.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/products/desktop/desktop_products_screen.h"
#include "features/products/desktop/product_table_model.h"
#include "features/reports/date_range_picker_dialog.h"
#include "features/reports/desktop_reports_screen.h"
#include "features/reports/report_period_navigator.h"
#include "features/reports/report_period_tabs.h"
#include "features/stock/entry_exit/product_choice_sheet.h"
#include "features/stock/entry_exit/stock_entry_screen.h"
#include "ui/confirm_dialog.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace korvi::app::test {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// The screen of type T the window shows now, once it does.
template<class T>
T *shownScreen(QWidget *view)
{
    T *found = nullptr;
    waitUntil([&] { return (found = ui::test::visibleChild<T>(view)) != nullptr; }, 5000);
    return found;
}

// The surface of type T (a dialog over the window) that has the keyboard, once it does.
template<class T>
T *activeSurface()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(QApplication::activeModalWidget())) != nullptr; }, 3000);
    return found;
}

// The pop-up menu open now, once one is.
QMenu *openMenu()
{
    QMenu *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 3000);
    return found;
}

// True once no pop-up menu is open and `window` is active again. The offscreen
// platform leaves no window active once a pop-up closes, where a desktop gives the
// activation back to the window under it: the test does what the desktop does.
bool menuClosedOver(QWidget *window)
{
    if (!waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 3000))
        return false;
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    return true;
}

// A key as a keyboard gives it while a pop-up menu is open: to the menu (its row that
// has the focus, when one has it), whatever widget of the window has the focus.
void pressInMenu(int key)
{
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no menu is open";
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key(key));
}

// The widget of the open menu that has the focus, if any.
QWidget *focusedInMenu()
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? popup->focusWidget() : nullptr;
}

// The product sheet of the stock entry: Tab reaches its product box, Enter opens the
// sheet with the keyboard on a marked row, Down moves the mark and Enter picks that
// product; the entry then records from the keyboard alone.
TEST_F(KeyboardAcrossScreensTest, StockEntryPicksItsProductWithDownAndEnter)
{
    ASSERT_TRUE(signInAsOwner(QStringLiteral("/stock/entry")));
    auto *screen = shownScreen<stock::StockEntryScreen>(router().view());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return focused() && screen->isAncestorOf(focused()); }));

    ASSERT_TRUE(tabTo(QStringLiteral("stock-form-product")));
    press(Qt::Key_Return);
    auto *sheet = openSheet<stock::ProductChoiceSheet>();
    ASSERT_NE(sheet, nullptr) << "Enter on the product box opens the sheet";
    QListWidget *list = sheet->list();
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(keyboardIn(sheet));
    EXPECT_EQ(focused(), list) << "the keyboard is on " << focusedName().toStdString();
    EXPECT_TRUE(marksRow(list, 0, ringedInViolet)) << "the sheet opens with its first row marked";
    grab(QStringLiteral("keyboard_stock_product_sheet"));

    press(Qt::Key_Down);
    EXPECT_TRUE(marksRow(list, 1, ringedInViolet)) << "Down moves the mark to the second row";
    press(Qt::Key_Up);
    EXPECT_TRUE(marksRow(list, 0, ringedInViolet)) << "Up moves it back";
    press(Qt::Key_Down);
    ASSERT_TRUE(marksRow(list, 1, ringedInViolet));
    const QString picked = list->item(1)->data(Qt::UserRole).toString();
    const QString pickedName = list->item(1)->text();
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone<stock::ProductChoiceSheet>()) << "Enter picks the marked product";
    ASSERT_TRUE(waitUntil([&] { return screen->chosenProductId() == picked; }));
    EXPECT_EQ(screen->view()->productNameLabel()->text(), pickedName);

    ASSERT_TRUE(tabTo(QStringLiteral("stock-form-quantity")));
    type(QStringLiteral("5"));
    ASSERT_TRUE(tabTo(QStringLiteral("stock-form-save")));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<data::Product> product
                = await(container().productsRepositoryProvider()->getById(picked));
            return product && product->stockQtyMilli.value_or(product->stockQty * 1000) == 105000;
        },
        5000))
        << "the entry of 5 " << pickedName.toStdString() << " is recorded";
}

// "Période libre" from the keyboard: the arrows move over the days, Enter takes the
// first and the last, and "Valider" (where the keyboard then is) applies the range.
TEST_F(KeyboardAcrossScreensTest, FreeRangeTakesItsDaysWithArrowsAndEnter)
{
    ASSERT_TRUE(signInAsOwner(QStringLiteral("/reports")));
    auto *screen = shownScreen<reports::DesktopReportsScreen>(router().view());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tabTo(screen->periodTabs()->button(core::ReportsTab::custom)));
    press(Qt::Key_Return);
    auto *picker = activeSurface<reports::DateRangePickerDialog>();
    ASSERT_NE(picker, nullptr) << "Enter on \"Période libre\" opens the range picker";
    ASSERT_TRUE(keyboardIn(picker));
    EXPECT_TRUE(picker->calendar()->isAncestorOf(focused())) << "the keyboard is on " << focusedName().toStdString();
    ASSERT_EQ(picker->calendar()->selectedDate(), QDate(2024, 6, 15));
    EXPECT_FALSE(picker->confirmButton()->isEnabled());

    for (int day = 0; day < 3; ++day)
        press(Qt::Key_Left);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2024, 6, 12)) << "the arrows move over the days";
    press(Qt::Key_Return);
    EXPECT_EQ(picker->selection(), (reports::DateRangePickerDialog::Days{QDate(2024, 6, 12), QDate(2024, 6, 12)}))
        << "Enter takes the first day";
    EXPECT_TRUE(picker->confirmButton()->isEnabled());
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    EXPECT_EQ(picker->selection(), (reports::DateRangePickerDialog::Days{QDate(2024, 6, 12), QDate(2024, 6, 14)}))
        << "Enter takes the last day";
    ASSERT_TRUE(waitUntil([&] { return focused() == picker->confirmButton(); }))
        << "the keyboard goes on to \"Valider\", not " << focusedName().toStdString();
    grab(QStringLiteral("keyboard_reports_range_picker"));

    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return screen->tab() == core::ReportsTab::custom; }));
    EXPECT_EQ(screen->range(), (core::DateTimeRange{QDate(2024, 6, 12).startOfDay(), QDate(2024, 6, 15).startOfDay()}));
    EXPECT_EQ(screen->navigator()->label(), QStringLiteral("Du 12 au 14 juin 2024"));
}

// The products table: a stop of Tab with its current row marked; Enter opens the
// product's form, the Menu key and Shift+F10 its row menu, whose "Supprimer" asks
// first and then deletes.
TEST_F(KeyboardAcrossScreensTest, ProductTableRowsOpenAndDeleteFromTheKeyboard)
{
    ASSERT_TRUE(signInAsOwner(QStringLiteral("/products")));
    auto *screen = shownScreen<products::DesktopProductsScreen>(router().view());
    ASSERT_NE(screen, nullptr);
    QTableView *table = screen->table();
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 2; }));

    ASSERT_TRUE(tabTo(table)) << "Tab reaches the table";
    EXPECT_TRUE(marksRow(table, 0, ringedInViolet)) << "the first row shows the focus";
    press(Qt::Key_Down);
    ASSERT_TRUE(marksRow(table, 1, ringedInViolet));
    grab(QStringLiteral("keyboard_products_table_row"));
    const data::Product second = screen->model()->entryAt(1).product;

    press(Qt::Key_Return);
    ASSERT_TRUE(reach(QStringLiteral("/products/edit/") + second.id)) << "Enter opens the product's form";
    router().pop();
    ASSERT_TRUE(reach(QStringLiteral("/products")));
    ASSERT_TRUE(tabTo(table));
    if (table->currentIndex().row() != 1)
        press(Qt::Key_Down);
    ASSERT_TRUE(marksRow(table, 1, ringedInViolet));

    // Shift+F10 opens the menu; Escape closes it with nothing done.
    press(Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr) << "Shift+F10 opens the row menu";
    EXPECT_EQ(menu->objectName(), QStringLiteral("product-row-menu"));
    pressInMenu(Qt::Key_Escape);
    ASSERT_TRUE(menuClosedOver(router().view()));

    // The Menu key opens it as well; its entries are reached with Down, Enter picks.
    ASSERT_TRUE(waitUntil([&] { return table->hasFocus(); })) << "the keyboard is on " << focusedName().toStdString();
    press(Qt::Key_Menu);
    menu = openMenu();
    ASSERT_NE(menu, nullptr) << "the Menu key opens the row menu";
    EXPECT_EQ(focusedInMenu(), menu->findChild<QPushButton *>(QStringLiteral("row-menu-detail")))
        << "its first entry is ready for Enter";
    auto *remove = menu->findChild<QPushButton *>(QStringLiteral("row-menu-delete"));
    ASSERT_NE(remove, nullptr);
    for (int step = 0; step < 8 && focusedInMenu() != remove; ++step)
        pressInMenu(Qt::Key_Down);
    ASSERT_EQ(focusedInMenu(), remove);
    grab(QStringLiteral("keyboard_products_row_menu"));
    pressInMenu(Qt::Key_Return);

    auto *question = activeSurface<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr) << "deleting asks first";
    EXPECT_EQ(question->messageLabel()->text(), QStringLiteral("Supprimer « %1 » ?").arg(second.name));
    EXPECT_FALSE(await(container().productsRepositoryProvider()->getById(second.id))->deletedAt.has_value());
    ASSERT_TRUE(tabTo(question->confirmButton()));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] {
        return await(container().productsRepositoryProvider()->getById(second.id))->deletedAt.has_value();
    })) << "the product is deleted";
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 1; }));
    EXPECT_TRUE(marksRow(table, 0, ringedInViolet))
        << "the keyboard keeps its place in the table, on " << focusedName().toStdString();
}

// A row of the month's expenses: Enter opens the expense's form, the Menu key its
// menu ("Modifier", "Supprimer"), whose "Supprimer" asks first and then deletes.
TEST_F(KeyboardAcrossScreensTest, ExpenseRowOpensWithEnterAndItsMenuWithTheMenuKey)
{
    auto repository = container().expensesRepositoryProvider();
    const data::Expense fuel = await(repository->addExpense({.amount = 3000,
                                                             .category = QStringLiteral("transport"),
                                                             .createdBy = admin.id,
                                                             .paidFromCash = false,
                                                             .spentAt = QDateTime(QDate(2024, 6, 3), QTime(9, 0))}));
    ASSERT_TRUE(signInAsOwner(QStringLiteral("/expenses")));
    auto *screen = shownScreen<expenses::DesktopExpensesScreen>(router().view());
    ASSERT_NE(screen, nullptr);
    QAbstractItemView *table = screen->table();
    ASSERT_TRUE(waitUntil([&] { return screen->tableModel()->rowCount() == 1; }));

    ASSERT_TRUE(tabTo(table)) << "Tab reaches the expenses";
    EXPECT_TRUE(marksRow(table, 0, ringedInViolet));
    grab(QStringLiteral("keyboard_expenses_row"));
    press(Qt::Key_Return);
    ASSERT_TRUE(reach(QStringLiteral("/expenses/edit/") + fuel.id)) << "Enter opens the expense's form";
    router().pop();
    ASSERT_TRUE(reach(QStringLiteral("/expenses")));
    ASSERT_TRUE(tabTo(table));

    press(Qt::Key_Menu);
    QMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr) << "the Menu key opens the row's menu";
    EXPECT_EQ(menu->objectName(), QStringLiteral("expenses-actions"));
    ASSERT_NE(menu->activeAction(), nullptr) << "its first entry is ready for Enter";
    EXPECT_EQ(menu->activeAction()->objectName(), QStringLiteral("edit"));
    grab(QStringLiteral("keyboard_expenses_row_menu"));
    pressInMenu(Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->objectName(), QStringLiteral("delete"));
    pressInMenu(Qt::Key_Return);

    auto *question = activeSurface<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr) << "deleting asks first";
    EXPECT_EQ(question->titleLabel()->text(), QStringLiteral("Supprimer cette dépense ?"));
    EXPECT_FALSE(await(repository->getById(fuel.id)).value_or(data::Expense{}).deletedAt.has_value());
    ASSERT_TRUE(tabTo(question->confirmButton()));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return screen->tableModel()->rowCount() == 0; })) << "the expense is deleted";
    const std::optional<data::Expense> stored = await(repository->getById(fuel.id));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->deletedAt.has_value());
}

} // namespace
} // namespace korvi::app::test
