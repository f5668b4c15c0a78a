/*
 * Shows the desktop catalogue: a toolbar (search, category chips, stock filter, admin tools,
 * export, add), a product table with a totals footer, and a detail panel beside the table. Changes
 * from the live products and categories sources, and from the auth state, go through
 * productsChanged, categoriesChanged and refresh. These rebuild the entries, the category lookup,
 * the chips, the visible rows and the panel from the screen's own state: search text, category id,
 * stock filter, sort and selected product. Admin actions hide their buttons for other users and
 * check isAdmin again when they run. Navigation goes through push to the router.
 */
#include "features/products/desktop/desktop_products_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/catalog/emoji.h"
#include "core/format/ariary.h"
#include "core/live/when_finished.h"
#include "features/common/data_export_button.h"
#include "features/products/catalogue/catalogue_actions.h"
#include "features/products/catalogue_widgets.h"
#include "features/products/categories/category_chip.h"
#include "features/products/desktop/product_detail_panel.h"
#include "features/products/product_form_widgets.h"
#include "features/products/desktop/product_table_delegate.h"
#include "features/products/desktop/product_table_header.h"
#include "features/products/desktop/product_table_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/chip_strip.h"
#include "ui/confirm_dialog.h"
#include "ui/icon_tile_button.h"
#include "ui/page_landing.h"
#include "ui/row_keys.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"
#include "ui/snack_bar.h"
#include "ui/scanner_input.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace korvi::products {

using namespace Qt::StringLiterals;
using internal::styledLabel;

namespace {

// Every table row has this height; the vertical header is fixed to it.
constexpr int kRowHeight = 46;
// "Produit" takes what the other columns leave, but never less than this: a narrow
// table scrolls sideways rather than hide the names.
constexpr int kNameMinWidth = 200;
// Short of room (the detail panel open on a 1280-pixel screen), the name gives way
// down to this width and the figure columns down to this share of their width, so
// that every figure stays whole before the table has to scroll sideways.
constexpr int kNameSqueezedWidth = 150;
constexpr double kNarrowestColumnScale = 0.75;
// The widths of the columns after "Produit", which takes what is left.
constexpr int kColumnWidths[productTableColumnCount] = {0, 130, 92, 92, 68, 58, 104, 92};

ui::IconTileButton *toolButton(const char *icon, const QString &tooltip, const QString &name)
{
    auto *button = new ui::IconTileButton(QByteArray(icon), 42, 20);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    // NoFocus keeps the tool buttons out of the keyboard focus chain, so Tab moves between the
    // search field and the rows.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A row of a pop-up menu, 48 high, that runs `action` once the menu has closed.
void addMenuRow(QMenu *menu, const QString &name, const QString &text, const QByteArray &icon, QColor color,
                std::function<void()> action, bool checked = false)
{
    // The menu row reuses the sheet row inside a QWidgetAction, so menus and sheets look alike.
    QPushButton *row = internal::sheetRow(text, icon, color, checked);
    row->setObjectName(name);
    row->setMinimumWidth(220);
    auto *item = new QWidgetAction(menu);
    item->setDefaultWidget(row);
    menu->addAction(item);
    QObject::connect(row, &QPushButton::clicked, menu, [menu, action = std::move(action)] {
        // With WA_DeleteOnClose, close() only schedules deletion, so the row and this lambda still
        // exist while the action runs.
        menu->close();
        action();
    });
}

// "🥤 Boissons", or the name alone without an icon.
QString chipLabel(const data::Category &category)
{
    // Trimming drops the lone space when there is no icon: "" + ' ' + "Boissons" gives "Boissons".
    return QString(category.icon.value_or(QString()) + u' ' + category.name).trimmed();
}

QMenu *popupMenu(QWidget *owner, const QString &name)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(name);
    // Each menu deletes itself once closed, so openRowMenu and openFilterMenu build a fresh menu
    // each time.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(
        ui::colors::css(u"QMenu { background: $white; border: 1px solid $line; border-radius: 12px; padding: 6px; }"
                        " QMenu::separator { height: 1px; background: $line; margin: 4px 8px; }"_s));
    return menu;
}

} // namespace

