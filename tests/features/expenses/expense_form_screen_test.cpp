/*
 * Drives the expense form through the program's router on the fixture's shop file, signed in as
 * the fixture's `role`, which the cashier subclass sets to "cashier". Each test opens the form by
 * pushing `/expenses/new` or `/expenses/edit/<id>` over the list, fills it with real key and mouse
 * events, and clicks save. It then checks the snack message, the router location and the rows read
 * back through `expenses()`. `save` must finish before the stored rows are read, and `left`
 * confirms the form closed. The parameterized amount suite reuses this fixture with typed-number
 * cases.
 */
#include "features/expenses/expense_form_screen.h"
#include "features/expenses/expense_form_view.h"
#include "features/expenses/expense_switch.h"
#include "expenses_test_fixture.h"
#include "support/typed_numbers.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"
#include "ui/choice_chip.h"
#include "ui/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::expenses {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

class ExpenseFormTest : public korvi::test::ExpensesFixture
{
protected:
    // Goes to the list first so the form is pushed on top of it and `router().pop()` returns
    // there. The `qobject_cast` yields null when the current screen is not an `ExpenseFormScreen`,
    // which is why callers assert non-null.
    ExpenseFormScreen *openForm(const QString &location = QStringLiteral("/expenses/new"))
    {
        router().go(QStringLiteral("/expenses"));
        router().push(location);
        return qobject_cast<ExpenseFormScreen *>(router().currentScreen());
    }

    // Keys are sent one at a time, so any formatter attached to the field reacts to each edit as
    // it would for a user. An empty `digits` sends nothing and leaves the field as it opened.
    static void typeAmount(ExpenseFormView *view, const QString &digits)
    {
        view->amountField()->setFocus();
        QTest::keyClicks(view->amountField(), digits);
    }

    // Saves and waits until the write, if one started, is over.
    void save(ExpenseFormScreen *screen)
    {
        // A `QPointer` is held because a successful save navigates away and the screen may be
        // destroyed; the wait then ends on the null pointer instead of touching a dead object.
        const QPointer<ExpenseFormScreen> shown(screen);
        click(screen->view()->saveButton());
        // A fatal assertion inside a helper only returns from the helper, so the calling test
        // keeps running after a timeout here.
        ASSERT_TRUE(waitUntil([shown] { return !shown || !shown->isSaving() || shown->isHidden(); }));
    }

    bool left(const QString &location)
    {
        return waitUntil([&] { return router().location() != location; });
    }

    data::CashSession openSession(const QString &userId)
    {
        // Opens the session through the repository and blocks until its result arrives, so the
        // session exists before any form is opened.
        return await(container().cashSessionRepositoryProvider()->openSession(QStringLiteral("Caisse"), 0, userId));
    }
};

TEST_F(ExpenseFormTest, AnAdministratorRecordsAFixedMonthlyExpenseLinkedToTheOpenSession)
{
    // The session belongs to another user, yet `sessionId` is expected to be its id below, so an
    // administrator's expense is linked to whichever session is open.
    const data::CashSession session = openSession(QStringLiteral("another-cashier"));
    ExpenseFormScreen *screen = openForm();
    ASSERT_NE(screen, nullptr);
    ExpenseFormView *view = screen->view();
    EXPECT_EQ(view->topBar()->titleLabel()->text(), QStringLiteral("Nouvelle dépense"));
    EXPECT_EQ(view->dateLabel()->text(), QStringLiteral("15 juin 2024"));
    EXPECT_TRUE(view->paidFromCashSwitch()->isChecked());
    EXPECT_FALSE(view->fixedMonthlySwitch()->isChecked());
    EXPECT_TRUE(view->categoryChips().first()->isChecked());
    // Focus reaches the amount field only after the form is shown, so it is waited for, not
    // checked at once.
    ASSERT_TRUE(waitUntil([&] { return view->amountField()->hasFocus(); }));

    typeAmount(view, QStringLiteral("150000"));
    // The six typed digits come back grouped by thousands while typing, as "150 000".
    EXPECT_EQ(view->amountField()->text(), QStringLiteral("150 000"));
    click(view->findChild<ui::ChoiceChip *>(QStringLiteral("expense-category-electricite")));
    // The surrounding spaces are trimmed on save: the stored description is "Jirama".
    view->descriptionField()->setPlainText(QStringLiteral("  Jirama  "));
    // The cash switch starts checked (asserted above), so this click turns it off and
    // `paidFromCash` is stored false.
    click(view->paidFromCashSwitch());
    click(view->findChild<ExpenseSwitch *>(QStringLiteral("expense-fixed-monthly")));
    look(QStringLiteral("expense_form_admin_filled"));
    save(screen);

    EXPECT_EQ(snack(), QStringLiteral("Dépense enregistrée"));
    EXPECT_TRUE(left(QStringLiteral("/expenses/new")));
    ASSERT_EQ(expenses().size(), 1);
    const data::Expense stored = expenses().first();
    EXPECT_EQ(stored.amount, 150000);
    EXPECT_EQ(stored.category, QStringLiteral("electricite"));
    EXPECT_EQ(stored.description, QStringLiteral("Jirama"));
    EXPECT_FALSE(stored.paidFromCash);
    EXPECT_TRUE(stored.isFixedMonthly);
    EXPECT_EQ(stored.sessionId, session.id);
    EXPECT_EQ(stored.createdBy, user.id);
    // No date was picked, so `spentAt` is the fixture clock's moment, 15 June 2024 at 10:30, not
    // midnight.
    EXPECT_EQ(stored.spentAt, at(2024, 6, 15, 10, 30));
}

