/*
 * Builds the administrator's stock screen and keeps it current. The constructor lays out the
 * header, three figure cards, the filter row, the product box and the journal box. It then
 * connects each live source and the auth state to rebuild, which recomputes everything from the
 * latest values: the admin controls, the chip checks, the filtered list, the figures and the
 * journal. watchWindows runs at the start of each rebuild, so the day-bound receipt and
 * sold-product sources exist before showFigures and showJournal read them. Navigation goes through
 * push to the router.
 */
#include "features/stock/desktop/desktop_stock_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/format/ariary.h"
#include "features/common/data_export_button.h"
#include "features/stock/desktop/desktop_journal_delegate.h"
#include "features/stock/desktop/desktop_journal_model.h"
#include "features/stock/desktop/desktop_stock_figures.h"
#include "features/stock/desktop/desktop_stock_product_delegate.h"
#include "features/stock/desktop/desktop_stock_product_model.h"
#include "features/stock/shop_name_source.h"
#include "features/stock/stock_attribute_button.h"
#include "features/stock/desktop/stock_key_figure_card.h"
#include "features/stock/stock_search_field.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/choice_chip.h"
#include "ui/page_landing.h"
#include "ui/plain_widgets.h"
#include "ui/slim_scroll_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::stock {

using internal::styledLabel;

namespace {

// Shared by both lists, so they paint white with no border of their own; the surrounding box frame
// draws the border.
const QString kBoxStyle = ui::colors::css(QStringLiteral("QListView { background: $white; border: none; }"));

QPushButton *headerButton(const QString &text, const char *icon, const QString &name)
{
    QPushButton *button = ui::kindButton(text, ui::buttonKind::secondary, name, 48);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 18, ui::colors::ink));
    button->setIconSize(QSize(18, 18));
    return button;
}

// The highlighted "Entrée de stock" button with its "Ctrl+E" badge.
QPushButton *makeEntryButton(const QString &text)
{
    // The button's own text stays empty, because the icon, label and badge are child widgets in a
    // layout on the button; the accessible name keeps the text readable to assistive tools.
    QPushButton *button = ui::kindButton(QString(), ui::buttonKind::primary, QStringLiteral("desktop-stock-entry"), 48);
    button->setAccessibleName(text);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 12, 0);
    row->setSpacing(8);
    auto *icon = new ui::AppIcon(QByteArray(ui::icons::plus), 18, ui::colors::white);
    QLabel *label = styledLabel(text, ui::AppText::po(700, 13.5, ui::colors::white));
    QLabel *badge = styledLabel(QStringLiteral("Ctrl+E"), ui::AppText::po(700, 10.5, ui::colors::white),
                                QStringLiteral("desktop-stock-entry-shortcut"));
    badge->setStyleSheet(QStringLiteral("QLabel { background: rgba(255,255,255,0.22); border-radius: 6px;"
                                        " padding: 2px 6px; }"));
    // The children ignore the mouse, so presses fall through to the button and it still emits
    // clicked.
    for (QWidget *part : std::initializer_list<QWidget *>{icon, label, badge}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(part);
    }
    // A QPushButton sizes itself from its own text and icon, not from a child layout, so without
    // this minimum the badge could be clipped.
    button->setMinimumWidth(row->sizeHint().width());
    return button;
}

// A white bordered box around `content`.
QWidget *box(QWidget *content, const QString &name)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    // The rule is scoped by object name because QListView is itself a QFrame, and a bare QFrame
    // rule would cascade onto the lists inside.
    frame->setStyleSheet(ui::colors::css(QStringLiteral("QFrame#%1 { background: $white; border: 1px solid $line;"
                                                        " border-radius: 14px; }"))
                             .arg(name));
    auto *column = new QVBoxLayout(frame);
    // One-pixel margins keep the content inside the frame's 1 px border, so the rounded border
    // stays visible.
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(content);
    return frame;
}

} // namespace

