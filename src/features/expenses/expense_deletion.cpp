/*
 * Asks for confirmation before deleting an expense, then runs the deletion through ui::runAction
 * and, if asked, announces it with a snack bar. The dialog's future is watched with
 * core::whenFinished, tied to screen. The repository call starts only inside that callback, after
 * a yes.
 */
#include "features/expenses/expense_deletion.h"

#include "core/live/when_finished.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/confirm_dialog.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QPointer>

namespace korvi::expenses {

void confirmAndDeleteExpense(QWidget *screen, app::AppContainer &container, const QString &expenseId, bool announce)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    ui::ConfirmDialog::Options question{.title = texts.expensesDeleteTitle(),
                                        .message = texts.expensesDeleteMessage(),
                                        .confirmLabel = texts.expensesDelete(),
                                        .cancelLabel = texts.commonCancel(),
                                        .destructive = true};
    // container is captured by reference, so it must outlive the dialog; expenseId and announce
    // are copied.
    core::whenFinished(ui::ConfirmDialog::ask(screen, question), screen,
                       [screen, &container, expenseId, announce](QFuture<bool> answer) {
                           // A future with no result and a "no" answer both stop before any
                           // repository call.
                           if (answer.resultCount() == 0 || !answer.result())
                               return;
                           ui::runAction(screen, container.expensesRepositoryProvider()->deleteExpense(expenseId),
                                         [screen, announce] {
                                             // The message text is looked up when the deletion
                                             // completes, not taken from texts above.
                                             if (announce)
                                                 ui::SnackBar::showMessage(
                                                     screen, l10n::AppLocalizations::of().expensesDeleted());
                                         });
                       });
}

} // namespace korvi::expenses