// An amount that reads 0 is refused with its message in the form; nothing is written.
TEST_F(ExpenseFormTest, AnInvalidAmountShowsItsMessageAndSavesNothing)
{
    // Three inputs that all read as 0: an empty string sends no keys at all, while "0" and "000"
    // are typed. Each pass opens a fresh form and pops it at the end, so no input leaks into the
    // next.
    for (const QString &typed : {QString(), QStringLiteral("0"), QStringLiteral("000")}) {
        ExpenseFormScreen *screen = openForm();
        ASSERT_NE(screen, nullptr);
        typeAmount(screen->view(), typed);
        save(screen);
        QLabel *error = screen->view()->amountErrorLabel();
        EXPECT_TRUE(error->isVisible()) << typed.toStdString();
        // A positive height checks that the label is laid out with room to show, not merely
        // flagged visible.
        EXPECT_GT(error->height(), 0);
        EXPECT_EQ(error->text(), QStringLiteral("Entrez un montant valide (> 0)"));
        EXPECT_EQ(router().location(), QStringLiteral("/expenses/new"));
        // Only the empty-input pass is captured, so a single image is kept.
        if (typed.isEmpty())
            look(QStringLiteral("expense_form_invalid_amount"));
        router().pop();
    }
    EXPECT_TRUE(expenses().isEmpty());
}

// Combines the form fixture with the typed-number parameters, so the test body receives `(number,
// entry)` pairs from the suites instantiated below.
class ExpenseAmountEntryTest
    : public ExpenseFormTest
    , public korvi::test::TypedNumberParams
{
};

// The amount once dropped all but digits, so "1e30" saved an expense of 130 Ar.
TEST_P(ExpenseAmountEntryTest, ATextThatIsNoWholeAmountIsRefusedWithItsMessageAndSavesNothing)
{
    // `number` supplies the text to type, the refusal it should get and its value; `entry` is
    // passed through to `enterText` unchanged.
    const auto &[number, entry] = GetParam();
    ExpenseFormScreen *screen = openForm();
    ASSERT_NE(screen, nullptr);
    korvi::test::enterText(screen->view()->amountField(), number.typed(), entry);
    save(screen);
    // A present refusal means the text must be rejected with exactly that message; an empty
    // optional means the text must save as `number.value`.
    const std::optional<QString> refusal = number.amountRefusal();
    if (refusal) {
        EXPECT_EQ(screen->view()->amountErrorLabel()->text(), *refusal);
        EXPECT_TRUE(screen->view()->amountErrorLabel()->isVisible());
        EXPECT_EQ(router().location(), QStringLiteral("/expenses/new"));
        EXPECT_TRUE(expenses().isEmpty());
    } else {
        ASSERT_TRUE(left(QStringLiteral("/expenses/new")));
        ASSERT_EQ(expenses().size(), 1);
        EXPECT_EQ(expenses().first().amount, number.value);
    }
}

// Two instantiations run the same body over different case lists, and both name their cases with
// `typedNumberName`.
INSTANTIATE_TEST_SUITE_P(Texts, ExpenseAmountEntryTest, korvi::test::typedNumberCases(), korvi::test::typedNumberName);
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, ExpenseAmountEntryTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