// The sources are fetched in the initializer list before the body runs, because buildHeader
// already reads m_settings. m_filter is derived from the route's optional filter string.
DesktopStockScreen::DesktopStockScreen(app::AppContainer &container, app::Router &router,
                                       std::optional<QString> filter, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_filter(stockFilterFromRoute(filter))
    , m_products(container.activeProductsProvider())
    , m_allProducts(container.allProductsProvider())
    , m_movements(container.recentMovementsProvider())
    , m_users(container.activeUsersProvider())
    , m_categories(container.categoriesProvider())
    , m_stockValue(container.stockValueProvider())
    , m_settings(container.settingsProvider())
{
    setObjectName(QStringLiteral("DesktopStockScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // The screen takes the keyboard as it shows, for Ctrl+E; then its search field does,
    // which shows it has it.
    new ui::PageLanding(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    column->addWidget(buildHeader());
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_value = new StockKeyFigureCard(texts.stockValueFigure());
    m_value->setObjectName(QStringLiteral("desktop-stock-value"));
    m_under = new StockKeyFigureCard(texts.stockUnderThresholdFigure());
    m_under->setObjectName(QStringLiteral("desktop-stock-under-threshold"));
    m_sleeping = new StockKeyFigureCard(texts.stockSleepingFigure());
    m_sleeping->setObjectName(QStringLiteral("desktop-stock-sleeping"));
    auto *figures = new QHBoxLayout;
    figures->setSpacing(14);
    // Equal stretch, so the three cards share the width evenly.
    for (StockKeyFigureCard *card : {m_value, m_under, m_sleeping})
        figures->addWidget(card, 1);
    column->addLayout(figures);
    column->addWidget(buildFilterRow());
    // Stretch 2 against 3 splits spare height between the product and journal boxes in that ratio;
    // for example, 500 spare pixels give about 200 and 300.
    column->addWidget(buildProductBox(), 2);
    column->addWidget(buildJournalBox(), 3);

    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    // This context fires only while focus is on the screen or one of its children, hence the focus
    // grab in showEvent and the search-field filter in eventFilter.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &DesktopStockScreen::openEntry);

    // A change in any of these sources reruns the full rebuild; the casts only let them share one
    // loop through their common base.
    for (const auto &source :
         {std::static_pointer_cast<core::LiveSourceBase>(m_products),
          std::static_pointer_cast<core::LiveSourceBase>(m_allProducts),
          std::static_pointer_cast<core::LiveSourceBase>(m_movements),
          std::static_pointer_cast<core::LiveSourceBase>(m_users),
          std::static_pointer_cast<core::LiveSourceBase>(m_categories),
          std::static_pointer_cast<core::LiveSourceBase>(m_stockValue)})
        connect(source.get(), &core::LiveSourceBase::changed, this, &DesktopStockScreen::rebuild);
    // Auth changes matter because admin rights decide the header controls, the actions menu and
    // the model's withActions flag.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopStockScreen::rebuild);
    // Called last, since rebuild touches the models, pages, cards and export button created above.
    rebuild();
}

DesktopStockScreen::~DesktopStockScreen() = default;

QWidget *DesktopStockScreen::buildHeader()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_export = new common::DataExportButton(texts.stockTitle(), false, true);
    m_export->setObjectName(QStringLiteral("desktop-stock-export"));
    m_export->setShopNameSource(shopNameSource(m_settings));

    QPushButton *movements = headerButton(texts.stockMovementsAction(), ui::icons::history,
                                          QStringLiteral("desktop-stock-movements"));
    QPushButton *exit = headerButton(texts.stockExitAction(), ui::icons::minus, QStringLiteral("desktop-stock-exit"));
    QPushButton *inventory = headerButton(texts.stockInventoryAction(), ui::icons::checklist,
                                          QStringLiteral("desktop-stock-inventory"));
    m_entry = makeEntryButton(texts.stockEntryAction());
    // Each header button pushes a fixed route. The entry button goes through openEntry instead, so
    // it shares the admin check with Ctrl+E.
    connect(movements, &QPushButton::clicked, this, [this] { push(QStringLiteral("/stock/movements")); });
    connect(exit, &QPushButton::clicked, this, [this] { push(QStringLiteral("/stock/exit")); });
    connect(inventory, &QPushButton::clicked, this, [this] { push(QStringLiteral("/inventory")); });
    connect(m_entry, &QPushButton::clicked, this, &DesktopStockScreen::openEntry);
    // Collected so rebuild can show or hide them together by admin state; the export button is not
    // among them and stays visible for everyone.
    m_adminControls = {movements, exit, inventory, m_entry};

    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(styledLabel(texts.stockTitle(), ui::AppText::po(800, 24), QStringLiteral("desktop-stock-title")));
    row->addStretch(1);
    row->addWidget(m_export);
    for (QWidget *control : m_adminControls)
        row->addWidget(control);
    return header;
}

QWidget *DesktopStockScreen::buildFilterRow()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_search = stockSearchField(QStringLiteral("desktop-stock-search"), texts.stockSearchHint());
    m_search->installEventFilter(this);
    // Every keystroke stores the text and reruns rebuild, where the filtering itself happens.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchText = text;
        rebuild();
    });
    // A QButtonGroup is exclusive by default, so checking one chip unchecks the others.
    auto *group = new QButtonGroup(this);
    auto *segments = new QWidget;
    auto *segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(6);
    const QString labels[] = {texts.stockTabAll(), texts.stockTabLow(), texts.stockTabOut()};
    const char *names[] = {"desktop-stock-filter-all", "desktop-stock-filter-low", "desktop-stock-filter-out"};
    for (int i = 0; i < 3; ++i) {
        auto *segment = new ui::ChoiceChip(labels[i]);
        segment->setObjectName(QString::fromLatin1(names[i]));
        group->addButton(segment);
        // The chip's index becomes the filter, so the label order must match StockFilter's values.
        // For example, the second chip (i = 1) sets StockFilter(1), and rebuild then checks chip 1
        // back.
        connect(segment, &QAbstractButton::clicked, this, [this, i] { setFilter(StockFilter(i)); });
        segmentRow->addWidget(segment);
        m_segments.append(segment);
    }
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_search, 1);
    layout->addWidget(segments);
    layout->addWidget(new StockAttributeButton([this] { push(QStringLiteral("/stock/attributes")); }));
    return row;
}

