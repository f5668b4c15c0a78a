/*
 * Builds the cashier's compact history as widgets; the only state it keeps is whether the day can
 * be picked. The constructor stacks the top bar, the day selector, the day card and the list. Each
 * is made by a build method that also stores the pointers setValues later writes through. Every
 * control forwards to a callback in Actions through run, which skips unset ones. setValues
 * replaces everything shown in one call, keeping the list's scroll position and switching between
 * the empty label and the list.
 */
#include "features/history/history_view.h"

#include "features/history/history_sales_model.h"
#include "features/history/history_tile_delegate.h"
#include "features/history/history_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::history {

namespace {

// Calls an optional action and does nothing when the std::function is empty, so the owner may
// leave any action unset.
void run(const std::function<void()> &action)
{
    if (action)
        action();
}

} // namespace

HistoryView::HistoryView(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("history-view"));
    m_top = new ui::AppTopBar(l10n::AppLocalizations::of().historyTitle());
    m_top->setOnBack([this] { run(m_actions.back); });
    m_top->backButton()->setObjectName(QStringLiteral("history-back"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);
    column->addWidget(m_top);
    // The build methods run here because they create the members that setValues dereferences;
    // calling setValues before construction finishes would reach null pointers.
    column->addWidget(buildDaySelector());
    column->addWidget(buildDayCard());
    // A stretch of 1 gives the list all the remaining height.
    column->addWidget(buildList(), 1);
}

QWidget *HistoryView::buildDaySelector()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_previous = new ui::IconTileButton(QByteArray(ui::icons::chevronLeft), 40, 20);
    m_previous->setObjectName(QStringLiteral("history-previous-day"));
    m_previous->setAccessibleName(texts.historyPreviousDay());
    m_next = new ui::IconTileButton(QByteArray(ui::icons::chevronRight), 40, 20);
    m_next->setObjectName(QStringLiteral("history-next-day"));
    m_next->setAccessibleName(texts.historyNextDay());
    m_day = new QPushButton;
    m_day->setObjectName(QStringLiteral("history-day"));
    m_day->setFlat(true);
    m_day->setAutoDefault(false);
    m_day->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 6px 12px; }"));
    ui::AppText::po(700, 16).applyTo(m_day);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { run(m_actions.previousDay); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { run(m_actions.nextDay); });
    // Every click on the date reaches this lambda. It forwards to pickDay only when the last
    // setValues allowed picking, so otherwise a tap does nothing.
    connect(m_day, &QPushButton::clicked, this, [this] {
        if (m_canPickDay)
            run(m_actions.pickDay);
    });

    auto *selector = new QWidget;
    auto *row = new QHBoxLayout(selector);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_previous);
    // Equal stretches on both sides keep the date centred in the row, with or without the arrows.
    row->addStretch(1);
    row->addWidget(m_day);
    row->addStretch(1);
    row->addWidget(m_next);
    return selector;
}

QWidget *HistoryView::buildDayCard()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The amount and the count start at zero until the first setValues.
    m_collected = new ui::AmountText(0, 30, 16, ui::colors::white);
    m_collected->setObjectName(QStringLiteral("history-day-collected"));
    m_count = ui::styledLabel(QStringLiteral("0"), ui::AppText::po(800, 30, ui::colors::white),
                              QStringLiteral("history-day-count"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(ui::styledLabel(texts.historyCollected(), ui::AppText::po(600, 13, ui::colors::white)));
    left->addWidget(m_collected);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(m_count);
    QLabel *word = ui::styledLabel(texts.historySalesWord(), ui::AppText::po(600, 13, ui::colors::white));
    word->setAlignment(Qt::AlignRight);
    right->addWidget(word);

    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    row->addStretch(1);
    row->addLayout(right);
    // The violet card wraps the two columns: the collected amount with its caption on the left,
    // and the count over its word, right-aligned, on the right.
    auto *card = new ui::AppCard(body, 20, ui::colors::brandViolet, 18, QColor());
    card->setObjectName(QStringLiteral("history-day-card"));
    return card;
}

QWidget *HistoryView::buildList()
{
    // The model is owned by this view and the delegate by the list.
    m_model = new HistorySalesModel(this);
    m_list = new QListView;
    internal::setUpSalesList(m_list, QStringLiteral("history-tiles"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new HistoryTileDelegate(m_list));
    // A click reads the sale's id through SaleIdRole and hands it to openSale exactly as the model
    // returns it.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (m_actions.openSale)
            m_actions.openSale(index.data(HistorySalesModel::SaleIdRole).toString());
    });
    auto *card = new ui::AppCard(m_list, 4);
    m_empty = ui::styledLabel(l10n::AppLocalizations::of().historyNoSale(),
                              ui::AppText::po(600, 14, ui::colors::mutedGrey), QStringLiteral("history-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    auto *area = new QWidget;
    // Page 0 is the empty label and page 1 the card holding the list. setValues chooses between
    // them by index, so this order must stay.
    m_listPages = new QStackedLayout(area);
    m_listPages->addWidget(m_empty);
    m_listPages->addWidget(card);
    return area;
}

void HistoryView::setValues(const Values &values)
{
    // Kept so the day button's click handler knows whether to act.
    m_canPickDay = values.canPickDay;
    m_day->setText(values.dayText);
    m_day->setCursor(values.canPickDay ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Visibility and enabled state are set independently, so an arrow can be shown yet inactive.
    m_previous->setVisible(values.showArrows);
    m_next->setVisible(values.showArrows);
    m_previous->setEnabled(values.canGoBack);
    m_next->setEnabled(values.canGoForward);
    m_collected->setAmount(values.collected);
    m_count->setText(QString::number(values.salesCount));

    // Replacing the model's sales would otherwise send the list back to the top. The scroll value
    // is read before the update and written back after it, so a live update keeps the reader's
    // place. If the new list is shorter, the scroll bar clamps the value to its new range.
    const int scrolled = m_list->verticalScrollBar()->value();
    m_model->setSales(values.sales);
    m_list->verticalScrollBar()->setValue(scrolled);
    // An empty list of sales shows page 0, the no-sale label.
    m_listPages->setCurrentIndex(values.sales.isEmpty() ? 0 : 1);
}

} // namespace korvi::history
