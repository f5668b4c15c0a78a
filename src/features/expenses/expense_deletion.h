#pragma once

#include <QString>

class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::expenses {

// Asks "Supprimer cette dépense ?" over `screen` and, on yes while the screen is still
// shown, marks the expense deleted. A refusal (an expense already deleted elsewhere)
// or a failure shows its French reason; `announce` adds "Dépense supprimée" once done.
void confirmAndDeleteExpense(QWidget *screen, app::AppContainer &container, const QString &expenseId, bool announce);

} // namespace korvi::expenses
