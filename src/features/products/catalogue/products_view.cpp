/*
 * Builds the products list page once from its action set and export button, then refreshes it
 * through setState with what its screen worked out. The constructor wraps the content from
 * buildContent in a scroll area that only scrolls vertically; buildContent calls buildSearchRow,
 * buildFigures and buildQuickActions and keeps pointers to the labels, chip row, card list and
 * empty card that setState fills later. A control whose action is empty is either left out (card
 * taps, add button, quick rows, add chip, long press) or kept and does nothing (search, filter).
 * setState rewrites the figures and cards on every call but rebuilds the chips only when their
 * items change.
 */
#include "features/products/catalogue/products_view.h"

#include "core/format/quantity_format.h"
#include "features/common/data_export_button.h"
#include "ui/app_icons.h"
#include "features/products/categories/category_chip.h"
#include "features/products/catalogue/product_card_list.h"
#include "features/products/product_form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_banner.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/banner_avatar.h"
#include "ui/banner_header.h"
#include "ui/banner_stack.h"
#include "ui/chip_strip.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"
#include "ui/plain_widgets.h"
#include "ui/slim_scroll_bar.h"
#include "ui/scanner_input.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;
using internal::styledLabel;

namespace {

// Height of the page banner drawn behind the content, and the top offset passed with it to
// AppBanner; both are used only in buildContent.
constexpr int kBannerHeight = 196;
constexpr int kBannerCircleTop = 90;

// A one-pixel separator: fixed width when vertical (between figures), fixed height when horizontal
// (between quick rows). Its colour comes from the $line token that colors::css substitutes.
QFrame *divider(bool vertical)
{
    auto *line = new QFrame;
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    line->setStyleSheet(ui::colors::css(u"background: $line;"_s));
    return line;
}

// One column of the figures card: the number over its label.
QWidget *figure(QLabel *number, const QString &label)
{
    // The number label is created and named by the caller, which keeps it to set its text in
    // setState; only the caption is made here.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    QLabel *caption = styledLabel(label, ui::AppText::po(500, 11.5, ui::colors::mutedGrey));
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    return column;
}

// One row of the quick actions: the icon on a pale tile, the title over its line, a chevron.
QPushButton *quickRow(const QString &name, const char *icon, const QString &title, const QString &subtitle)
{
    // The row is a flat button that only shows a background on hover, so the quick actions read as
    // a list inside their card.
    QPushButton *row
        = ui::rowButton(name,
                        ui::colors::css(u"QPushButton { background: transparent; border: none; text-align: left; }"
                                        " QPushButton:hover { background: $listHover; }"_s));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(14, 12, 14, 12);
    line->setSpacing(12);
    // The icon sits on a pale violet rounded tile; the null QColor is the last AppCard argument.
    auto *tile = new ui::AppCard(new ui::AppIcon(QByteArray(icon), 20, ui::colors::brandViolet), 9,
                                 ui::colors::paleViolet, 12, QColor());
    line->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    // Elided labels keep long titles and hints on one line inside the row instead of widening it.
    auto *titleLabel = new ui::ElidedLabel(title);
    ui::AppText::po(600, 14).applyTo(titleLabel);
    auto *subtitleLabel = new ui::ElidedLabel(subtitle);
    ui::AppText::po(500, 11.5, ui::colors::mutedGrey).applyTo(subtitleLabel);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    line->addLayout(texts, 1);
    line->addWidget(new ui::AppIcon(QByteArray(ui::icons::chevronRight), 16, ui::colors::faintGrey));
    ui::fitRowButton(row);
    // Every child widget lets mouse events through, so a press anywhere on the icon, texts or
    // chevron lands on the row button and triggers its clicked().
    for (QWidget *child : row->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

} // namespace

// m_actions is moved in before buildContent runs, because the build reads it to decide which
// controls exist and captures this to call them later.
ProductsView::ProductsView(ProductsViewActions actions, common::DataExportButton *exportButton, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_scroll(new QScrollArea)
{
    setObjectName(u"products-view"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll->setObjectName(u"products-scroll"_s);
    // A resizable widget makes the content follow the viewport width; with the horizontal bar
    // always off, only vertical scrolling remains.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::useSlimScrollBar(m_scroll);
    m_scroll->setWidget(buildContent(exportButton));
    column->addWidget(m_scroll);
}

QWidget *ProductsView::buildContent(common::DataExportButton *exportButton)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *content = new QWidget;
    auto *page = new QVBoxLayout(content);
    page->setContentsMargins(0, 0, 0, 28);
    page->setSpacing(0);

    // The bell and avatar actions are copied into the header options, which are then moved into
    // the header.
    ui::BannerHeader::Options header;
    header.title = texts.brandName();
    header.onBell = m_actions.bell;
    header.onAvatar = m_actions.avatar;
    m_header = new ui::BannerHeader(std::move(header));
    page->addWidget(m_header);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 0);
    body->setSpacing(0);
    page->addLayout(body);

    // The export button is reparented into this page's layout and keeps the object name set here.
    exportButton->setObjectName(u"products-export"_s);
    body->addWidget(exportButton, 0, Qt::AlignRight);
    body->addSpacing(4);
    QLabel *title = styledLabel(texts.productsTitle(), ui::AppText::po(700, 23, ui::colors::white));
    title->setObjectName(u"products-title"_s);
    body->addWidget(title);
    body->addWidget(styledLabel(texts.productsSubtitle(), ui::AppText::po(500, 12.5, ui::colors::onBrandSubtext)));
    body->addSpacing(22);
    body->addWidget(buildSearchRow());
    body->addSpacing(14);
    body->addWidget(buildFigures());
    body->addSpacing(16);

    // The chips go into m_chipRow on chipsBar, which the ChipStrip wraps; the row stays empty
    // until the first setState calls rebuildChips.
    auto *chipsBar = new QWidget;
    m_chipRow = new QHBoxLayout(chipsBar);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(8);
    auto *chips = new ui::ChipStrip(chipsBar);
    chips->setObjectName(u"category-chips"_s);
    body->addWidget(chips);
    body->addSpacing(16);

    auto *heading = new QHBoxLayout;
    heading->addWidget(styledLabel(texts.productsMyCatalogue(), ui::AppText::po(700, 16)));
    heading->addStretch(1);
    // Empty at build time; setState writes the product count here.
    m_count = styledLabel(QString(), ui::AppText::po(600, 12.5, ui::colors::mutedGrey));
    m_count->setObjectName(u"catalogue-count"_s);
    heading->addWidget(m_count);
    body->addLayout(heading);
    body->addSpacing(12);

    m_cards = new ProductCardList;
    // Cards react to taps only when openProduct is set; the index the list emits is passed on
    // unchanged to openProduct.
    m_cards->setTappable(bool(m_actions.openProduct));
    if (m_actions.openProduct)
        connect(m_cards, &ProductCardList::cardClicked, this, [this](int row) { m_actions.openProduct(row); });
    body->addWidget(m_cards);
    auto *emptyBody = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyBody);
    emptyColumn->setContentsMargins(10, 18, 10, 18);
    emptyColumn->setSpacing(6);
    auto *emptyIcon = new ui::AppIcon(QByteArray(ui::icons::box), 34, ui::colors::emptyIcon);
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    QLabel *emptyTitle = styledLabel(texts.productsNoneFound(), ui::AppText::po(700, 15));
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle);
    QLabel *emptyText = styledLabel(texts.productsNoneFoundHint(), ui::AppText::po(500, 12.5, ui::colors::mutedGrey), true);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    // The empty card and the card list are shown alternately by setState, depending on whether any
    // card is given.
    m_empty = new ui::AppCard(emptyBody);
    m_empty->setObjectName(u"products-empty"_s);
    body->addWidget(m_empty);