DesktopProductsScreen::DesktopProductsScreen(app::AppContainer &container, app::Router &router,
                                             std::shared_ptr<core::document::DocumentOutput> output, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(&router)
    , m_products(container.activeProductsProvider())
    , m_categories(container.categoriesProvider())
    , m_settings(container.settingsProvider())
    , m_entries(std::make_shared<const QList<CatalogueEntry>>())
    , m_searchField(new QLineEdit)
    , m_export(new common::DataExportButton(l10n::AppLocalizations::of().productsTitle(), true, true))
    , m_newShortcut(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this))
    , m_table(new QTableView)
    , m_model(new ProductTableModel(this))
    , m_tableBody(new QStackedWidget)
    , m_panel(new ProductDetailPanel)
{
    setObjectName(u"DesktopProductsScreen"_s);
    setFocusPolicy(Qt::StrongFocus);
    // The screen takes the keyboard as it shows, for Ctrl+N; then its search field does,
    // which shows it has it.
    new ui::PageLanding(this);
    // The export button asks for the shop name when it exports, through the live settings source.
    m_export->setShopNameSource(internal::settingsShopName(m_settings));
    if (output)
        m_export->setOutput(std::move(output));
    // With WidgetWithChildrenShortcut, Ctrl+N fires only while focus is inside this screen. This
    // is why showEvent gives the screen focus.
    m_newShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_newShortcut, &QShortcut::activated, this, &DesktopProductsScreen::addProduct);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    column->addWidget(buildToolbar());
    auto *body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(buildTableCard(), 1);
    body->addWidget(m_panel);
    m_panel->hide();
    column->addLayout(body, 1);

    connect(m_panel, &ProductDetailPanel::closeRequested, this, [this] { selectProduct(std::nullopt); });
    // The panel's buttons check both a selection and admin rights again. push does nothing without
    // a router.
    connect(m_panel, &ProductDetailPanel::stockEntryRequested, this, [this] {
        if (m_selectedId && isAdmin())
            push(u"/stock/entry?productId="_s + *m_selectedId);
    });
    connect(m_panel, &ProductDetailPanel::editRequested, this, [this] {
        if (m_selectedId && isAdmin())
            push(u"/products/edit/"_s + *m_selectedId);
    });

    connect(m_products.get(), &core::LiveSourceBase::changed, this, &DesktopProductsScreen::productsChanged);
    connect(m_categories.get(), &core::LiveSourceBase::changed, this, &DesktopProductsScreen::categoriesChanged);
    // An auth change reruns refresh, which shows or hides the admin tools and the panel's admin
    // state.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopProductsScreen::refresh);
    // Reads the current values right away, so the screen is filled before any change arrives.
    productsChanged();
    categoriesChanged();
}

DesktopProductsScreen::~DesktopProductsScreen() = default;

// ---- Building --------------------------------------------------------------------

