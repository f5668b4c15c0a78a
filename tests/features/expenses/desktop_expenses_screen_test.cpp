/*
 * Tests the desktop expenses screen through the router, over the expenses fixture. Under test are
 * the monthly table of expense occurrences, the total, count and cash figure cards with a trend
 * against the previous month, month navigation with previous and next buttons, and the per-row
 * actions menu for editing and deleting. The screen opens on June 2024, the fixture clock's month.
 * Tests step back month by month with `goBackTo`. Rows are compared as "dd/MM|label" strings built
 * from the table model's occurrences.
 */
#include "features/expenses/desktop_expenses_screen.h"
#include "features/expenses/expense_figure_card.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/expenses/expense_rules.h"
#include "expenses_test_fixture.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/icon_tile_button.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::expenses {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

class DesktopExpensesScreenTest : public korvi::test::ExpensesFixture
{
protected:
    DesktopExpensesScreen *openScreen()
    {
        router().go(QStringLiteral("/expenses"));
        // Null if the route lands on another kind of screen.
        return qobject_cast<DesktopExpensesScreen *>(router().currentScreen());
    }

    // "date|label" of every row of the table, in order.
    static QStringList rows(DesktopExpensesScreen *screen)
    {
        QStringList shown;
        for (const data::ExpenseOccurrence &o : screen->tableModel()->occurrences())
            shown.append(expenseShortDate(o.date) + QLatin1Char('|') + expenseRowLabel(o.expense));
        return shown;
    }

    // The text color comes from the label's palette, where the screen sets trend and warning
    // colors.
    static QColor colorOf(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

    // Moves the screen back to `month` of 2024 with its previous-month button.
    void goBackTo(DesktopExpensesScreen *screen, int month)
    {
        // Clicks back until the month number matches, without checking the year. From June 2024,
        // months 1 to 6 land in 2024, and a later month would land in 2023.
        while (screen->month().month() != month)
            click(screen->previousButton());
    }
};

TEST_F(DesktopExpensesScreenTest, AFixedExpenseOfThe31stShowsOnEachMonthsDayOrItsLast)
{
    addExpense(150000, at(2024, 1, 31), true, false, QStringLiteral("divers"), QStringLiteral("Loyer"));
    DesktopExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->monthLabel()->text(), QStringLiteral("juin 2024"));
    // An expense fixed on the 31st falls on June's last day, the 30th.
    ASSERT_TRUE(waitUntil([&] { return rows(screen) == QStringList{QStringLiteral("30/06|Loyer · Mensuelle")}; }));

    const struct
    {
        int month;
        QString row;
    } months[] = {{5, QStringLiteral("31/05|Loyer · Mensuelle")}, {4, QStringLiteral("30/04|Loyer · Mensuelle")},
                  {3, QStringLiteral("31/03|Loyer · Mensuelle")}, {2, QStringLiteral("29/02|Loyer · Mensuelle")},
                  {1, QStringLiteral("31/01|Loyer · Mensuelle")}};
    for (const auto &m : months) {
        goBackTo(screen, m.month);
        ASSERT_TRUE(waitUntil([&] { return rows(screen) == QStringList{m.row}; })) << m.month;
    }
    look(QStringLiteral("desktop_expenses_january"));
    click(screen->previousButton());
    // December 2023 comes before the expense's first date, so it has no occurrence.
    EXPECT_EQ(screen->monthLabel()->text(), QStringLiteral("décembre 2023"));
    ASSERT_TRUE(waitUntil([&] { return screen->emptyLabel()->isVisible(); }));
    EXPECT_TRUE(rows(screen).isEmpty());
}

TEST_F(DesktopExpensesScreenTest, KeyFiguresAndTheTrendAgainstTheMonthBefore)
{
    addExpense(10000, at(2024, 2, 12), false, true, QStringLiteral("transport"));
    addExpense(12000, at(2024, 3, 4, 8), false, true, QStringLiteral("eau"));
    addExpense(10000, at(2024, 3, 20), false, false, QStringLiteral("salaire"), QStringLiteral("Avance Rivo"));
    DesktopExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    goBackTo(screen, 3);
    // The note reads a dash until the previous month's total has loaded. Waiting for a change
    // avoids checking a half-filled card.
    ASSERT_TRUE(waitUntil([&] { return screen->totalCard()->noteLabel()->text() != QStringLiteral("—"); }));

    EXPECT_EQ(screen->totalCard()->figureLabel()->text(), QStringLiteral("22 000 Ar"));
    // March totals 12000 + 10000 = 22000 against February's 10000. The rise of 12 000 shows an up
    // arrow in red.
    EXPECT_EQ(screen->totalCard()->noteLabel()->text(), QStringLiteral("▲ +12 000 Ar vs février"));
    EXPECT_EQ(colorOf(screen->totalCard()->noteLabel()), ui::colors::dangerRed);
    EXPECT_EQ(screen->countCard()->figureLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->countCard()->noteLabel()->text(), QStringLiteral("sur le mois"));
    // The cash card counts only the March expense added with the second flag set: the 12 000 Ar
    // water bill.
    EXPECT_EQ(screen->cashCard()->figureLabel()->text(), QStringLiteral("12 000 Ar"));
    EXPECT_EQ(colorOf(screen->cashCard()->figureLabel()), ui::colors::warningOrange);
    // Rows run newest first. The water bill has no label of its own, so its category is shown,
    // capitalised.
    EXPECT_EQ(rows(screen), (QStringList{QStringLiteral("20/03|Avance Rivo"), QStringLiteral("04/03|Eau")}));
    EXPECT_EQ(screen->footerCount()->text(), QStringLiteral("2 dépenses ce mois"));
    EXPECT_EQ(screen->footerTotal()->text(), QStringLiteral("Total du mois : 22 000 Ar"));
    look(QStringLiteral("desktop_expenses_march"));

    // February catches up: equal totals read "stable" with the down arrow, in green.
    addExpense(12000, at(2024, 2, 20), false, false, QStringLiteral("divers"));
    ASSERT_TRUE(waitUntil(
        [&] { return screen->totalCard()->noteLabel()->text() == QStringLiteral("▼ stable vs février"); }));
    EXPECT_EQ(colorOf(screen->totalCard()->noteLabel()), ui::colors::successText);
}

