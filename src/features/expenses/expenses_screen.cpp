/*
 * Drives the expenses list. rebuild reads the clock, finds the live source for the current
 * period's date range, filters its occurrences for the signed-in user and pushes a fresh state to
 * ExpensesView. It runs again when the auth state changes, when the source reports a change, each
 * time the screen shows and when the period changes. The period sheet and the entry-actions sheet
 * are asynchronous. Their results arrive through whenFinished callbacks that only set the period,
 * navigate or start a deletion.
 */
#include "features/expenses/expenses_screen.h"

#include "core/live/when_finished.h"
#include "core/numeric/wide_math.h"
#include "core/reports/report_ranges.h"
#include "features/expenses/back_keys.h"
#include "features/expenses/expense_choice_sheet.h"
#include "features/expenses/expense_deletion.h"
#include "features/expenses/expense_icons.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/expenses/expense_rules.h"
#include "features/expenses/expenses_view.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/desktop_page.h"

#include <QVBoxLayout>

namespace korvi::expenses {

namespace {

// Keys for the period sheet's choices. pickPeriod maps a chosen key back by comparing it with each
// period's key.
const char *periodKey(core::ReportPeriod period)
{
    switch (period) {
    case core::ReportPeriod::day:
        return "day";
    case core::ReportPeriod::week:
        return "week";
    case core::ReportPeriod::month:
        break;
    }
    return "month";
}

} // namespace

ExpensesScreen::ExpensesScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
{
    setObjectName(QStringLiteral("ExpensesScreen"));
    ExpensesView::Actions actions{
        .back = [this] { back(); },
        .pickPeriod = [this] { pickPeriod(); },
        .add = [this] { m_router.push(QStringLiteral("/expenses/new")); },
        .openEntry = [this](int row) { openEntry(row); },
    };
    m_view = new ExpensesView(std::move(actions));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ui::DesktopPage(m_view));
    // The back keys share back(), including its fallback to the cashier route.
    internal::addBackKeys(this, [this] { back(); });
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &ExpensesScreen::rebuild);
    // The first build happens here, so the view has a state before it is ever shown.
    rebuild();
}

ExpensesScreen::~ExpensesScreen() = default;

void ExpensesScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // "Aujourd'hui" and "7 jours" follow the date when the screen shows again.
    rebuild();
}

void ExpensesScreen::setPeriod(core::ReportPeriod period)
{
    m_period = period;
    rebuild();
}

void ExpensesScreen::rebuild()
{
    const QDateTime now = m_container.clockProvider()();
    const core::DateTimeRange range = core::rangeFor(m_period, now);
    // A new source is fetched only on the first build or when the range has moved, for example
    // when a day period crosses midnight. Otherwise the existing source and its single connection
    // are kept.
    if (!m_occurrences || range != m_range) {
        if (m_occurrences)
            disconnect(m_occurrences.get(), nullptr, this, nullptr);
        m_range = range;
        m_occurrences = m_container.expensesForPeriodProvider(range);
        connect(m_occurrences.get(), &core::LiveSourceBase::changed, this, &ExpensesScreen::rebuild);
    }
    const app::AuthState &auth = m_container.authControllerProvider().state();
    // Until the source has a value, the list is empty and the total reads 0.
    const QList<data::ExpenseOccurrence> all =
        m_occurrences->value().hasValue() ? m_occurrences->value().value() : QList<data::ExpenseOccurrence>();
    ExpensesView::State state;
    state.periodLabel = expensePeriodBoxLabel(m_period, now);
    // A signed-out user passes an empty id, which matches no expense unless the user is an
    // administrator.
    state.entries = visibleExpenseOccurrences(all, auth.isAdmin(), auth.user ? auth.user->id : QString());
    // The total is summed from the visible entries only, so a cashier's total covers only their
    // own expenses.
    for (const data::ExpenseOccurrence &occurrence : state.entries)
        state.total = core::internal::saturatedAdd(state.total, occurrence.expense.amount);
    state.entriesReact = auth.isAdmin();
    m_view->setState(state);
}

void ExpensesScreen::back()
{
    // When there is nothing to pop, navigation falls back to the cashier route.
    if (!m_router.pop())
        m_router.go(QStringLiteral("/cashier"));
}

void ExpensesScreen::pickPeriod()
{
    QList<ExpenseChoice> choices;
    for (const core::ReportPeriod period :
         {core::ReportPeriod::day, core::ReportPeriod::week, core::ReportPeriod::month})
        choices.append({.value = QString::fromLatin1(periodKey(period)),
                        .text = expensePeriodChoiceLabel(period),
                        .current = period == m_period});
    core::whenFinished(chooseInSheet(this, QString(), choices), this, [this](QFuture<std::optional<QString>> chosen) {
        // A dismissed sheet or one with no result leaves the period unchanged.
        const std::optional<QString> key = chosen.resultCount() > 0 ? chosen.result() : std::nullopt;
        if (!key)
            return;
        for (const core::ReportPeriod period :
             {core::ReportPeriod::day, core::ReportPeriod::week, core::ReportPeriod::month}) {
            // setPeriod rebuilds, and a new range fetches a new source.
            if (*key == QLatin1String(periodKey(period)))
                setPeriod(period);
        }
    });
}

void ExpensesScreen::openEntry(int row)
{
    // The role and the row range are checked again here because openEntry is public. A
    // non-administrator or an out-of-range row does nothing.
    if (!m_container.authControllerProvider().state().isAdmin() || row < 0 || row >= m_view->model()->rowCount())
        return;
    const data::ExpenseOccurrence occurrence = m_view->model()->occurrenceAt(row);
    if (!isExpenseEditable(occurrence))
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QList<ExpenseChoice> choices{
        {.value = QStringLiteral("edit"), .text = texts.expensesEdit(), .icon = icons::pencil},
        {.value = QStringLiteral("delete"), .text = texts.expensesDelete(), .icon = ui::icons::trash,
         .color = ui::colors::dangerRed}};
    // Only the id is captured, so the callback acts on this expense even if the model is reset
    // while the sheet is open.
    const QString id = occurrence.expense.id;
    core::whenFinished(chooseInSheet(this, texts.expensesActionsTitle(), choices), this,
                       [this, id](QFuture<std::optional<QString>> chosen) {
                           const std::optional<QString> action =
                               chosen.resultCount() > 0 ? chosen.result() : std::nullopt;
                           // A dismissed sheet yields nullopt, which matches neither action.
                           if (action == QStringLiteral("edit"))
                               m_router.push(QStringLiteral("/expenses/edit/") + id);
                           else if (action == QStringLiteral("delete"))
                               confirmAndDeleteExpense(this, m_container, id, true);
                       });
}

} // namespace korvi::expenses