QWidget *DesktopProductsScreen::buildToolbar()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    m_searchField->setObjectName(u"products-table-search"_s);
    // A field made for what is looked for: a scanned code stays here as typed.
    ui::ScannerInput::takeAsText(m_searchField);
    m_searchField->setPlaceholderText(texts.productTableSearchHint());
    m_searchField->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                             QLineEdit::LeadingPosition);
    m_searchField->setFixedSize(240, 42);
    m_searchField->setStyleSheet(
        ui::colors::css(u"QLineEdit { background: $white; border: 1px solid $line; border-radius: 12px;"
                        " padding: 0 8px; } QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s));
    ui::AppText::po(500, 13.5).applyTo(m_searchField);
    // textChanged also fires on setText from setSearchText. The equality check there stops the
    // loop.
    connect(m_searchField, &QLineEdit::textChanged, this, &DesktopProductsScreen::setSearchText);
    row->addWidget(m_searchField);

    auto *chipsBar = new QWidget;
    // refreshChips rebuilds m_chipRow; chipsBar itself is handed to the chip strip.
    m_chipRow = new QHBoxLayout(chipsBar);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(8);
    auto *chips = new ui::ChipStrip(chipsBar);
    chips->setObjectName(u"products-table-chips"_s);
    row->addWidget(chips, 1);

    m_filterButton = toolButton(ui::icons::filter, texts.productTableFilters(), u"products-table-filter"_s);
    connect(m_filterButton, &QAbstractButton::clicked, this, [this] { openFilterMenu(); });
    row->addWidget(m_filterButton);
    m_newCategory = toolButton(ui::icons::folderPlus, texts.productTableNewCategory(), u"new-category"_s);
    connect(m_newCategory, &QAbstractButton::clicked, this, [this] {
        // The click checks admin rights again even though the button is hidden from others. The
        // completion does nothing.
        if (isAdmin())
            ui::runAction(this, addCatalogueCategory(this, m_container), [] {});
    });
    row->addWidget(m_newCategory);
    m_rename = toolButton(ui::icons::pencil, texts.productTableRename(), u"rename-category"_s);
    connect(m_rename, &QAbstractButton::clicked, this, &DesktopProductsScreen::renameCategory);
    row->addWidget(m_rename);
    m_scan = toolButton(ui::icons::scanner, texts.productTableScan(), u"scan-product"_s);
    connect(m_scan, &QAbstractButton::clicked, this, [this] {
        if (isAdmin() && m_router)
            ui::runAction(this, scanCatalogueProduct(this, m_container, *m_router), [] {});
    });
    row->addWidget(m_scan);
    m_export->setObjectName(u"products-export"_s);
    row->addWidget(m_export);

    // The button has no text of its own. Its content is a layout of the icon, the label and the
    // shortcut badge.
    m_add = internal::kindButton(QString(), ui::buttonKind::primary);
    m_add->setObjectName(u"add-product"_s);
    m_add->setMinimumHeight(42);
    auto *addLine = new QHBoxLayout(m_add);
    addLine->setContentsMargins(14, 0, 10, 0);
    addLine->setSpacing(8);
    addLine->addWidget(new ui::AppIcon(QByteArray(ui::icons::plus), 16, ui::colors::white));
    addLine->addWidget(styledLabel(texts.productTableAdd(), ui::AppText::po(600, 13.5, ui::colors::white)));
    QLabel *badge = styledLabel(texts.productTableAddShortcut(), ui::AppText::po(600, 10, ui::colors::white));
    badge->setStyleSheet(u"background: rgba(255, 255, 255, 0.22); border-radius: 6px; padding: 1px 6px;"_s);
    addLine->addWidget(badge);
    // The children ignore the mouse, so every click on them reaches the button.
    for (QWidget *child : m_add->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without text, the button would size from nothing, so its minimum width comes from the inner
    // layout.
    m_add->setMinimumWidth(addLine->sizeHint().width());
    connect(m_add, &QPushButton::clicked, this, &DesktopProductsScreen::addProduct);
    row->addWidget(m_add);
    return bar;
}

QWidget *DesktopProductsScreen::buildTableCard()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_table->setObjectName(u"products-table"_s);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new ProductTableDelegate(m_table));
    auto *header = new ProductTableHeader(m_table);
    m_table->setHorizontalHeader(header);
    // Fixed sections: only this code and fitNameColumn set the widths, never a drag.
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Column 0 is skipped here; fitNameColumn sizes it on the first viewport resize.
    for (int column = 1; column < productTableColumnCount; ++column)
        header->resizeSection(column, kColumnWidths[column]);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { sortBy(ProductTableColumn(section)); });
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    // The selected product is not a view selection. It goes to the model through
    // setSelectedProduct.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every resize of the viewport reaches eventFilter, which refits the columns.
    m_table->viewport()->installEventFilter(this);
    m_table->setMouseTracking(true);
    m_table->viewport()->setCursor(Qt::PointingHandCursor);
    // Right clicks arrive as customContextMenuRequested and open the row menu for the row under
    // the pointer.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::useSlimScrollBar(m_table);
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            clickRow(index.row());
    });
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_table->indexAt(pos);
        if (index.isValid())
            openRowMenu(index.row(), m_table->viewport()->mapToGlobal(pos));
    });
    // From the keyboard: Tab reaches the rows, Enter does what a click does and the Menu
    // key or Shift+F10 opens the row menu.
    new ui::RowKeys(
        m_table, [this](const QModelIndex &index) { clickRow(index.row()); },
        [this](const QModelIndex &index, const QPoint &at) { return openRowMenu(index.row(), at); });

    QLabel *empty = styledLabel(texts.productsNoneFound(), ui::AppText::po(600, 14, ui::colors::mutedGrey));
    empty->setObjectName(u"products-table-empty"_s);
    empty->setAlignment(Qt::AlignCenter);
    // Page 0 is the table and page 1 the empty message; refreshRows picks the page by whether any
    // row is shown.
    m_tableBody->addWidget(m_table);
    m_tableBody->addWidget(empty);

    m_count = styledLabel(QString(), ui::AppText::po(600, 12.5));
    m_count->setObjectName(u"products-footer-count"_s);
    m_value = styledLabel(QString(), ui::AppText::po(600, 12.5));
    m_value->setObjectName(u"products-footer-value"_s);
    m_margin = styledLabel(QString(), ui::AppText::po(600, 12.5));
    m_margin->setObjectName(u"products-footer-margin"_s);
    auto *footer = new QWidget;
    footer->setObjectName(u"products-footer"_s);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 10, 16, 12);
    footerRow->setSpacing(22);
    footerRow->addWidget(m_count);
    footerRow->addWidget(m_value);
    footerRow->addWidget(m_margin);
    footerRow->addStretch(1);
    footerRow->addWidget(styledLabel(texts.productTableMenuHint(), ui::AppText::po(500, 11.5, ui::colors::faintGrey)));

    auto *inside = new QWidget;
    auto *stack = new QVBoxLayout(inside);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_tableBody, 1);
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(ui::colors::css(u"background: $line;"_s));
    stack->addWidget(line);
    stack->addWidget(footer);
    return new ui::AppCard(inside, 0);
}