// Picking a day in the dialog replaces the clock's 10:30 with 00:00 of that day.
TEST_F(ExpenseFormTest, ADateChosenInThePickerIsMidnightOfThatDay)
{
    ExpenseFormScreen *screen = openForm();
    ASSERT_NE(screen, nullptr);
    click(screen->view()->dateBox());
    auto *picker = surface<ui::DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    // The upper bound is 16 June 2024, one day after the fixture's clock date.
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2024, 6, 16));
    look(QStringLiteral("expense_form_date_picker"));
    picker->calendar()->setSelectedDate(QDate(2024, 6, 2));
    click(picker->confirmButton());
    // The picked date reaches the screen after the dialog closes, so the test waits for it.
    ASSERT_TRUE(waitUntil([&] { return screen->spentAt() == at(2024, 6, 2, 0, 0); }));
    EXPECT_EQ(screen->view()->dateLabel()->text(), QStringLiteral("2 juin 2024"));
}

// The stored category "code d'autrefois" is no known chip: the form checks "divers" and saves
// "divers" below, so an unknown category falls back to it.
TEST_F(ExpenseFormTest, EditingShowsTheStoredValuesAndSavesThem)
{
    const data::Expense rent = addExpense(15000, at(2024, 5, 31, 8), true, false, QStringLiteral("code d'autrefois"),
                                          QStringLiteral("Loyer"));
    ExpenseFormScreen *screen = openForm(QStringLiteral("/expenses/edit/") + rent.id);
    ASSERT_NE(screen, nullptr);
    ExpenseFormView *view = screen->view();
    // The edit form loads its values asynchronously. The amount appears ungrouped as "15000",
    // since grouping only runs when the field is edited.
    ASSERT_TRUE(waitUntil([&] { return view->amountField()->text() == QStringLiteral("15000"); }));
    EXPECT_EQ(view->topBar()->titleLabel()->text(), QStringLiteral("Modifier la dépense"));
    EXPECT_TRUE(view->findChild<ui::ChoiceChip *>(QStringLiteral("expense-category-divers"))->isChecked());
    EXPECT_EQ(view->descriptionField()->toPlainText(), QStringLiteral("Loyer"));
    EXPECT_EQ(view->dateLabel()->text(), QStringLiteral("31 mai 2024"));
    EXPECT_TRUE(view->fixedMonthlySwitch()->isChecked());
    EXPECT_FALSE(view->paidFromCashSwitch()->isChecked());
    look(QStringLiteral("expense_form_edit"));

    // Moving the caret to the end and typing one zero turns 15000 into 150000, which the edit
    // regroups as "150 000".
    view->amountField()->end(false);
    QTest::keyClick(view->amountField(), '0');
    EXPECT_EQ(view->amountField()->text(), QStringLiteral("150 000"));
    // An emptied description is stored as `std::nullopt`, not as an empty string.
    view->descriptionField()->clear();
    save(screen);
    EXPECT_TRUE(left(QStringLiteral("/expenses/edit/") + rent.id));
    const data::Expense stored = expenses().first();
    EXPECT_EQ(stored.amount, 150000);
    EXPECT_EQ(stored.category, QStringLiteral("divers"));
    EXPECT_EQ(stored.description, std::nullopt);
    // The untouched date keeps its stored 08:00 time.
    EXPECT_EQ(stored.spentAt, at(2024, 5, 31, 8));
    EXPECT_TRUE(stored.isFixedMonthly);
}

TEST_F(ExpenseFormTest, AFailedSaveSaysWhyAndKeepsTheForm)
{
    const data::Expense fuel = addExpense(3000, at(2024, 6, 3));
    ExpenseFormScreen *screen = openForm(QStringLiteral("/expenses/edit/") + fuel.id);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->view()->amountField()->text() == QStringLiteral("3000"); }));
    // Deletes the row behind the open form through the repository, so the form's save targets an
    // expense that no longer exists.
    await(container().expensesRepositoryProvider()->deleteExpense(fuel.id));
    save(screen);
    EXPECT_EQ(snack(), QStringLiteral("Cette dépense est introuvable."));
    // After the failure the form is usable again: not saving, still on the edit route, with its
    // amount as loaded.
    EXPECT_FALSE(screen->isSaving());
    EXPECT_EQ(router().location(), QStringLiteral("/expenses/edit/") + fuel.id);
    EXPECT_EQ(screen->view()->amountField()->text(), QStringLiteral("3000"));
}

