/*
 * Builds the administrator's monthly expenses page and keeps it current. The constructor lays out
 * the header, three figure cards and the table, stacked over an admin-only page. watchMonth
 * subscribes to live sources for the shown month and the month before it. Any change in either
 * source, or in the login state, runs rebuild, which recomputes the page, the figures, the trend,
 * the table and the footer from whatever the sources hold right then. shiftMonth moves m_month and
 * resubscribes. Row actions go through changeableExpense, which rechecks rights and editability on
 * every call.
 */
#include "features/expenses/desktop_expenses_screen.h"

#include "core/format/ariary.h"
#include "core/reports/report_ranges.h"
#include "features/expenses/expense_deletion.h"
#include "features/expenses/expense_figure_card.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/expenses/expense_rules.h"
#include "features/expenses/expense_table_delegate.h"
#include "features/expenses/expense_widgets.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/icon_tile_button.h"
#include "ui/row_keys.h"
#include "ui/slim_scroll_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::expenses {

namespace {

// Moves any day to the 1st of its month so months compare with < and > and step with addMonths;
// the 17th becomes the 1st of the same month.
QDate firstOfMonth(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

// A white bordered box around `content`.
QWidget *tableBox(QWidget *content)
{
    auto *frame = new QFrame;
    // The object-name selector confines the border and radius to this frame instead of cascading
    // to the child widgets inside it.
    frame->setObjectName(QStringLiteral("expenses-table-box"));
    frame->setStyleSheet(QStringLiteral("QFrame#expenses-table-box { background: %1; border: 1px solid %2;"
                                        " border-radius: 14px; }")
                             .arg(ui::colors::white.name(), ui::colors::line.name()));
    auto *column = new QVBoxLayout(frame);
    // The 1 px margins keep the content off the frame's 1 px border.
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(content);
    return frame;
}

} // namespace

DesktopExpensesScreen::DesktopExpensesScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_month(firstOfMonth(container.clockProvider()().toLocalTime().date()))
{
    setObjectName(QStringLiteral("DesktopExpensesScreen"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();

    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    column->addWidget(buildHeader());
    m_totalCard = new ExpenseFigureCard(texts.expensesMonthTotal());
    m_totalCard->setObjectName(QStringLiteral("expenses-total-card"));
    m_countCard = new ExpenseFigureCard(texts.expensesCountFigure());
    m_countCard->setObjectName(QStringLiteral("expenses-count-card"));
    m_cashCard = new ExpenseFigureCard(texts.expensesFromCashFigure());
    m_cashCard->setObjectName(QStringLiteral("expenses-cash-card"));
    auto *figures = new QHBoxLayout;
    figures->setSpacing(14);
    for (ExpenseFigureCard *card : {m_totalCard, m_countCard, m_cashCard})
        figures->addWidget(card, 1);
    column->addLayout(figures);
    column->addWidget(buildTable(), 1);

    // Page 0 is the content and page 1 is the admin-only page; rebuild reaches this layout through
    // layout() and picks between them.
    auto *pages = new QStackedLayout(this);
    pages->addWidget(m_content);
    pages->addWidget(internal::adminOnlyPage());

    // A login change reruns rebuild, which switches between the two pages.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopExpensesScreen::rebuild);
    // This must come before anything can run rebuild, since rebuild reads both sources without a
    // null check.
    watchMonth();
}

DesktopExpensesScreen::~DesktopExpensesScreen() = default;

QWidget *DesktopExpensesScreen::buildHeader()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(ui::styledLabel(texts.expensesTitle(), ui::AppText::po(800, 24), QStringLiteral("expenses-title")));
    row->addSpacing(12);
    m_previous = new ui::IconTileButton(QByteArray(ui::icons::chevronLeft), 36, 18);
    m_previous->setObjectName(QStringLiteral("expenses-previous-month"));
    m_next = new ui::IconTileButton(QByteArray(ui::icons::chevronRight), 36, 18);
    m_next->setObjectName(QStringLiteral("expenses-next-month"));
    m_monthLabel = ui::styledLabel(QString(), ui::AppText::po(700, 15), QStringLiteral("expenses-month"));
    // The minimum width keeps the arrows from moving when month titles are narrower than 130 px.
    m_monthLabel->setMinimumWidth(130);
    m_monthLabel->setAlignment(Qt::AlignCenter);
    // Going back has no lower bound; shiftMonth blocks going forward past the current month.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { shiftMonth(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { shiftMonth(1); });
    row->addWidget(m_previous);
    row->addWidget(m_monthLabel);
    row->addWidget(m_next);
    row->addStretch(1);
    QPushButton *add = internal::kindButton(texts.expensesAdd(), ui::buttonKind::primary, QStringLiteral("expenses-add"));
    add->setIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::plus), 18, ui::colors::white));
    add->setIconSize(QSize(18, 18));
    connect(add, &QPushButton::clicked, this, [this] { m_router.push(QStringLiteral("/expenses/new")); });
    row->addWidget(add);
    return header;
}