TEST_F(DesktopExpensesScreenTest, AnEmptyCurrentMonthAndItsInactiveNextButton)
{
    DesktopExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->emptyLabel()->isVisible(); }));
    EXPECT_EQ(screen->emptyLabel()->text(), QStringLiteral("Aucune dépense ce mois"));
    EXPECT_EQ(screen->countCard()->figureLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->footerCount()->text(), QStringLiteral("0 dépenses ce mois"));
    EXPECT_EQ(screen->footerTotal()->text(), QStringLiteral("Total du mois : 0 Ar"));
    EXPECT_EQ(screen->totalCard()->noteLabel()->text(), QStringLiteral("—"));
    // June is the current month, so there is no next month to show.
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    look(QStringLiteral("desktop_expenses_empty"));
    click(screen->nextButton());
    // Neither the disabled button nor a direct shift moves the screen past the current month.
    screen->shiftMonth(1);
    EXPECT_EQ(screen->monthLabel()->text(), QStringLiteral("juin 2024"));

    click(screen->previousButton());
    EXPECT_TRUE(screen->nextButton()->isEnabled());
    click(screen->nextButton());
    EXPECT_EQ(screen->monthLabel()->text(), QStringLiteral("juin 2024"));
}

TEST_F(DesktopExpensesScreenTest, DeletingAFixedExpenseStopsItFromThisMonthAndKeepsTheMonthsBefore)
{
    const data::Expense rent = addExpense(150000, at(2024, 1, 10), true, false, QStringLiteral("divers"),
                                          QStringLiteral("Loyer"));
    DesktopExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->tableModel()->rowCount() == 1; }));

    // The menu's actions are found by object name, independently of their translated text.
    QMenu *menu = screen->openActions(0);
    ASSERT_NE(menu, nullptr);
    QAction *remove = menu->findChild<QAction *>(QStringLiteral("delete"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Supprimer"));
    EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("edit"))->text(), QStringLiteral("Modifier"));
    remove->trigger();
    auto *dialog = surface<ui::ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Supprimer cette dépense ?"));
    EXPECT_EQ(dialog->messageLabel()->text(),
              QStringLiteral("Elle disparaîtra aussi des autres appareils après synchronisation."));
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Supprimer"));
    look(QStringLiteral("desktop_expenses_delete_dialog"));
    click(dialog->confirmButton());

    ASSERT_TRUE(waitUntil([&] { return screen->emptyLabel()->isVisible(); }));
    // Deletion is soft: the expense gets `deletedAt` from the clock, 15 June 10:30.
    EXPECT_EQ(expenses().first().deletedAt, at(2024, 6, 15, 10, 30));
    // A successful delete shows no snack message.
    EXPECT_EQ(snack(300), QString());
    // The months it was paid for keep it, as history that can no longer change.
    click(screen->previousButton());
    ASSERT_TRUE(waitUntil([&] { return rows(screen) == QStringList{QStringLiteral("10/05|Loyer · Mensuelle")}; }));
    // Past months keep the fixed expense but offer no actions on it.
    EXPECT_EQ(screen->openActions(0), nullptr);
    EXPECT_EQ(screen->totalCard()->figureLabel()->text(), QStringLiteral("150 000 Ar"));
    (void)rent;
}

TEST_F(DesktopExpensesScreenTest, EditOpensTheFormOfThatExpense)
{
    const data::Expense fuel = addExpense(3000, at(2024, 6, 3));
    DesktopExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->tableModel()->rowCount() == 1; }));
    QMenu *menu = screen->openActions(0);
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction *>(QStringLiteral("edit"))->trigger();
    // Edit navigates to the form route with the expense's id.
    EXPECT_EQ(router().location(), QStringLiteral("/expenses/edit/") + fuel.id);
}

TEST_F(DesktopExpensesScreenTest, AFailedDeletionSaysWhyAndKeepsTheExpense)
{
    addExpense(3000, at(2024, 6, 3));
    DesktopExpensesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->tableModel()->rowCount() == 1; }));
    // From here on, the fixture makes expense writes fail, so the confirmed delete errors in the
    // database.
    failExpenseWrites();
    screen->openActions(0)->findChild<QAction *>(QStringLiteral("delete"))->trigger();
    auto *dialog = surface<ui::ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    const QString message = snack();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(message, QStringLiteral("Vérifiez votre connexion et réessayez."));
    // The message is the localized database failure, not the connection hint.
    EXPECT_EQ(message, l10n::AppLocalizations::of().errorDatabaseFailure());
    // The failed delete leaves `deletedAt` unset and the row in the table.
    EXPECT_FALSE(expenses().first().deletedAt.has_value());
    EXPECT_EQ(screen->tableModel()->rowCount(), 1);
}

} // namespace
} // namespace korvi::expenses
