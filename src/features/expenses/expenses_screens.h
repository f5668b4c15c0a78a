#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::expenses {

// What the route table builds of this area: the screens of the expenses and the expense
// form, each new and owned by whoever shows it.

// "/expenses" for an administrator.
QWidget *desktopExpensesScreen(app::AppContainer &container, app::Router &router);
// "/expenses" for a cashier.
QWidget *expensesScreen(app::AppContainer &container, app::Router &router);
// "/expenses/new" (no id) and "/expenses/edit/:id".
QWidget *expenseFormScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &expenseId);

} // namespace korvi::expenses