// ---- Live values -----------------------------------------------------------------

void DesktopProductsScreen::productsChanged()
{
    // Loading or failed counts as an empty catalogue; the next value brings it back.
    const auto &products = m_products->value();
    // The entries are rebuilt into a new shared list each time. The model holds the same shared
    // pointer, so the old list lives until the model gets the new one.
    m_entries = std::make_shared<const QList<CatalogueEntry>>(
        catalogueEntries(products.hasValue() ? products.value() : QList<data::Product>()));
    // The totals cover all entries, not the filtered rows, so the footer does not change while
    // searching or filtering.
    m_totals = computeProductTableTotals(*m_entries);
    refresh();
}

void DesktopProductsScreen::categoriesChanged()
{
    const auto &categories = m_categories->value();
    // As with products, a missing value counts as no categories.
    m_categoryList = categories.hasValue() ? categories.value() : QList<data::Category>();
    // The lookup is rebuilt from the list; rows, panel and countingCategory read names and icons
    // by id from it.
    m_lookup = CategoryLookup::of(m_categoryList);
    refresh();
}

bool DesktopProductsScreen::isAdmin() const
{
    return m_container.authControllerProvider().state().isAdmin();
}

std::optional<QString> DesktopProductsScreen::countingCategory() const
{
    // A selected id that is not in the lookup, because it was deleted or is not loaded yet, counts
    // as none. The rename tool then hides and the "all" chip is shown as selected.
    return m_categoryId && m_lookup.names.contains(*m_categoryId) ? m_categoryId : std::nullopt;
}

void DesktopProductsScreen::refresh()
{
    const bool admin = isAdmin();
    m_newCategory->setVisible(admin);
    m_scan->setVisible(admin);
    m_add->setVisible(admin);
    m_newShortcut->setEnabled(admin);
    // Rename needs both admin rights and a real selected category.
    m_rename->setVisible(admin && countingCategory().has_value());
    refreshChips();
    refreshRows();
}