QWidget *DesktopExpensesScreen::buildTable()
{
    // The model is owned by the screen, not by the view.
    m_model = new ExpenseOccurrenceModel(this);
    m_table = new QListView;
    m_table->setObjectName(QStringLiteral("expenses-table"));
    m_table->setModel(m_model);
    auto *delegate = new ExpenseTableDelegate(m_table);
    m_table->setItemDelegate(delegate);
    // Uniform item sizes let the view take one row's size hint for all rows; the table delegate
    // has to answer with one height.
    m_table->setUniformItemSizes(true);
    // Mouse tracking delivers moves without a pressed button, so the delegate can react to the
    // pointer passing over rows.
    m_table->setMouseTracking(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setStyleSheet(QStringLiteral("QListView { background: %1; border: none; }").arg(ui::colors::white.name()));
    ui::useSlimScrollBar(m_table);
    connect(delegate, &ExpenseTableDelegate::actionsRequested, this,
            [this](const QModelIndex &index, const QPoint &at) { openActions(index.row(), at); });
    // From the keyboard: Enter opens the expense to change it, as the menu's "Modifier"
    // does, and the Menu key or Shift+F10 opens the menu under the row's menu button.
    new ui::RowKeys(
        m_table, [this](const QModelIndex &index) { openExpense(index.row()); },
        [this](const QModelIndex &index, const QPoint &) {
            // The menu button's rect in the row is mapped from viewport to screen coordinates,
            // which popup expects, so the menu opens under the button.
            const QRect button = ExpenseTableColumns::in(m_table->visualRect(index)).menu;
            return openActions(index.row(), m_table->viewport()->mapToGlobal(button.bottomLeft()));
        });

    m_empty = ui::styledLabel(l10n::AppLocalizations::of().expensesMonthEmpty(),
                              ui::AppText::po(500, 14, ui::colors::mutedGrey), QStringLiteral("expenses-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    auto *area = new QWidget;
    // Page 0 is the empty-month text and page 1 is the table; rebuild switches between them.
    m_tablePages = new QStackedLayout(area);
    m_tablePages->addWidget(m_empty);
    m_tablePages->addWidget(m_table);

    m_footerCount = ui::styledLabel(QString(), ui::AppText::po(600, 12.5, ui::colors::mutedGrey),
                                    QStringLiteral("expenses-footer-count"));
    m_footerTotal = ui::styledLabel(QString(), ui::AppText::po(800, 14, ui::colors::dangerRed),
                                    QStringLiteral("expenses-footer-total"));
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("expenses-footer"));
    // The selector draws the top border on the footer alone, not on its labels.
    footer->setStyleSheet(QStringLiteral("QWidget#expenses-footer { border-top: 1px solid %1; }")
                              .arg(ui::colors::line.name()));
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(18, 10, 18, 10);
    footerRow->addWidget(m_footerCount);
    footerRow->addStretch(1);
    footerRow->addWidget(m_footerTotal);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ExpenseTableHeader);
    column->addWidget(area, 1);
    column->addWidget(footer);
    return tableBox(content);
}

void DesktopExpensesScreen::shiftMonth(int months)
{
    // The current month is read again on each call, so a screen left open into a new month may
    // then step forward.
    const QDate current = firstOfMonth(m_container.clockProvider()().toLocalTime().date());
    const QDate target = m_month.addMonths(months);
    // For example, +1 while the current month is shown gives a target past it: nothing changes and
    // nothing is resubscribed.
    if (target > current)
        return;
    m_month = target;
    watchMonth();
}

void DesktopExpensesScreen::watchMonth()
{
    // Detaching the old sources first stops a late change from them from rebuilding the page with
    // the new month's sources.
    for (const auto &source : {m_current, m_previousMonth}) {
        if (source)
            disconnect(source.get(), nullptr, this, nullptr);
    }
    // Both ranges are built from local midnight on the 1st of their month.
    m_current = m_container.expensesForPeriodProvider(core::monthRange(m_month.startOfDay()));
    m_previousMonth = m_container.expensesForPeriodProvider(core::monthRange(m_month.addMonths(-1).startOfDay()));
    connect(m_current.get(), &core::LiveSourceBase::changed, this, &DesktopExpensesScreen::rebuild);
    connect(m_previousMonth.get(), &core::LiveSourceBase::changed, this, &DesktopExpensesScreen::rebuild);
    // Rebuild right away with whatever the new sources hold, possibly still loading.
    rebuild();
}

void DesktopExpensesScreen::rebuild()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const bool admin = m_container.authControllerProvider().state().isAdmin();
    static_cast<QStackedLayout *>(layout())->setCurrentIndex(admin ? 0 : 1);

    // At the current month the next button is disabled and drawn at 40% opacity.
    const bool atCurrent = m_month >= firstOfMonth(m_container.clockProvider()().toLocalTime().date());
    m_next->setEnabled(!atCurrent);
    internal::dim(m_next, atCurrent ? 0.4 : 1.0);
    m_monthLabel->setText(expenseMonthTitle(m_month));

    // What is loading or failed counts as no expense; an unknown month before gives no trend.
    const QList<data::ExpenseOccurrence> occurrences =
        m_current->value().hasValue() ? m_current->value().value() : QList<data::ExpenseOccurrence>();
    const ExpenseMonthFigures figures = expenseMonthFigures(occurrences);
    const std::optional<qint64> previous = m_previousMonth->value().hasValue()
                                               ? std::optional(expenseMonthFigures(m_previousMonth->value().value()).total)
                                               : std::nullopt;
    // The month number passed is the previous month's, so showing January passes 12.
    const ExpenseTrend trend = expenseTrend(figures.total, previous, m_month.addMonths(-1).month());
    // A trend reading "—" is drawn grey; any other is red when rising and green when not.
    const QColor trendColor = trend.text == QStringLiteral("—")
                                  ? ui::colors::mutedGrey
                                  : (trend.rising ? ui::colors::dangerRed : ui::colors::successText);
    m_totalCard->setFigure(core::Ariary::format(figures.total), ui::colors::dangerRed, trend.text, trendColor);
    m_countCard->setFigure(QString::number(figures.count), ui::colors::ink, texts.expensesCountNote(),
                           ui::colors::mutedGrey);
    m_cashCard->setFigure(core::Ariary::format(figures.fromCash), ui::colors::warningOrange,
                          texts.expensesFromCashNote(), ui::colors::mutedGrey);

    m_model->setOccurrences(occurrences);
    // An empty month shows the message in place of the table.
    m_tablePages->setCurrentIndex(occurrences.isEmpty() ? 0 : 1);
    m_footerCount->setText(QString::number(figures.count) + texts.expensesMonthCountSuffix());
    m_footerTotal->setText(texts.expensesMonthTotalPrefix() + core::Ariary::format(figures.total));
}

