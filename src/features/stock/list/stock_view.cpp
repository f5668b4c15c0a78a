/*
 * Builds the stock overview once, then redraws it from each StockViewModel handed to show(). Every
 * control forwards to a callback in m_current through run(), so the view holds no decisions of its
 * own. show() replaces m_current, writes the summary into the header, the health line and the tab
 * counts, gives the rows to the StockCardModel, and hides each control whose callback is empty.
 * The list area is a stacked layout that swaps between the empty label and the card list.
 */
#include "features/stock/list/stock_view.h"

#include "core/format/quantity_format.h"
#include "features/common/data_export_button.h"
#include "features/common/header/header_actions.h"
#include "features/stock/stock_attribute_button.h"
#include "features/stock/list/stock_card_delegate.h"
#include "features/stock/list/stock_card_model.h"
#include "features/stock/list/stock_tab_button.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_banner.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/back_keys.h"
#include "ui/banner_avatar.h"
#include "ui/banner_circle_button.h"
#include "ui/banner_header.h"
#include "ui/banner_logo_tile.h"
#include "ui/banner_stack.h"
#include "ui/elided_label.h"
#include "ui/plain_widgets.h"
#include "ui/slim_scroll_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::stock {

using internal::styledLabel;

namespace {

constexpr int kBannerHeight = 186;
constexpr int kBannerCircleTop = 80;

// Makes an action button of the given kind at least 50 px tall, with a 20 px icon tinted to match
// its text.
QPushButton *actionButton(const QString &text, const char *kind, const char *icon, const QColor &tint,
                          const QString &name)
{
    QPushButton *button = ui::kindButton(text, kind, name, 48);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 20, tint));
    button->setIconSize(QSize(20, 20));
    button->setMinimumHeight(50);
    return button;
}

// Runs a callback of the current model from a copy: the callback may show a new
// model, which replaces the one running.
template<class F, class... Args>
void run(const F &callback, Args &&...args)
{
    // The copy keeps the std::function alive while a callback calls show(), which moves a new
    // model into m_current. An empty callback is skipped.
    if (const F copy = callback)
        copy(std::forward<Args>(args)...);
}

} // namespace

StockView::StockView(QLineEdit *search, common::HeaderActions *actions, common::DataExportButton *exportButton,
                     QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("stock-view"));

    // The header starts with a zero subtitle and placeholder initials. show() overwrites both the
    // subtitle text and the avatar text.
    m_header = new ui::BannerHeader({.leading = buildLeading(),
                                     .title = texts.stockTitle(),
                                     .subtitle = texts.stockV2Subtitle(core::formatQtyGrouped(0), 0),
                                     .badge = actions->notificationCount() > 0,
                                     .onBell = actions->notificationsAction(),
                                     .initials = QStringLiteral("?"),
                                     .onAvatar = actions->accountAction()});
    m_header->setObjectName(QStringLiteral("stock-header"));
    actions->bindBell(m_header->bellButton());

    m_health = styledLabel(texts.stockHealthy(), ui::AppText::po(700, 14), QStringLiteral("stock-health"));
    m_health->setWordWrap(true);
    auto *healthCard = new ui::AppCard(m_health, 14, ui::colors::white, 14);

    // Search edits go straight to the current model. The line edit belongs to the caller and is
    // only placed in the body.
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
        run(m_current.onSearchChanged, text);
    });

    auto *tabGroup = new QButtonGroup(this);
    auto *tabRow = new QHBoxLayout;
    tabRow->setSpacing(8);
    // The three arrays run in parallel. Index i is the StockFilter value sent on click and the
    // slot read from counts in show(), so their order must match StockFilter and the counts order
    // (all, low, out).
    const QString labels[] = {texts.stockTabAll(), texts.stockTabLow(), texts.stockTabOut()};
    const char *names[] = {"stock-tab-all", "stock-tab-low", "stock-tab-out"};
    // The stretch factors give the middle tab 13 of 33 parts and each side tab 10.
    const int ratio[] = {10, 13, 10};
    for (int i = 0; i < 3; ++i) {
        auto *tab = new StockTabButton(labels[i]);
        tab->setObjectName(QString::fromLatin1(names[i]));
        // QButtonGroup is exclusive by default, so checking one tab unchecks the others.
        tabGroup->addButton(tab);
        // A click only reports the choice. The checked state shown is set again from m_current.tab
        // in show().
        connect(tab, &QAbstractButton::clicked, this, [this, i] {
            run(m_current.onTabChosen, StockFilter(i));
        });
        tabRow->addWidget(tab, ratio[i]);
        m_tabs.append(tab);
    }

    m_attribute = new StockAttributeButton([this] {
        run(m_current.onStockByAttribute);
    });

    m_model = new StockCardModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("stock-cards"));
    m_list->setModel(m_model);
    // The delegate gets the model directly, alongside the list as its parent.
    m_list->setItemDelegate(new StockCardDelegate(m_model, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    // Uniform sizes let the view take one item size for every row instead of asking for each.
    m_list->setUniformItemSizes(true);
    // Tracking delivers mouse moves without a pressed button, so the view sees the pointer over
    // rows.
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    ui::useSlimScrollBar(m_list);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // An invalid index is ignored, so only real rows reach onRowTapped.
        if (index.isValid())
            run(m_current.onRowTapped, index.row());
    });
    m_empty = styledLabel(texts.stockNoProductInView(), ui::AppText::po(500, 14, ui::colors::mutedGrey),
                          QStringLiteral("stock-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    auto *listArea = new QWidget;
    // Page 0 is the empty label and page 1 the list. show() picks the page by whether rows is
    // empty.
    m_listPages = new QStackedLayout(listArea);
    m_listPages->addWidget(m_empty);
    m_listPages->addWidget(m_list);

    m_entry = actionButton(texts.stockEntryAction(), ui::buttonKind::primary, ui::icons::download, ui::colors::white,
                           QStringLiteral("stock-entry"));
    m_exit = actionButton(texts.stockExitAction(), ui::buttonKind::secondary, ui::icons::minus, ui::colors::ink,
                          QStringLiteral("stock-exit"));
    m_movements = actionButton(texts.stockMovementsAction(), ui::buttonKind::secondary, ui::icons::history,
                               ui::colors::ink, QStringLiteral("stock-movements"));
    connect(m_entry, &QPushButton::clicked, this, [this] {
        run(m_current.onEntry);
    });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        run(m_current.onExit);
    });
    connect(m_movements, &QPushButton::clicked, this, [this] {
        run(m_current.onMovements);
    });
    // Exit and movements share one row and split its width equally. show() hides the row when both
    // callbacks are absent.
    m_adminRow = new QWidget;
    auto *adminRow = new QHBoxLayout(m_adminRow);
    adminRow->setContentsMargins(0, 0, 0, 0);
    adminRow->setSpacing(10);
    adminRow->addWidget(m_exit, 1);
    adminRow->addWidget(m_movements, 1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 16);
    body->setSpacing(12);
    body->addWidget(exportButton, 0, Qt::AlignRight);
    body->addWidget(healthCard);
    body->addWidget(search);
    body->addLayout(tabRow);
    body->addWidget(m_attribute, 0, Qt::AlignLeft);
    body->addWidget(listArea, 1);
    body->addWidget(m_entry);
    body->addWidget(m_adminRow);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addLayout(body, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The content is stacked over a banner of fixed height, so the header sits on the banner.
    outer->addWidget(new ui::BannerStack(new ui::AppBanner(kBannerHeight, kBannerCircleTop), content));
}