QWidget *DesktopStockScreen::buildProductBox()
{
    m_productModel = new DesktopStockProductModel(this);
    m_productList = new QListView;
    m_productList->setObjectName(QStringLiteral("desktop-stock-products"));
    m_productList->setModel(m_productModel);
    auto *delegate = new DesktopStockProductDelegate(m_productList);
    m_productList->setItemDelegate(delegate);
    // With uniform sizes, the view uses one row height for every line instead of asking the
    // delegate for each one.
    m_productList->setUniformItemSizes(true);
    m_productList->setMouseTracking(true);
    m_productList->setSelectionMode(QAbstractItemView::NoSelection);
    m_productList->setFrameShape(QFrame::NoFrame);
    m_productList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_productList->setStyleSheet(kBoxStyle);
    ui::useSlimScrollBar(m_productList);
    // The delegate reports the pressed line. Its product id is read through ProductIdRole, and the
    // menu opens at the global point the delegate gave.
    connect(delegate, &DesktopStockProductDelegate::actionsRequested, this,
            [this](const QModelIndex &index, const QPoint &at) {
                openProductActions(index.data(DesktopStockProductModel::ProductIdRole).toString(), at);
            });
    m_productsEmpty = styledLabel(l10n::AppLocalizations::of().stockNoProductInView(),
                                  ui::AppText::po(500, 14, ui::colors::mutedGrey),
                                  QStringLiteral("desktop-stock-products-empty"));
    m_productsEmpty->setAlignment(Qt::AlignCenter);
    auto *area = new QWidget;
    m_productPages = new QStackedLayout(area);
    // Page 0 is the empty label and page 1 the list; rebuild selects by these indexes, so this
    // order must hold.
    m_productPages->addWidget(m_productsEmpty);
    m_productPages->addWidget(m_productList);
    return box(area, QStringLiteral("desktop-stock-product-box"));
}

