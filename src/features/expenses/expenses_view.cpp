/*
 * Builds the compact expenses list once in the constructor, then refreshes it only through
 * setState. The owning screen calls setState with the period label, the total, the entries and
 * whether entries react. User input goes back out through the Actions callbacks: back, the period
 * picker, add, and a tap on a row. The add button is a child laid over the column rather than
 * placed in it, so resizeEvent moves it to the bottom-right corner every time the view changes
 * size.
 */
#include "features/expenses/expenses_view.h"

#include "features/expenses/expense_entry_delegate.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/expenses/expense_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/slim_scroll_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::expenses {

ExpensesView::ExpensesView(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("expenses-view"));
    m_topBar = new ui::AppTopBar(texts.expensesTitle());
    // Unlike openEntry, back is called without a check, so the Actions given must carry it. The
    // same holds for pickPeriod and add.
    m_topBar->setOnBack([this] { m_actions.back(); });
    m_topBar->backButton()->setObjectName(QStringLiteral("expenses-back"));

    m_model = new ExpenseOccurrenceModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("expenses-list"));
    m_list->setModel(m_model);
    // The delegate is parented to the list, so it lives and goes with it.
    m_list->setItemDelegate(new ExpenseEntryDelegate(m_list));
    // Uniform sizes let the view treat every row as the delegate's rowHeight. setState relies on
    // that same height to size the list to its rows.
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    ui::useSlimScrollBar(m_list);
    // Taps are ignored unless the last state made entries react and an openEntry callback exists.
    // The model row is passed on as it is, for the screen to match to the entries it gave.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (m_entriesReact && m_actions.openEntry)
            m_actions.openEntry(index.row());
    });
    m_card = new ui::AppCard(m_list, 6);
    m_card->setObjectName(QStringLiteral("expenses-entries"));
    m_empty = ui::styledLabel(texts.expensesPeriodEmpty(), ui::AppText::po(500, 14, ui::colors::mutedGrey),
                              QStringLiteral("expenses-period-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    auto *listArea = new QWidget;
    // Page 0 is the empty label and page 1 is the card area; setState picks the page from whether
    // there are entries.
    m_listPages = new QStackedLayout(listArea);
    m_listPages->addWidget(m_empty);
    auto *cardArea = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardArea);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Keeps at least one row's height, so the list never collapses while the card page is shown.
    m_list->setMinimumHeight(ExpenseEntryDelegate::rowHeight);
    // The card is as tall as its entries; a long list scrolls inside it.
    cardColumn->addWidget(m_card, 1);
    // Once the card reaches the maximum height set in setState, this zero-stretch item takes the
    // leftover height, which keeps the card at the top.
    cardColumn->addStretch(0);
    m_listPages->addWidget(cardArea);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    column->addWidget(m_topBar);
    column->addWidget(buildPeriodBox());
    column->addWidget(buildTotalCard());
    column->addWidget(listArea, 1);
    // Room under the list for the floating button.
    column->addSpacing(48);

    // The button is parented to the view but kept out of the column layout, so it floats.
    // placeAddButton positions it and raise() keeps it above the list area.
    m_add = internal::kindButton(texts.expensesAddShort(), ui::buttonKind::primary, QStringLiteral("expenses-add"));
    m_add->setParent(this);
    m_add->setIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::plus), 18, ui::colors::white));
    m_add->setIconSize(QSize(18, 18));
    m_add->setMinimumHeight(48);
    m_add->setMinimumWidth(140);
    connect(m_add, &QPushButton::clicked, this, [this] { m_actions.add(); });
    m_add->raise();
}

// Builds the period box as one styled push button. It holds a calendar icon, the current period
// label and a chevron, and the whole box is the click target that asks the screen for a period.
QWidget *ExpensesView::buildPeriodBox()
{
    m_periodBox = new QPushButton;
    m_periodBox->setObjectName(QStringLiteral("expenses-period"));
    m_periodBox->setCursor(Qt::PointingHandCursor);
    m_periodBox->setMinimumHeight(48);
    // The selector is scoped by object name, so the border and hover colours do not spread to the
    // label and icons inside the button.
    m_periodBox->setStyleSheet(QStringLiteral("QPushButton#expenses-period { background: %1; border: 1px solid %2;"
                                              " border-radius: 12px; }"
                                              "QPushButton#expenses-period:hover { border-color: %3; }")
                                   .arg(ui::colors::white.name(), ui::colors::line.name(),
                                        ui::colors::brandViolet.name()));
    auto *row = new QHBoxLayout(m_periodBox);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(10);
    m_periodLabel = ui::styledLabel(QString(), ui::AppText::po(600, 14.5), QStringLiteral("expenses-period-label"));
    row->addWidget(new ui::AppIcon(QByteArray(ui::icons::calendar), 20, ui::colors::brandViolet));
    row->addWidget(m_periodLabel, 1);
    row->addWidget(new ui::AppIcon(QByteArray(ui::icons::chevronDown), 18, ui::colors::faintGrey));
    // The icons and label are made transparent to the mouse, so clicks and hover reach the button
    // underneath them. Without this, the label would swallow clicks on most of the box.
    for (int i = 0; i < row->count(); ++i) {
        if (QWidget *part = row->itemAt(i)->widget())
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(m_periodBox, &QPushButton::clicked, this, [this] { m_actions.pickPeriod(); });
    return m_periodBox;
}

// Builds the total card: a caption above an AmountText that starts at 0 and is later updated by
// setState.
QWidget *ExpensesView::buildTotalCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(ui::styledLabel(l10n::AppLocalizations::of().expensesPeriodTotal(),
                                      ui::AppText::po(600, 13, ui::colors::mutedGrey)));
    m_total = new ui::AmountText(0, 32, 17, ui::colors::dangerRed);
    m_total->setObjectName(QStringLiteral("expenses-period-total"));
    column->addWidget(m_total);
    auto *card = new ui::AppCard(content, 18);
    card->setObjectName(QStringLiteral("expenses-total-card"));
    return card;
}

void ExpensesView::setState(const State &state)
{
    m_periodLabel->setText(state.periodLabel);
    m_total->setAmount(state.total);
    m_model->setOccurrences(state.entries);
    m_listPages->setCurrentIndex(state.entries.isEmpty() ? 0 : 1);
    // The list is capped at exactly its rows plus 2 px. For example, 3 entries give 3 × rowHeight
    // + 2, so a short list leaves no blank space and a long one scrolls. With no entries the cap
    // falls below the one-row minimum, but page 0 is shown then.
    m_list->setMaximumHeight(int(state.entries.size()) * ExpenseEntryDelegate::rowHeight + 2);
    // The card follows the list and is capped 12 px taller than it.
    m_card->setMaximumHeight(m_list->maximumHeight() + 12);
    m_entriesReact = state.entriesReact;
    // The pointer cursor appears only when a tap will actually open an entry.
    m_list->viewport()->setCursor(state.entriesReact ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ExpensesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void ExpensesView::placeAddButton()
{
    // The button is never smaller than its minimum of 140 by 48. For example, in a 400×700 view
    // with a 120×40 hint, the size becomes 140×48 and the button lands at x 236, y 632. That
    // leaves 24 px on the right and 20 px at the bottom, the same as the column's margins.
    const QSize size = m_add->sizeHint().expandedTo(m_add->minimumSize());
    m_add->setGeometry(width() - size.width() - 24, height() - size.height() - 20, size.width(), size.height());
    m_add->raise();
}

} // namespace korvi::expenses