std::optional<QString> DesktopExpensesScreen::changeableExpense(int row) const
{
    // Rights are rechecked on every call, because the login can change while the table stays
    // shown; out-of-range rows give nothing.
    if (row < 0 || row >= m_model->rowCount() || !m_container.authControllerProvider().state().isAdmin())
        return std::nullopt;
    const data::ExpenseOccurrence occurrence = m_model->occurrenceAt(row);
    if (!isExpenseEditable(occurrence))
        return std::nullopt;
    // The id is the expense's own, so each row showing one fixed monthly expense leads to the same
    // record.
    return occurrence.expense.id;
}

void DesktopExpensesScreen::openExpense(int row)
{
    // A row that can no longer change does nothing.
    if (const std::optional<QString> id = changeableExpense(row))
        m_router.push(QStringLiteral("/expenses/edit/") + *id);
}

QMenu *DesktopExpensesScreen::openActions(int row, const QPoint &at)
{
    const std::optional<QString> changeable = changeableExpense(row);
    // nullptr tells callers that no menu was opened.
    if (!changeable)
        return nullptr;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The id is captured by value, so the actions still work if the model is reset while the menu
    // is open.
    const QString id = *changeable;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("expenses-actions"));
    // The menu deletes itself once closed, so each call builds a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *edit = menu->addAction(texts.expensesEdit());
    edit->setObjectName(QStringLiteral("edit"));
    connect(edit, &QAction::triggered, this, [this, id] { m_router.push(QStringLiteral("/expenses/edit/") + id); });
    QAction *remove = menu->addAction(texts.expensesDelete());
    remove->setObjectName(QStringLiteral("delete"));
    connect(remove, &QAction::triggered, this,
            [this, id] { confirmAndDeleteExpense(this, m_container, id, false); });
    // A null point, the default `at`, opens the menu at the mouse cursor; popup does not wait, so
    // the menu is returned while still showing.
    menu->popup(at.isNull() ? QCursor::pos() : at);
    return menu;
}

} // namespace korvi::expenses