QWidget *DesktopStockScreen::buildJournalBox()
{
    m_journalModel = new DesktopJournalModel(this);
    m_journalList = new QListView;
    m_journalList->setObjectName(QStringLiteral("desktop-stock-journal"));
    m_journalList->setModel(m_journalModel);
    m_journalList->setItemDelegate(new DesktopJournalDelegate(m_journalList));
    m_journalList->setUniformItemSizes(true);
    m_journalList->setSelectionMode(QAbstractItemView::NoSelection);
    m_journalList->setFrameShape(QFrame::NoFrame);
    m_journalList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_journalList->setStyleSheet(kBoxStyle);
    ui::useSlimScrollBar(m_journalList);
    m_journalEmpty = styledLabel(l10n::AppLocalizations::of().stockJournalEmpty(),
                                 ui::AppText::po(500, 14, ui::colors::mutedGrey),
                                 QStringLiteral("desktop-stock-journal-empty"));
    m_journalEmpty->setAlignment(Qt::AlignCenter);
    auto *area = new QWidget;
    m_journalPages = new QStackedLayout(area);
    // Same page order as the product box: 0 is the empty label, 1 the list.
    m_journalPages->addWidget(m_journalEmpty);
    m_journalPages->addWidget(m_journalList);
    // Starts empty; showJournal fills it with the movement count on each rebuild.
    m_footer = styledLabel(QString(), ui::AppText::po(500, 11.5, ui::colors::mutedGrey),
                           QStringLiteral("desktop-stock-journal-footer"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(0);
    column->addWidget(new DesktopJournalHeader);
    column->addWidget(area, 1);
    auto *footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(14, 6, 14, 0);
    footerRow->addWidget(m_footer);
    column->addLayout(footerRow);
    return box(content, QStringLiteral("desktop-stock-journal-box"));
}

void DesktopStockScreen::setRouteFilter(const std::optional<QString> &filter)
{
    setFilter(stockFilterAfterRoute(m_filter, filter));
}

// Any filter change, from a chip or from the route, reruns the full rebuild so the chips and the
// list agree.
void DesktopStockScreen::setFilter(StockFilter filter)
{
    m_filter = filter;
    rebuild();
}

void DesktopStockScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The shortcut works without a click first.
    setFocus(Qt::OtherFocusReason);
}

bool DesktopStockScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The search field, where the keyboard lands, would take Ctrl+E for itself (the end
    // of its line, as End does): it goes to the screen's shortcut.
    if (watched == m_search && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_E))
        return true;
    return QWidget::eventFilter(watched, event);
}

void DesktopStockScreen::push(const QString &location)
{
    m_router.push(location);
}

void DesktopStockScreen::openEntry()
{
    // The shortcut stays live even while the entry button is hidden, so this check keeps
    // non-admins out of the entry route.
    if (m_container.authControllerProvider().state().isAdmin())
        push(QStringLiteral("/stock/entry"));
}

QMenu *DesktopStockScreen::openProductActions(const QString &productId, const QPoint &at)
{
    // Non-admins get nullptr and no menu, so callers must check the result.
    if (!m_container.authControllerProvider().state().isAdmin())
        return nullptr;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("desktop-stock-actions-") + productId);
    // The menu deletes itself when closed, so each call builds a fresh one, and the returned
    // pointer is valid only while the menu is open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each entry pairs its shown text with an action key. The key both names the QAction and
    // chooses the route through productStockRoute.
    const std::pair<QString, QString> entries[] = {{texts.stockEntryAction(), QStringLiteral("entry")},
                                                   {texts.stockExitAction(), QStringLiteral("exit")},
                                                   {texts.stockProductMovementsAction(), QStringLiteral("movements")}};
    for (const auto &[text, action] : entries) {
        QAction *item = menu->addAction(text);
        item->setObjectName(QStringLiteral("desktop-stock-action-") + action);
        connect(item, &QAction::triggered, this,
                [this, action, productId] { push(productStockRoute(action, productId)); });
    }
    // A null point, such as the default QPoint(), opens the menu at the mouse cursor instead of at
    // the screen's corner.
    menu->popup(at.isNull() ? QCursor::pos() : at);
    return menu;
}

void DesktopStockScreen::watchWindows(const QDate &today)
{
    // On the same day the existing sources are kept, so most rebuilds stop here. The first call
    // always builds them, because m_receipts starts empty.
    if (m_receipts && m_windowDay == today)
        return;
    m_windowDay = today;
    const QDateTime midnight = today.startOfDay();
    // Both windows end at the next midnight, so they include all of today. For example, the
    // receipts window runs from 90 days before today's midnight to tomorrow's midnight, and the
    // sold window from 30 days before.
    const QDateTime end = midnight.addDays(1);
    // The old sources are disconnected before they are replaced, so their late changes no longer
    // trigger rebuild.
    if (m_receipts)
        disconnect(m_receipts.get(), nullptr, this, nullptr);
    if (m_sold)
        disconnect(m_sold.get(), nullptr, this, nullptr);
    m_receipts = m_container.receiptNumbersProvider({midnight.addDays(-90), end});
    m_sold = m_container.soldProductIdsProvider({midnight.addDays(-30), end});
    connect(m_receipts.get(), &core::LiveSourceBase::changed, this, &DesktopStockScreen::rebuild);
    connect(m_sold.get(), &core::LiveSourceBase::changed, this, &DesktopStockScreen::rebuild);
}

