/*
 * Drives the expense form: it builds an ExpenseFormView with its close, date and save actions,
 * loads an existing expense when given an id, and turns a save into one of three repository calls.
 * Roles are read from the auth state at each call. A cashier opening an existing id gets only the
 * admin-only page, and m_view stays null; showEvent, setSaving and save check for that. m_saving,
 * mirrored into the view, blocks a second save or a date pick while a repository call runs. A
 * successful save leaves through the router.
 */
#include "features/expenses/expense_form_screen.h"

#include "core/format/french_dates.h"
#include "core/live/when_finished.h"
#include "features/expenses/back_keys.h"
#include "features/expenses/expense_form_view.h"
#include "features/expenses/expense_switch.h"
#include "features/expenses/expense_widgets.h"
#include "features/expenses/thousands_formatter.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/date_picker_dialog.h"
#include "ui/desktop_page.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace korvi::expenses {

namespace {

// An empty description becomes nullopt, so the expense is stored without one rather than with an
// empty string.
std::optional<QString> optionalText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

ExpenseFormScreen::ExpenseFormScreen(app::AppContainer &container, app::Router &router,
                                     std::optional<QString> expenseId, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_expenseId(std::move(expenseId))
    , m_openSession(container.openSessionProvider())
    , m_spentAt(container.clockProvider()())
{
    setObjectName(QStringLiteral("ExpenseFormScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Back keys are installed before the role check, so even the admin-only page can be closed.
    internal::addBackKeys(this, [this] { close(); });
    // Only editing needs an administrator; a cashier may still record a new expense.
    if (m_expenseId && !isAdmin()) {
        column->addWidget(internal::adminOnlyPage());
        return;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    ExpenseFormView::Actions actions{
        .close = [this] { close(); },
        .pickDate = [this] { pickDate(); },
        .save = [this] { save(); },
    };
    m_view = new ExpenseFormView(m_expenseId ? texts.expenseFormEditTitle() : texts.expenseFormNewTitle(),
                                 std::move(actions));
    m_view->setSwitchesEditable(isAdmin());
    column->addWidget(new ui::DesktopPage(m_view));
    // Both the main Return key and the keypad Enter are bound. The WidgetWithChildrenShortcut
    // context limits them to when focus is inside this screen.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &ExpenseFormScreen::save);
    }
    // The date is shown at once, so the box shows today until an existing expense has been read.
    showDate();
    if (m_expenseId)
        load();
}

ExpenseFormScreen::~ExpenseFormScreen() = default;

void ExpenseFormScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The amount field takes focus each time the screen is shown, not only the first time.
    if (m_view)
        m_view->amountField()->setFocus(Qt::OtherFocusReason);
}

bool ExpenseFormScreen::isAdmin() const
{
    return m_container.authControllerProvider().state().isAdmin();
}

void ExpenseFormScreen::load()
{
    // A failed read leaves the form at its first values; saving then says why.
    ui::runAction(
        this, m_container.expensesRepositoryProvider()->getById(*m_expenseId),
        [this](const std::optional<data::Expense> &expense) {
            // A read that finds no expense leaves the form untouched, the same as a failed read.
            if (expense)
                fill(*expense);
        },
        ui::ActionHooks{.busy = {}, .failed = [](const QString &) {}});
}

void ExpenseFormScreen::fill(const data::Expense &expense)
{
    // The stored amount in plain digits: grouping starts with the first edit.
    m_view->amountField()->setText(QString::number(expense.amount));
    m_view->descriptionField()->setPlainText(expense.description.value_or(QString()));
    m_view->setCategory(core::ExpenseCategory::fromCode(expense.category));
    m_spentAt = expense.spentAt;
    m_view->paidFromCashSwitch()->setChecked(expense.paidFromCash);
    m_view->fixedMonthlySwitch()->setChecked(expense.isFixedMonthly);
    showDate();
}

void ExpenseFormScreen::showDate()
{
    m_view->setDateText(core::frMediumDate(m_spentAt));
}

void ExpenseFormScreen::setSaving(bool saving)
{
    m_saving = saving;
    if (m_view)
        m_view->setSaving(saving);
}

void ExpenseFormScreen::close()
{
    // When pop() reports false, the screen falls back to the expenses list.
    if (!m_router.pop())
        m_router.go(QStringLiteral("/expenses"));
}

void ExpenseFormScreen::pickDate()
{
    if (!isAdmin() || m_saving)
        return;
    // Days run from 1 January 2020 to tomorrow by the clock. For example, now at 10 March 23:00
    // plus 24 h gives a last day of 11 March.
    const QDate first(2020, 1, 1);
    const QDate last = m_container.clockProvider()().addSecs(24 * 3600).date();
    // A stored date outside the days offered opens on the nearest one.
    const QDate initial = std::clamp(m_spentAt.date(), first, last);
    core::whenFinished(ui::DatePickerDialog::pick(this, initial, first, last), this,
                       [this](QFuture<std::optional<QDate>> picked) {
                           // A future with no result and a nullopt result both leave the date as
                           // it was.
                           if (picked.resultCount() == 0)
                               return;
                           if (const std::optional<QDate> day = picked.result()) {
                               // Only the day is kept; the time is reset to midnight.
                               m_spentAt = day->startOfDay();
                               showDate();
                           }
                       });
}

void ExpenseFormScreen::save()
{
    if (m_saving || !m_view)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The amount error is shown or cleared before anything else; an empty string means the amount
    // is valid.
    const QString amountError = expenseAmountError(m_view->amountField()->text());
    m_view->setAmountError(amountError);
    if (!amountError.isEmpty())
        return;
    const qint64 amount = expenseAmountValue(m_view->amountField()->text());
    const app::AuthState &auth = m_container.authControllerProvider().state();
    // Without a signed-in user, the save stops silently.
    if (!auth.user)
        return;
    const bool admin = auth.isAdmin();
    if (!admin && m_expenseId)
        return;
    const std::optional<data::CashSession> session =
        m_openSession->value().hasValue() ? m_openSession->value().value() : std::nullopt;
    const QString description = m_view->descriptionField()->toPlainText().trimmed();
    if (!admin) {
        // A cashier may only spend from a session they opened themselves.
        if (!session || session->openedBy != auth.user->id) {
            ui::SnackBar::showMessage(this, texts.expenseFormOpenDrawerFirst());
            return;
        }
        if (description.isEmpty()) {
            ui::SnackBar::showMessage(this, texts.expenseFormReasonRequired());
            return;
        }
        // The cashier's values are forced into the view and the date is reset to now, so the form
        // shows exactly what is saved.
        m_view->paidFromCashSwitch()->setChecked(true);
        m_view->fixedMonthlySwitch()->setChecked(false);
        m_spentAt = m_container.clockProvider()();
        showDate();
    }

    const QString category = m_view->category().code();
    const bool fixedMonthly = m_view->fixedMonthlySwitch()->isChecked();
    const bool fromCash = m_view->paidFromCashSwitch()->isChecked();
    // For a cashier, the check above guarantees a session, so the dereference of sessionId in the
    // cashier branch holds.
    const std::optional<QString> sessionId = session ? std::optional(session->id) : std::nullopt;
    const auto repository = m_container.expensesRepositoryProvider();
    // The busy hook is what sets and clears m_saving around each repository call.
    const ui::ActionHooks hooks{.busy = [this](bool busy) { setSaving(busy); }, .failed = {}};
    if (!admin) {
        ui::runAction(this,
                      repository->addCashierExpense({.amount = amount,
                                                     .category = category,
                                                     .createdBy = auth.user->id,
                                                     .description = description,
                                                     .sessionId = *sessionId}),
                      [this](const data::Expense &) { saved(); }, hooks);
    } else if (m_expenseId) {
        // An update keeps the administrator's own date, switches and session as they are in the
        // form.
        ui::runAction(this,
                      repository->updateExpense({.id = *m_expenseId,
                                                 .amount = amount,
                                                 .category = category,
                                                 .description = optionalText(description),
                                                 .isFixedMonthly = fixedMonthly,
                                                 .paidFromCash = fromCash,
                                                 .spentAt = m_spentAt}),
                      [this] { saved(); }, hooks);
    } else {
        // A new expense from an administrator may have no session, when no drawer is open.
        ui::runAction(this,
                      repository->addExpense({.amount = amount,
                                              .category = category,
                                              .createdBy = auth.user->id,
                                              .description = optionalText(description),
                                              .isFixedMonthly = fixedMonthly,
                                              .paidFromCash = fromCash,
                                              .sessionId = sessionId,
                                              .spentAt = m_spentAt}),
                      [this](const data::Expense &) { saved(); }, hooks);
    }
}

void ExpenseFormScreen::saved()
{
    // The busy hook cleared the flag; the page leaves, so keep the button inactive.
    setSaving(true);
    // The message belongs to the window, which stays when this page goes.
    ui::SnackBar::showMessage(m_router.view(), l10n::AppLocalizations::of().expenseFormSaved());
    // close() pops this page, or goes to the list when there is nothing to pop.
    close();
}

} // namespace korvi::expenses