    // The add button exists only when addProduct is set; without it no widget is created at all.
    if (m_actions.addProduct) {
        body->addSpacing(16);
        QPushButton *add = internal::kindButton(texts.productsAddProduct(), ui::buttonKind::primary);
        add->setObjectName(u"add-product"_s);
        add->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::plus), 18, ui::colors::white, 2)));
        add->setMinimumHeight(50);
        connect(add, &QPushButton::clicked, this, [this] { m_actions.addProduct(); });
        body->addWidget(add);
    }
    // A null return means no quick action is set, so neither the spacing nor the section is added.
    if (QWidget *quick = buildQuickActions()) {
        body->addSpacing(24);
        body->addWidget(quick);
    }
    page->addStretch(1);
    // The content is layered over the banner by BannerStack, and that stack, not content, becomes
    // the scroll area's widget.
    return new ui::BannerStack(new ui::AppBanner(kBannerHeight, kBannerCircleTop), content);
}

QWidget *ProductsView::buildSearchRow()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The field is kept in m_search so the screen can read or set its text through searchField().
    m_search = ui::searchField(u"products-search"_s, texts.productsSearchHint());
    // A field made for what is looked for: a scanned code stays here as typed.
    ui::ScannerInput::takeAsText(m_search);
    m_search->setMinimumHeight(48);
    // searchChanged is checked at each change, so an empty action leaves a working field whose
    // edits go nowhere.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_actions.searchChanged)
            m_actions.searchChanged(text);
    });
    layout->addWidget(m_search, 1);
    auto *filter = new ui::IconTileButton(QByteArray(ui::icons::filter), 48, 20);
    filter->setObjectName(u"products-filter"_s);
    filter->setCursor(Qt::PointingHandCursor);
    // Like the search, the filter button is always shown and calls filter only if it is set.
    connect(filter, &QAbstractButton::clicked, this, [this] {
        if (m_actions.filter)
            m_actions.filter();
    });
    layout->addWidget(filter);
    return row;
}