void DesktopProductsScreen::refreshChips()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The first key is the "all" chip's label, which holds the entry count, so a change in the
    // count also rebuilds the chips.
    QStringList keys{texts.productTableAllChip(m_entries->size())};
    for (const data::Category &category : m_categoryList)
        keys.append(category.id + u'\n' + chipLabel(category));
    // The widgets are rebuilt only when the keys differ; otherwise only their selected state is
    // updated below.
    if (keys != m_chipKeys) {
        m_chipKeys = keys;
        while (QLayoutItem *item = m_chipRow->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                // Hiding the chip first makes it vanish now, even though the deletion is deferred.
                widget->hide();
                widget->deleteLater(); // later: a chip's own tap may be what changed them
            }
            delete item;
        }
        m_chips.clear();
        const auto add = [this](const QString &text, const std::optional<QString> &id) {
            auto *chip = new CategoryChip(text);
            chip->setObjectName(id ? u"category-chip-"_s + *id : u"category-chip-all"_s);
            // The property holds the id, or an invalid QVariant for the "all" chip; the selection
            // loop below reads it back.
            chip->setProperty("categoryId", id ? QVariant(*id) : QVariant());
            connect(chip, &QAbstractButton::clicked, this, [this, id] { selectCategory(id); });
            m_chips.append(chip);
            m_chipRow->addWidget(chip);
        };
        add(keys.first(), std::nullopt);
        for (const data::Category &category : m_categoryList)
            add(chipLabel(category), category.id);
        m_chipRow->addStretch(1);
    }
    const std::optional<QString> selected = countingCategory();
    for (CategoryChip *chip : m_chips) {
        const QVariant id = chip->property("categoryId");
        // With a counting category, only the chip with a valid, matching id is selected. Without
        // one, only the "all" chip is. For example, with "c1" selected, the "all" chip's invalid
        // variant fails the isValid check.
        chip->setSelected(selected ? id.toString() == *selected && id.isValid() : !id.isValid());
    }
    // The filter icon turns violet whenever any stock filter other than all is on.
    m_filterButton->setIconColor(m_filter == CatalogueStockFilter::all ? ui::colors::ink : ui::colors::brandViolet);
}

void DesktopProductsScreen::refreshRows()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The rows are indexes into m_entries after the category, search and stock filters and the
    // sort are applied.
    QList<qsizetype> rows = productTableRows(*m_entries, m_lookup.names, m_categoryId, m_search, m_filter, m_sort);
    m_displayed.clear();
    m_displayed.reserve(rows.size());
    // m_displayed holds the products in the order shown, and the export button gets this list, so
    // an export follows the table.
    for (qsizetype row : rows)
        m_displayed.append((*m_entries)[row].product);
    m_model->setSort(m_sort);
    m_model->setSelectedProduct(m_selectedId);
    m_model->setRows(m_entries, std::move(rows), m_lookup);
    m_tableBody->setCurrentIndex(m_displayed.isEmpty() ? 1 : 0);
    m_export->setProducts(m_displayed);

    m_count->setText(texts.cashierItemsCount(m_totals.count));
    m_value->setText(texts.productTableStockValue(core::Ariary::format(m_totals.stockValue)));
    m_margin->setText(texts.productTableAverageMargin(m_totals.averageMargin));
    // The panel is refreshed last, because the rows may have changed under it.
    refreshPanel();
}

