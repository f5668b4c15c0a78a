/*
 * Tests the expenses list screen: `ExpensesScreenTest` opens it through the router as a cashier,
 * while `AdminExpensesScreenTest` builds it directly under the fixture's own role. Helpers read
 * the list model's occurrences as "subtitle|amount" strings, click a named choice in the open
 * bottom sheet, and tap a row at the centre of its visual rectangle. The tests check which rows
 * and totals each period shows, and which row actions each role gets.
 */
#include "features/expenses/expense_occurrence_model.h"
#include "features/expenses/expense_rules.h"
#include "features/expenses/expenses_screen.h"
#include "features/expenses/expenses_view.h"
#include "expenses_test_fixture.h"
#include "ui/amount_text.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"
#include "ui/bottom_sheet.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::expenses {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

class ExpensesScreenTest : public korvi::test::ExpensesFixture
{
protected:
    ExpensesScreenTest() { role = QStringLiteral("cashier"); }

    ExpensesScreen *openScreen()
    {
        router().go(QStringLiteral("/expenses"));
        return qobject_cast<ExpensesScreen *>(router().currentScreen());
    }

    // Each entry reads like "14 juin 2024|5000", in the model's order, so comparisons check both
    // content and sorting.
    static QStringList entries(ExpensesScreen *screen)
    {
        QStringList shown;
        for (const data::ExpenseOccurrence &o : screen->view()->model()->occurrences())
            shown.append(expenseCompactSubtitle(o) + QLatin1Char('|') + QString::number(o.expense.amount));
        return shown;
    }

    // Clicks the line `value` of the bottom sheet open over the window.
    void choose(const QString &value)
    {
        auto *sheet = surface<ui::BottomSheet>();
        ASSERT_NE(sheet, nullptr);
        // Choice buttons are found by object name, e.g. "expense-choice-week".
        click(sheet->findChild<QAbstractButton *>(QStringLiteral("expense-choice-") + value));
    }

    void tapEntry(ExpensesScreen *screen, int row)
    {
        QListView *list = screen->view()->list();
        // The row's rectangle is in viewport coordinates, so the click goes to the viewport at its
        // centre.
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(ExpensesScreenTest, ACashierSeesOnlyTheirOwnExpensesAndCannotChangeThem)
{
    // The arguments after the date are monthly then from-cash, so this row is not monthly and its
    // subtitle carries no " · Mensuelle".
    addExpense(5000, at(2024, 6, 14, 9), false, true, QStringLiteral("transport"));
    // This row is by another user and dated January, so either reason alone keeps it off a
    // cashier's June list.
    addExpense(150000, at(2024, 1, 31), true, false, QStringLiteral("divers"), std::nullopt,
               QStringLiteral("someone-else"));
    addExpense(2500, at(2024, 6, 2, 16), false, true, QStringLiteral("eau"));
    ExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return entries(screen).size() == 2; }));
    // Newest first, and the total is 5000 + 2500 = 7500 for the two visible rows.
    EXPECT_EQ(entries(screen), (QStringList{QStringLiteral("14 juin 2024|5000"), QStringLiteral("2 juin 2024|2500")}));
    EXPECT_EQ(screen->view()->periodLabel()->text(), QStringLiteral("Ce mois · Juin 2024"));
    EXPECT_EQ(screen->view()->totalText()->amount(), 7500);
    EXPECT_EQ(screen->view()->topBar()->titleLabel()->text(), QStringLiteral("Dépenses"));
    look(QStringLiteral("expenses_cashier"));

    tapEntry(screen, 0);
    // A cashier's tap opens no action sheet, so their rows cannot be changed from here.
    EXPECT_EQ(surface<ui::BottomSheet>(), nullptr);

    click(screen->view()->addButton());
    EXPECT_EQ(router().location(), QStringLiteral("/expenses/new"));
}

// With the clock at 15 June 10:30, "week" keeps 9 June 00:00 but drops 8 June 23:59. "day" then
// keeps neither, so the empty label shows with a total of 0.
TEST_F(ExpensesScreenTest, SevenDaysHoldSixDaysAgoButNotSeven)
{
    addExpense(1000, at(2024, 6, 9, 0, 0));
    addExpense(2000, at(2024, 6, 8, 23, 59));
    ExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return entries(screen).size() == 2; }));

    click(screen->view()->periodBox());
    look(QStringLiteral("expenses_period_sheet"));
    choose(QStringLiteral("week"));
    ASSERT_TRUE(waitUntil([&] { return entries(screen) == QStringList{QStringLiteral("9 juin 2024|1000")}; }));
    EXPECT_EQ(screen->period(), core::ReportPeriod::week);
    EXPECT_EQ(screen->view()->periodLabel()->text(), QStringLiteral("7 jours"));

    click(screen->view()->periodBox());
    choose(QStringLiteral("day"));
    ASSERT_TRUE(waitUntil([&] { return screen->view()->emptyLabel()->isVisible(); }));
    EXPECT_EQ(screen->view()->emptyLabel()->text(), QStringLiteral("Aucune dépense sur la période"));
    EXPECT_EQ(screen->view()->totalText()->amount(), 0);
    look(QStringLiteral("expenses_today_empty"));
}

class AdminExpensesScreenTest : public korvi::test::ExpensesFixture
{
};

TEST_F(AdminExpensesScreenTest, AnAdministratorDeletesFromAnEntrysActions)
{
    const data::Expense fuel = addExpense(5000, at(2024, 6, 14, 9));
    // Built and shown directly instead of through the router, so the sheet and snack bar hang off
    // this widget.
    ExpensesScreen screen(container(), router());
    screen.resize(900, 700);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return screen.view()->model()->rowCount() == 1; }));

    // `openEntry(0)` opens row 0's actions without a mouse tap.
    screen.openEntry(0);
    auto *sheet = surface<ui::BottomSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->findChild<QLabel *>(QStringLiteral("expense-choice-heading")), nullptr);
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("expense-choice-heading"))->text(),
              QStringLiteral("Que voulez-vous faire ?"));
    click(sheet->findChild<QAbstractButton *>(QStringLiteral("expense-choice-delete")));
    auto *dialog = surface<ui::ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return screen.view()->model()->rowCount() == 0; }));
    // The row leaves the list but `expenses()` still returns it with `deletedAt` set, so deletion
    // marks the row instead of removing it.
    EXPECT_TRUE(expenses().first().deletedAt.has_value());
    ASSERT_TRUE(waitUntil([&] {
        ui::SnackBar *bar = ui::SnackBar::current(&screen);
        return bar && bar->message() == QStringLiteral("Dépense supprimée");
    }));
    (void)fuel;
}

} // namespace
} // namespace korvi::expenses