QWidget *ProductsView::buildFigures()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const auto number = [](const QString &name, QColor color) {
        QLabel *label = styledLabel(QString(), ui::AppText::po(800, 20, color));
        label->setObjectName(name);
        return label;
    };
    // The four figure labels start empty; setState fills them in the order total, alerts, units,
    // in stock.
    m_total = number(u"figure-total"_s, ui::colors::ink);
    m_alerts = number(u"figure-alerts"_s, ui::colors::warningOrange);
    m_units = number(u"figure-units"_s, ui::colors::ink);
    m_inStock = number(u"figure-in-stock"_s, ui::colors::successText);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(figure(m_total, texts.productsFigureTotal()), 1);
    layout->addWidget(divider(true));
    layout->addWidget(figure(m_alerts, texts.productsFigureLow()), 1);
    layout->addWidget(divider(true));
    layout->addWidget(figure(m_units, texts.productsFigureUnits()), 1);
    layout->addWidget(divider(true));
    layout->addWidget(figure(m_inStock, texts.productsFigureActive()), 1);
    auto *card = new ui::AppCard(row, 14);
    card->setObjectName(u"products-figures"_s);
    return card;
}

QWidget *ProductsView::buildQuickActions()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    struct Quick
    {
        // A const reference into m_actions, which lives as long as the view, so the array can
        // point at the functions without copying them.
        const std::function<void()> &action;
        QString name;
        const char *icon;
        QString title;
        QString subtitle;
    };
    const Quick quicks[] = {
        {m_actions.stockEntry, u"quick-stock-entry"_s, ui::icons::stockIn, texts.productsQuickEntry(),
         texts.productsQuickEntryHint()},
        {m_actions.adjustStock, u"quick-adjust-stock"_s, ui::icons::sliders, texts.productsQuickAdjust(),
         texts.productsQuickAdjustHint()},
        {m_actions.scan, u"quick-scan"_s, ui::icons::scanner, texts.productsQuickScan(), texts.productsQuickScanHint()},
        {m_actions.printLabels, u"quick-print-labels"_s, ui::icons::qrCode, texts.productsQuickLabels(),
         texts.productsQuickLabelsHint()},
    };
    auto *panel = new QWidget;
    auto *rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const Quick &quick : quicks) {
        // An unset action leaves out its row entirely.
        if (!quick.action)
            continue;
        // The count includes dividers, so a divider goes only before the second and later rows;
        // with stock entry and scan set, the layout holds row, divider, row, a count of three.
        if (rows->count() > 0)
            rows->addWidget(divider(false));
        QPushButton *row = quickRow(quick.name, quick.icon, quick.title, quick.subtitle);
        // The init-capture copies the std::function into the lambda, so the connection does not
        // depend on the short-lived quicks array.
        connect(row, &QPushButton::clicked, this, [action = quick.action] { action(); });
        rows->addWidget(row);
    }
    // No action set leaves the panel empty; it is deleted here since nothing took ownership, and
    // the caller skips the section.
    if (rows->count() == 0) {
        delete panel;
        return nullptr;
    }
    auto *section = new QWidget;
    section->setObjectName(u"quick-actions"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(styledLabel(texts.productsQuickActions().toUpper(),
                                  ui::AppText::po(700, 11.5, ui::colors::mutedGrey, std::nullopt, 0.8)));
    column->addWidget(new ui::AppCard(panel, 0));
    return section;
}