void DesktopStockScreen::rebuild()
{
    const bool admin = m_container.authControllerProvider().state().isAdmin();
    // The clock is read on each rebuild, so the windows move to the new day on the first change
    // after midnight.
    const QDate today = m_container.clockProvider()().date();
    // Must come before showFigures and showJournal, which dereference m_sold and m_receipts
    // without a null check.
    watchWindows(today);
    // Whatever is loading or failed counts as empty.
    const QList<data::Product> active = m_products->value().hasValue() ? m_products->value().value()
                                                                       : QList<data::Product>();
    const QHash<QString, QString> icons = m_categories->value().hasValue()
                                              ? categoryIcons(m_categories->value().value())
                                              : QHash<QString, QString>();

    // Admin rights may change at any time through the auth state, so visibility is reapplied on
    // every rebuild.
    for (QWidget *control : m_adminControls)
        control->setVisible(admin);
    // Rechecks the chip that matches the current filter, including after a route change that
    // bypassed the chips.
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(int(m_filter) == i);

    // The result is stored in m_displayed and also handed to the export button, so export receives
    // the same products the list shows.
    m_displayed = displayedStockProducts(active, m_filter, m_searchText);
    m_export->setProducts(m_displayed);
    QList<QString> emojis;
    // One emoji per displayed product, in the same order, so row i of the model finds its emoji at
    // index i.
    emojis.reserve(m_displayed.size());
    for (const data::Product &product : m_displayed)
        emojis.append(stockProductEmoji(product, icons));
    // Passing admin as withActions shows the actions button only to administrators.
    m_productModel->setProducts(m_displayed, emojis, admin);
    // An empty result shows the empty label (page 0) instead of a blank list.
    m_productPages->setCurrentIndex(m_displayed.isEmpty() ? 0 : 1);

    showFigures(active);
    showJournal(active, icons, today);
}

void DesktopStockScreen::showFigures(const QList<data::Product> &active)
{
    // A source that is still loading or has failed counts as no sold products and zero cost value.
    const QSet<QString> sold = m_sold->value().hasValue() ? m_sold->value().value() : QSet<QString>();
    const qint64 costValue = m_stockValue->value().hasValue() ? m_stockValue->value().value().costValue : 0;
    const StockKeyFigures figures = stockKeyFigures(active, sold, costValue);
    using Tone = StockKeyFigureCard::Tone;
    m_value->setFigure(core::Ariary::format(figures.stockValue), QString(), Tone::neutral);
    // For example, 3 products under threshold shows "3" with the lowest names as the note and the
    // warn tone; 0 shows the good tone.
    m_under->setFigure(QString::number(figures.underThreshold), figures.lowestNames,
                       figures.underThreshold > 0 ? Tone::warn : Tone::good);
    m_sleeping->setFigure(QString::number(figures.sleeping), l10n::AppLocalizations::of().stockSleepingNote(),
                          Tone::neutral);
}

void DesktopStockScreen::showJournal(const QList<data::Product> &active, const QHash<QString, QString> &icons,
                                     const QDate &today)
{
    // All products go in first, then the active ones overwrite by id. An active product's current
    // record wins, while movements of inactive products still find theirs.
    QHash<QString, data::Product> byId;
    if (m_allProducts->value().hasValue()) {
        for (const data::Product &product : m_allProducts->value().value())
            byId.insert(product.id, product);
    }
    for (const data::Product &product : active)
        byId.insert(product.id, product);
    const QList<data::StockMovement> movements =
        m_movements->value().hasValue() ? m_movements->value().value() : QList<data::StockMovement>();
    const QList<data::User> users = m_users->value().hasValue() ? m_users->value().value() : QList<data::User>();
    const QHash<QString, qint64> receipts =
        m_receipts->value().hasValue() ? m_receipts->value().value() : QHash<QString, qint64>();
    m_journalModel->setRows(desktopJournalRows(movements, byId, icons, users, receipts), today);
    // The page is chosen by the movement count, and the footer counts those movements, not the
    // journal rows built from them.
    m_journalPages->setCurrentIndex(movements.isEmpty() ? 0 : 1);
    m_footer->setText(l10n::AppLocalizations::of().stockJournalFooter(movements.size()));
}

} // namespace korvi::stock