void DesktopProductsScreen::refreshPanel()
{
    m_model->setSelectedProduct(m_selectedId);
    const CatalogueEntry *shown = nullptr;
    if (m_selectedId) {
        // The search covers all entries, not just the shown rows, so the panel stays open for a
        // product that the filters now hide.
        for (const CatalogueEntry &entry : *m_entries) {
            if (entry.product.id == *m_selectedId) {
                shown = &entry;
                break;
            }
        }
    }
    if (!shown) {
        // When no entry matches, the panel hides but m_selectedId is kept, so the panel comes back
        // if the product reappears.
        m_panel->hide();
        return;
    }
    const data::Product &product = shown->product;
    // An emoji guessed from the product name takes precedence over the category's icon; with
    // neither, the icon is an empty string.
    const std::optional<QString> guessed = core::emojiForProduct(product.name);
    m_panel->setProduct(*shown, m_lookup.name(product.categoryId),
                        guessed ? *guessed : m_lookup.icon(product.categoryId).value_or(QString()), isAdmin());
    m_panel->show();
}

ProductDetailPanel *DesktopProductsScreen::detailPanel() const
{
    // Returns the panel only while it is shown within this screen, which also holds when the
    // screen itself is hidden.
    return m_panel->isVisibleTo(const_cast<DesktopProductsScreen *>(this)) ? m_panel : nullptr;
}

// ---- Actions ---------------------------------------------------------------------

void DesktopProductsScreen::setSearchText(const QString &text)
{
    // This guard ends the loop: the setText below emits textChanged, which calls back here with
    // the same text.
    if (m_search == text)
        return;
    m_search = text;
    // Callers other than the field also update the field, so the field and m_search stay equal.
    if (m_searchField->text() != text)
        m_searchField->setText(text);
    refreshRows();
}

void DesktopProductsScreen::selectCategory(const std::optional<QString> &id)
{
    m_categoryId = id;
    // A full refresh is needed because the chip selection and the rename tool depend on the
    // category.
    refresh();
}

void DesktopProductsScreen::setStockFilter(CatalogueStockFilter filter)
{
    m_filter = filter;
    // A full refresh is needed because the filter icon's color depends on the filter.
    refresh();
}

void DesktopProductsScreen::sortBy(ProductTableColumn column)
{
    m_sort = toggledSort(m_sort, column);
    refreshRows();
}

void DesktopProductsScreen::clickRow(int row)
{
    // The row may come from a click or from RowKeys, so it is checked against the model's current
    // row count.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString id = m_model->entryAt(row).product.id;
    // Admins go straight to the edit page; other users only open the detail panel.
    if (isAdmin())
        push(u"/products/edit/"_s + id);
    else
        selectProduct(id);
}

void DesktopProductsScreen::selectProduct(const std::optional<QString> &productId)
{
    m_selectedId = productId;
    refreshPanel();
}

QMenu *DesktopProductsScreen::openRowMenu(int row, const QPoint &globalPos)
{
    // Non-admins and rows out of range get no menu, and the caller receives null.
    if (!isAdmin() || row < 0 || row >= m_model->rowCount())
        return nullptr;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QString id = m_model->entryAt(row).product.id;
    QMenu *menu = popupMenu(this, u"product-row-menu"_s);
    addMenuRow(menu, u"row-menu-detail"_s, texts.productTableMenuDetail(), QByteArray(ui::icons::eye), {},
               [this, id] { selectProduct(id); });
    addMenuRow(menu, u"row-menu-edit"_s, texts.productTableMenuEdit(), QByteArray(ui::icons::pencil), {},
               [this, id] { push(u"/products/edit/"_s + id); });
    addMenuRow(menu, u"row-menu-entry"_s, texts.productTableMenuEntry(), QByteArray(ui::icons::stockIn), {},
               [this, id] { push(u"/stock/entry?productId="_s + id); });
    menu->addSeparator();
    addMenuRow(menu, u"row-menu-delete"_s, texts.productTableMenuDelete(), QByteArray(ui::icons::trash),
               ui::colors::dangerRed, [this, id] { deleteProduct(id); });
    // popup() returns at once; the menu deletes itself when it closes.
    menu->popup(globalPos);
    return menu;
}