void ProductsView::setState(const ProductsViewState &state)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_header->subtitleLabel()->setText(state.shopName);
    // The shop name line is hidden when the name is empty rather than leaving a blank line under
    // the title.
    m_header->subtitleLabel()->setVisible(!state.shopName.isEmpty());
    m_header->avatar()->setText(state.initials);
    m_total->setText(QString::number(state.figures.total));
    m_alerts->setText(QString::number(state.figures.alerts));
    // Units are held in thousandths and formatted with grouping by formatQtyGrouped, unlike the
    // other three plain counts.
    m_units->setText(core::formatQtyGrouped(state.figures.unitsMilli));
    m_inStock->setText(QString::number(state.figures.inStock));
    // The heading count uses the same total as the figures card.
    m_count->setText(texts.cashierItemsCount(state.figures.total));

    // rebuildChips runs first so the selection below marks the chips for the current items.
    rebuildChips(state.chips);
    // m_chips may start with the add-category chip, so category chips sit at an offset of
    // m_chips.size() - m_chipItems.size(); with an add chip and three items, item 0 is chip 1.
    // Optional equality makes the id-less "Tous" chip selected when no category is selected.
    for (int i = 0; i < m_chipItems.size(); ++i)
        m_chips[m_chips.size() - m_chipItems.size() + i]->setSelected(m_chipItems[i].id == state.selectedCategoryId);

    m_cards->setItems(state.cards);
    // Exactly one of the card list and the empty card is visible.
    m_cards->setVisible(!state.cards.isEmpty());
    m_empty->setVisible(state.cards.isEmpty());
}

void ProductsView::rebuildChips(const QList<CategoryChipItem> &chips)
{
    // Only a change of the chips themselves rebuilds them; the products change more often.
    if (!m_chips.isEmpty() && chips == m_chipItems)
        return;
    // The items are stored before rebuilding so the next call can compare against them.
    m_chipItems = chips;
    // takeAt(0) until null empties the row, including the stretch added at the end of the previous
    // build; spacer items have no widget and are only deleted.
    while (QLayoutItem *item = m_chipRow->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater(); // later: a chip's own tap may be what changed the list
        }
        delete item;
    }
    m_chips.clear();
    // The add-category chip, when allowed, is always placed first, which the offset in setState
    // relies on.
    if (m_actions.addCategory) {
        auto *add = new CategoryChip(l10n::AppLocalizations::of().productsAddCategoryChip(), true);
        add->setObjectName(u"add-category-chip"_s);
        connect(add, &QAbstractButton::clicked, this, [this] { m_actions.addCategory(); });
        m_chips.append(add);
        m_chipRow->addWidget(add);
    }
    for (const CategoryChipItem &item : chips) {
        const QString icon = item.icon.value_or(QString());
        // The chip label is the icon text, a space, then the name; with no icon or an empty one it
        // is the name alone.
        auto *chip = new CategoryChip(icon.isEmpty() ? item.name : icon + u' ' + item.name);
        // chipFor rebuilds the same names to find a chip, so the two must stay in step; an item
        // without id becomes "category-chip-all".
        chip->setObjectName(item.id ? u"category-chip-"_s + *item.id : u"category-chip-all"_s);
        connect(chip, &QAbstractButton::clicked, this, [this, id = item.id] {
            if (m_actions.categorySelected)
                m_actions.categorySelected(id);
        });
        // Long press is enabled only for real categories, and only when manageCategory is set;
        // "Tous" never gets it.
        if (item.id && m_actions.manageCategory) {
            chip->setLongPressEnabled(true);
            connect(chip, &CategoryChip::longPressed, this, [this, id = *item.id] { m_actions.manageCategory(id); });
        }
        m_chips.append(chip);
        m_chipRow->addWidget(chip);
    }
    // The trailing stretch keeps the chips packed to the left.
    m_chipRow->addStretch(1);
}

CategoryChip *ProductsView::chipFor(const std::optional<QString> &id) const
{
    // Same naming as rebuildChips; the add chip's name never matches, so it cannot be returned.
    const QString name = id ? u"category-chip-"_s + *id : u"category-chip-all"_s;
    // A linear scan returning the first chip whose name matches, or null when the id has no chip.
    for (CategoryChip *chip : m_chips) {
        if (chip->objectName() == name)
            return chip;
    }
    return nullptr;
}

} // namespace korvi::products