class CashierExpenseFormTest : public ExpenseFormTest
{
protected:
    // Set in the constructor so the role is in place before the fixture's `SetUp` signs in.
    CashierExpenseFormTest() { role = QStringLiteral("cashier"); }
};

TEST_F(CashierExpenseFormTest, TheDrawerMustBeTheCashiersOwnAndOpen)
{
    ExpenseFormScreen *screen = openForm();
    ASSERT_NE(screen, nullptr);
    // For a cashier both switches are disabled, so the cash and monthly flags keep their defaults.
    EXPECT_FALSE(screen->view()->paidFromCashSwitch()->isEnabled());
    EXPECT_FALSE(screen->view()->fixedMonthlySwitch()->isEnabled());
    typeAmount(screen->view(), QStringLiteral("2000"));
    screen->view()->descriptionField()->setPlainText(QStringLiteral("Taxi-be"));
    save(screen);
    // With no open session at all, the save is refused with this message.
    EXPECT_EQ(snack(), QStringLiteral("Ouvrez votre caisse avant d’enregistrer une sortie."));

    // Another user's open session does not do either.
    openSession(QStringLiteral("boss"));
    // Waits until the open-session provider has loaded and holds a session. The refusal that
    // follows then comes from the session belonging to another user, not from the provider being
    // empty.
    ASSERT_TRUE(waitUntil([&] { return container().openSessionProvider()->value().hasValue()
                                       && container().openSessionProvider()->value().value().has_value(); }));
    // Hides the first refusal's bar so the check after the next save is not met by the message
    // still showing.
    ui::SnackBar::current(router().view())->hide();
    save(screen);
    EXPECT_EQ(snack(), QStringLiteral("Ouvrez votre caisse avant d’enregistrer une sortie."));
    look(QStringLiteral("expense_form_cashier_refused"));
    EXPECT_TRUE(expenses().isEmpty());
}

TEST_F(CashierExpenseFormTest, AReasonIsRequiredThenTheOutflowIsRecordedFromTheDrawerNow)
{
    const data::CashSession session = openSession(user.id);
    ExpenseFormScreen *screen = openForm();
    ASSERT_NE(screen, nullptr);
    // Waits for the provider to see the cashier's own session before saving, so the save is not
    // refused for lack of a session.
    ASSERT_TRUE(waitUntil([&] { return container().openSessionProvider()->value().hasValue()
                                       && container().openSessionProvider()->value().value().has_value(); }));
    typeAmount(screen->view(), QStringLiteral("2000"));
    // A description of spaces alone counts as no reason and is refused before anything is written.
    screen->view()->descriptionField()->setPlainText(QStringLiteral("   "));
    save(screen);
    EXPECT_EQ(snack(), QStringLiteral("Indiquez le motif de la sortie de caisse."));
    EXPECT_TRUE(expenses().isEmpty());

    screen->view()->descriptionField()->setPlainText(QStringLiteral(" Taxi-be livraison "));
    save(screen);
    EXPECT_TRUE(left(QStringLiteral("/expenses/new")));
    ASSERT_EQ(expenses().size(), 1);
    const data::Expense stored = expenses().first();
    // The switches are disabled for a cashier, so the stored flags are the defaults: paid from the
    // drawer, not monthly.
    EXPECT_TRUE(stored.paidFromCash);
    EXPECT_FALSE(stored.isFixedMonthly);
    EXPECT_EQ(stored.sessionId, session.id);
    EXPECT_EQ(stored.description, QStringLiteral("Taxi-be livraison"));
    EXPECT_EQ(stored.spentAt, at(2024, 6, 15, 10, 30));
    EXPECT_EQ(stored.createdBy, user.id);
}

TEST_F(CashierExpenseFormTest, EditingIsReservedToTheAdministrator)
{
    const data::Expense fuel = addExpense(3000, at(2024, 6, 3));
    ExpenseFormScreen *screen = openForm(QStringLiteral("/expenses/edit/") + fuel.id);
    ASSERT_NE(screen, nullptr);
    // A cashier gets an `ExpenseFormScreen` with no form view; in its place the screen holds the
    // administrator-only label checked next.
    EXPECT_EQ(screen->view(), nullptr);
    auto *text = screen->findChild<QLabel *>(QStringLiteral("admin-only-text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Réservé à l'administrateur"));
    look(QStringLiteral("expense_form_cashier_edit"));
}

} // namespace
} // namespace korvi::expenses