QMenu *DesktopProductsScreen::openFilterMenu()
{
    QMenu *menu = popupMenu(this, u"stock-filter-menu"_s);
    for (const CatalogueStockFilter filter : catalogueStockFilters) {
        // Each stock filter gets a row named after its enum value, checked when it is the current
        // filter.
        addMenuRow(menu, u"stock-filter-%1"_s.arg(int(filter)), catalogueStockFilterLabel(filter), {}, {},
                   [this, filter] { setStockFilter(filter); }, filter == m_filter);
    }
    // The menu opens 4 pixels below the filter button's bottom-left corner.
    menu->popup(m_filterButton->mapToGlobal(QPoint(0, m_filterButton->height() + 4)));
    return menu;
}

void DesktopProductsScreen::deleteProduct(const QString &productId)
{
    if (!isAdmin())
        return;
    QString name;
    // The name is only for the confirm message. It stays empty if the product is not in the list,
    // and the last match wins.
    for (const CatalogueEntry &entry : *m_entries) {
        if (entry.product.id == productId)
            name = entry.product.name;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QFuture<bool> answer = ui::ConfirmDialog::ask(this, {.title = texts.productTableDeleteTitle(),
                                                               .message = texts.deleteProductMessage(name),
                                                               .confirmLabel = texts.productTableDeleteAction(),
                                                               .destructive = true});
    core::whenFinished(answer, this, [this, productId](QFuture<bool> done) {
        // A declined confirmation does nothing.
        if (!done.result())
            return;
        auto products = m_container.productsRepositoryProvider();
        ui::runAction(this, products->softDelete(productId), [this, products, productId] {
            // Once the deletion finishes, the panel closes if it was showing the deleted product.
            if (m_selectedId == productId)
                selectProduct(std::nullopt);
        });
    });
}

void DesktopProductsScreen::addProduct()
{
    if (isAdmin())
        push(u"/products/new"_s);
}

void DesktopProductsScreen::renameCategory()
{
    const std::optional<QString> id = countingCategory();
    // A category is looked up only when a counting category is selected.
    const std::optional<data::Category> category = id ? internal::findCategory(m_categoryList, *id) : std::nullopt;
    if (!isAdmin() || !category)
        return;
    ui::runAction(this, manageCatalogueCategory(this, m_container, *category), [this, id](bool deleted) {
        // The completion receives whether the category was deleted. If it was, and it is still the
        // selected one, the screen returns to all products.
        if (deleted && m_categoryId == id)
            selectCategory(std::nullopt);
    });
}

void DesktopProductsScreen::push(const QString &location)
{
    if (m_router)
        m_router->push(location);
}

bool DesktopProductsScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on to the base filter, so the viewport still handles its own resize.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitNameColumn();
    return QWidget::eventFilter(watched, event);
}

void DesktopProductsScreen::fitNameColumn()
{
    int others = 0;
    for (int column = 1; column < productTableColumnCount; ++column)
        others += kColumnWidths[column];
    const int available = m_table->viewport()->width();
    // The name keeps 200 if that much is left beside the 636 of the other columns; otherwise it
    // may shrink to 150.
    const int nameMin = available - others >= kNameMinWidth ? kNameMinWidth : kNameSqueezedWidth;
    // At 900 wide: 264 ≥ 200, so the minimum is 200 and the scale (700/636) clamps to 1, leaving
    // the name 264. At 760: the minimum is 150 and the scale is 610/636 ≈ 0.96. At 500: the scale
    // clamps to 0.75, the name keeps 150 and the table scrolls sideways.
    const double scale = std::clamp(double(available - nameMin) / others, kNarrowestColumnScale, 1.0);
    QHeaderView *header = m_table->horizontalHeader();
    int used = 0;
    for (int column = 1; column < productTableColumnCount; ++column) {
        // Truncating each width can leave a pixel or more over, and the name column takes that
        // slack.
        const int width = int(kColumnWidths[column] * scale);
        header->resizeSection(column, width);
        used += width;
    }
    // The name takes what the other columns left, but never less than its minimum.
    header->resizeSection(0, qMax(nameMin, available - used));
}

void DesktopProductsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Ctrl+N works at once, without a click on the screen first.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus();
}

} // namespace korvi::products