// Builds the header's leading slot with both a back button and a logo. The back button starts
// hidden, and show() makes exactly one of the two visible, depending on onBack.
QWidget *StockView::buildLeading()
{
    auto *leading = new QWidget;
    auto *row = new QHBoxLayout(leading);
    row->setContentsMargins(0, 0, 0, 0);
    m_back = new ui::BannerCircleButton(QByteArray(ui::icons::chevronLeft), 22, false, [this] {
        run(m_current.onBack);
    });
    m_back->setObjectName(QStringLiteral("stock-back"));
    ui::addBackKeys(m_back);
    m_logo = new ui::BannerLogoTile;
    m_logo->setObjectName(QStringLiteral("stock-logo"));
    row->addWidget(m_back);
    row->addWidget(m_logo);
    m_back->hide();
    return leading;
}

// Takes the model by value and moves it into m_current, so the lambdas wired in the constructor
// always read the latest callbacks.
void StockView::show(StockViewModel model)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_current = std::move(model);
    const StockSummary &summary = m_current.summary;

    // A back callback swaps the logo out for the back button.
    m_back->setVisible(bool(m_current.onBack));
    m_logo->setVisible(!m_current.onBack);
    m_header->subtitleLabel()->setText(texts.stockV2Subtitle(core::formatQtyGrouped(summary.totalMilli),
                                                             summary.productCount));
    m_header->subtitleLabel()->setVisible(true);
    m_header->avatar()->setText(m_current.initials);
    // With no product needing attention the line reads healthy; otherwise it names the count.
    m_health->setText(summary.attentionCount == 0 ? texts.stockHealthy()
                                                  : texts.stockV2Attention(summary.attentionCount));

    // The counts follow the tab order all, low, out. The loop reads m_tabs.size() of them, and the
    // constructor builds three tabs.
    const qint64 counts[] = {summary.productCount, summary.attentionCount, summary.outCount};
    for (int i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->setCount(counts[i]);
        // Checks only the tab whose index equals the model's filter.
        m_tabs[i]->setChecked(int(m_current.tab) == i);
    }
    m_attribute->setVisible(bool(m_current.onStockByAttribute));

    m_model->setRows(m_current.rows);
    // No rows shows the empty label (page 0); otherwise the cards (page 1).
    m_listPages->setCurrentIndex(m_current.rows.isEmpty() ? 0 : 1);
    // The pointing cursor appears only when a tap does something.
    m_list->viewport()->setCursor(m_current.onRowTapped ? Qt::PointingHandCursor : Qt::ArrowCursor);

    m_entry->setVisible(bool(m_current.onEntry));
    m_exit->setVisible(bool(m_current.onExit));
    m_movements->setVisible(bool(m_current.onMovements));
    // The admin row stays visible if either of its two buttons is.
    m_adminRow->setVisible(m_current.onExit || m_current.onMovements);
}

} // namespace korvi::stock
