/*
 * Builds each expenses screen as a new widget for the caller to own, passing the container and
 * router straight through. The form also receives the id of the expense to edit, or none for a new
 * expense.
 */
#include "features/expenses/expenses_screens.h"

#include "features/expenses/desktop_expenses_screen.h"
#include "features/expenses/expense_form_screen.h"
#include "features/expenses/expenses_screen.h"

namespace korvi::expenses {

QWidget *desktopExpensesScreen(app::AppContainer &container, app::Router &router)
{
    return new DesktopExpensesScreen(container, router);
}

QWidget *expensesScreen(app::AppContainer &container, app::Router &router)
{
    return new ExpensesScreen(container, router);
}

QWidget *expenseFormScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &expenseId)
{
    return new ExpenseFormScreen(container, router, expenseId);
}

} // namespace korvi::expenses
