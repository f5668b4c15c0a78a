/*
 * Shows the shop's active products as a counting list with a search field, category chips, a
 * summary card and a save button. A stacked body switches between loading, error, empty and
 * counting pages. The product and category sources both trigger rebuild(), which feeds the shared
 * InventoryCounts through follow(), redraws the chips, filters the rows into the list model and
 * recomputes the figures. save() commits any open editor, refuses counts that do not read, and
 * sends only the differing counts to the stock repository before marking them recorded.
 */
#include "features/stock/inventory/inventory_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/format/ariary.h"
#include "core/live/when_finished.h"
#include "features/common/data_export_button.h"
#include "features/stock/inventory/inventory_list_model.h"
#include "features/stock/inventory/inventory_row_delegate.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/chip_strip.h"
#include "ui/app_top_bar.h"
#include "ui/choice_chip.h"
#include "ui/empty_state.h"
#include "ui/error_state.h"
#include "ui/first_field_focus.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::inventory {

using stock::internal::styledLabel;

namespace {

// Object name of the chip that clears the category filter.
const QString kAllChip = QStringLiteral("inventory-category-all");

// A figure of the summary card, with an optional caption in grey above its value label.
QWidget *summaryFigure(QLabel *value, const QString &caption)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // An empty caption leaves only the value, as for the discrepancy count.
    if (!caption.isEmpty())
        column->addWidget(styledLabel(caption, ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    column->addWidget(value);
    return box;
}

} // namespace

InventoryScreen::InventoryScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_products(container.activeProductsProvider())
    , m_categories(container.categoriesProvider())
    , m_settings(container.settingsProvider())
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("inventory-screen"));
    // The count opens with the keyboard in its search field: the screen left behind
    // takes it away as it goes.
    new ui::FirstFieldFocus(this);
    auto *top = new ui::AppTopBar(texts.inventoryTitle());
    top->setOnBack([this] { stock::internal::leave(m_router); });
    top->backButton()->setObjectName(QStringLiteral("inventory-back"));

    m_loading = new ui::LoadingState(texts.loadingLabel());
    // The error page's retry runs the product query again through retry().
    m_error = new ui::ErrorState([this] { retry(); });
    m_error->setObjectName(QStringLiteral("inventory-error"));
    m_empty = new ui::EmptyState(QByteArray(ui::icons::clipboard), texts.inventoryTitle(), texts.inventoryNoProducts());
    m_empty->setObjectName(QStringLiteral("inventory-empty"));
    // Builds the counting page, and with it the model, list and summary labels that rebuild()
    // fills.
    m_counting = buildCounting();

    auto *bodyHost = new QWidget;
    m_body = new QStackedLayout(bodyHost);
    m_body->addWidget(m_loading);
    m_body->addWidget(m_error);
    m_body->addWidget(m_empty);
    // Each page is looked up by its widget, never by its index, so the order here is only the
    // stacking order.
    m_body->addWidget(m_counting);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    column->addWidget(top);
    column->addWidget(bodyHost, 1);

    // Either source changing rebuilds the page, and the call below runs it once for values already
    // at hand.
    connect(m_products.get(), &core::LiveSourceBase::changed, this, &InventoryScreen::rebuild);
    connect(m_categories.get(), &core::LiveSourceBase::changed, this, &InventoryScreen::rebuild);
    rebuild();
}

InventoryScreen::~InventoryScreen() = default;

QWidget *InventoryScreen::buildCounting()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_export = new common::DataExportButton(texts.inventoryTitle(), false, false);
    m_export->setObjectName(QStringLiteral("inventory-export"));
    // The button asks for the shop name when it needs it. That name is missing while the settings
    // are loading, failed or empty.
    m_export->setShopNameSource([settings = m_settings]() -> std::optional<QString> {
        if (settings->value().hasValue() && settings->value().value())
            return settings->value().value()->shopName;
        return std::nullopt;
    });

    m_search = stock::internal::formField(QStringLiteral("inventory-search"));
    m_search->setPlaceholderText(texts.inventorySearchHint());
    // Each change in the search text reruns the whole rebuild, which refilters the rows.
    connect(m_search, &QLineEdit::textChanged, this, &InventoryScreen::rebuild);

    m_chipBox = new QWidget;
    m_chipLayout = new QHBoxLayout(m_chipBox);
    m_chipLayout->setContentsMargins(0, 0, 0, 0);
    m_chipLayout->setSpacing(8);
    // The stretch stays last: chips are inserted before it, at count() − 1.
    m_chipLayout->addStretch(1);
    auto *chips = new ui::ChipStrip(m_chipBox);
    chips->setObjectName(QStringLiteral("inventory-category-chips"));

    m_help = styledLabel(texts.inventoryHelp(), ui::AppText::po(500, 13, ui::colors::bodyGrey),
                         QStringLiteral("inventory-help"));
    m_help->setWordWrap(true);
    // The model reads the screen's own m_counts, so the model and the screen share one set of
    // fields.
    m_model = new InventoryListModel(m_counts, this);
    // Each typed count reruns only the figures, without refiltering the list.
    connect(m_model, &InventoryListModel::countEdited, this, &InventoryScreen::showFigures);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("inventory-list"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new InventoryRowDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // CurrentChanged opens a row's count box as soon as that row becomes current, and any key
    // pressed on a row starts editing it.
    m_list->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Tab rests on the list itself between its count boxes: its border then turns violet.
    m_list->setStyleSheet(ui::colors::css(QStringLiteral("QListView { background: $white; border: 1px solid $line;"
                                                         " border-radius: 16px; }"
                                                         "QListView:focus { border: 1.5px solid $brandViolet; }"
                                                         "QListView::item:selected { background: transparent; }")));
    auto *listPage = new QWidget;
    auto *listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(12);
    listColumn->addWidget(m_help);
    listColumn->addWidget(buildSummary());
    // Only the list stretches, so the help text and the summary keep their natural height above
    // it.
    listColumn->addWidget(m_list, 1);
    m_noMatch = styledLabel(texts.inventoryNoMatch(), ui::AppText::po(500, 14, ui::colors::mutedGrey),
                            QStringLiteral("inventory-no-match"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    auto *listHost = new QWidget;
    m_listArea = new QStackedLayout(listHost);
    m_listArea->addWidget(m_noMatch);
    // Index 0 is the no-match message and index 1 the list, as chosen in rebuild().
    m_listArea->addWidget(listPage);

    m_save = ui::kindButton(texts.inventorySave(), ui::buttonKind::primary, QStringLiteral("inventory-save"), 48);
    m_save->setMinimumHeight(52);
    connect(m_save, &QPushButton::clicked, this, &InventoryScreen::save);

    auto *counting = new QWidget;
    auto *column = new QVBoxLayout(counting);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_export, 0, Qt::AlignLeft);
    column->addWidget(m_search);
    column->addWidget(chips);
    column->addWidget(listHost, 1);
    // The save button sits below the list, outside the stacked list area, so it stays shown even
    // when nothing matches the search.
    column->addWidget(m_save);
    return counting;
}

QWidget *InventoryScreen::buildSummary()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The three labels start empty, and showFigures() writes them.
    m_gaps = styledLabel(QString(), ui::AppText::po(800, 16), QStringLiteral("inventory-gaps"));
    m_shortage = styledLabel(QString(), ui::AppText::po(800, 16, ui::colors::dangerRed),
                             QStringLiteral("inventory-shortage"));
    m_surplus = styledLabel(QString(), ui::AppText::po(800, 16, ui::colors::brandViolet),
                            QStringLiteral("inventory-surplus"));
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(summaryFigure(m_gaps, QString()), 1, Qt::AlignVCenter);
    row->addWidget(summaryFigure(m_shortage, texts.inventoryShortage()), 1);
    row->addWidget(summaryFigure(m_surplus, texts.inventorySurplus()), 1);
    m_summaryCard = new ui::AppCard(body, 16);
    m_summaryCard->setObjectName(QStringLiteral("inventory-summary"));
    return m_summaryCard;
}

QString InventoryScreen::bodyState() const
{
    const QWidget *current = m_body->currentWidget();
    if (current == m_loading)
        return QStringLiteral("loading");
    if (current == m_error)
        return QStringLiteral("error");
    if (current == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("counting");
}

QList<ui::ChoiceChip *> InventoryScreen::categoryChips() const
{
    // The chips are found as children of the chip box, so deleting them there removes them from
    // this list too.
    return m_chipBox->findChildren<ui::ChoiceChip *>();
}

void InventoryScreen::retry()
{
    // A fresh watch runs the query again (the failed one is dropped with its holder).
    disconnect(m_products.get(), nullptr, this, nullptr);
    m_products.reset();
    m_products = m_container.activeProductsProvider();
    // The new source needs its own connection, since the old one was cut above.
    connect(m_products.get(), &core::LiveSourceBase::changed, this, &InventoryScreen::rebuild);
    rebuild();
}

void InventoryScreen::rebuild()
{
    const core::AsyncValue<QList<data::Product>> &value = m_products->value();
    // A loading or failed query shows its page and leaves the fields and list as they were.
    if (value.isLoading()) {
        m_body->setCurrentWidget(m_loading);
        return;
    }
    if (value.hasError()) {
        m_body->setCurrentWidget(m_error);
        return;
    }
    m_all = value.value();
    // Every fetched product gets a field, and each unedited one takes the new stock before
    // anything reads them.
    m_counts.follow(m_all);
    if (m_all.isEmpty()) {
        m_body->setCurrentWidget(m_empty);
        return;
    }
    m_body->setCurrentWidget(m_counting);
    rebuildChips(m_all);

    // Categories that have not loaded yet give no categories for the emoji choice rather than
    // blocking the list.
    const QList<data::Category> categories =
        m_categories->value().hasValue() ? m_categories->value().value() : QList<data::Category>();
    const QList<data::Product> visible = visibleProducts();
    QList<QString> emojis;
    emojis.reserve(visible.size());
    for (const data::Product &product : visible)
        emojis.append(stock::internal::productEmoji(product, categories));
    // When the filtered ids are unchanged, the model only refreshes, so a count box open during a
    // sale stays open.
    m_model->setProducts(visible, emojis);
    // An empty filter result shows the no-match message instead of an empty list.
    m_listArea->setCurrentIndex(visible.isEmpty() ? 0 : 1);
    showFigures();
}

void InventoryScreen::rebuildChips(const QList<data::Product> &products)
{
    // Only categories that some active product uses get a chip.
    QSet<QString> used;
    for (const data::Product &product : products) {
        if (product.categoryId)
            used.insert(*product.categoryId);
    }
    QList<data::Category> shown;
    if (m_categories->value().hasValue()) {
        for (const data::Category &category : m_categories->value().value()) {
            if (used.contains(category.id))
                shown.append(category);
        }
    }
    // The leading empty entry stands for the "all" chip. Each category adds its id, name and icon,
    // so renaming a category or changing its icon also rebuilds the chips.
    QStringList ids{QString()};
    for (const data::Category &category : shown)
        ids.append(category.id + QLatin1Char('\n') + category.name + QLatin1Char('\n') + category.icon.value_or(QString()));
    // Chips are recreated only when that key changes, not on every rebuild such as each search
    // keystroke.
    if (ids != m_chipIds) {
        m_chipIds = ids;
        for (ui::ChoiceChip *chip : categoryChips())
            delete chip;
        auto addChip = [this](const QString &text, const std::optional<QString> &categoryId, const QString &name) {
            auto *chip = new ui::ChoiceChip(text);
            chip->setObjectName(name);
            chip->setProperty("categoryId", categoryId.value_or(QString()));
            // Each chip keeps its own category id, or none for "all", and selecting it rebuilds
            // with that filter.
            connect(chip, &QAbstractButton::clicked, this, [this, categoryId] { selectCategory(categoryId); });
            m_chipLayout->insertWidget(m_chipLayout->count() - 1, chip);
        };
        addChip(l10n::AppLocalizations::of().inventoryAllCategories(), std::nullopt, kAllChip);
        for (const data::Category &category : shown) {
            const QString label = category.icon && !category.icon->isEmpty() ? *category.icon + QLatin1Char(' ') + category.name
                                                                             : category.name;
            addChip(label, category.id, QStringLiteral("inventory-category-") + category.id);
        }
    }
    // A category that went away leaves no chip lit while it stays selected.
    for (ui::ChoiceChip *chip : categoryChips()) {
        const QString id = chip->property("categoryId").toString();
        // The "all" chip is the one with an empty id. A selected category with no chip leaves
        // every chip unlit.
        chip->setChecked(m_category ? id == *m_category : id.isEmpty());
    }
}

void InventoryScreen::selectCategory(const std::optional<QString> &categoryId)
{
    m_category = categoryId;
    rebuild();
}

QList<data::Product> InventoryScreen::visibleProducts() const
{
    // The search is a case-insensitive substring match on the product's searchable name, trimmed
    // first.
    const QString query = m_search->text().trimmed().toLower();
    QList<data::Product> visible;
    for (const data::Product &product : m_all) {
        // Once a category is chosen, products without any category are hidden too.
        if (m_category && product.categoryId != *m_category)
            continue;
        if (!query.isEmpty() && !data::productSearchableName(product).toLower().contains(query))
            continue;
        visible.append(product);
    }
    return visible;
}

void InventoryScreen::showFigures()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The summary covers every active product, including those hidden by the search or category
    // filter.
    QList<core::InventoryCount> counts;
    counts.reserve(m_all.size());
    for (const data::Product &product : m_all)
        counts.append(m_counts.countOf(product));
    m_summary = core::summarizeInventory(counts);
    m_gaps->setText(texts.inventoryDiscrepancies(m_summary.gapCount));
    m_shortage->setText(QStringLiteral("\u2212 ") + core::Ariary::format(m_summary.shortageValue));
    m_surplus->setText(QStringLiteral("+ ") + core::Ariary::format(m_summary.surplusValue));
    // Repaints the rows' gap badges, which read the same counts.
    m_model->refreshRows();

    // The export carries only the rows now shown, each with its counted quantity.
    const QList<data::Product> visible = m_model->products();
    QHash<QString, qint64> counted;
    for (const data::Product &product : visible)
        counted.insert(product.id, m_counts.countedMilli(product));
    m_export->setProducts(visible);
    m_export->setCountedMilli(counted);
}

void InventoryScreen::setBusy(bool busy)
{
    m_busy = busy;
    // While busy, the save button is dimmed. Repeated taps are stopped by the m_busy check in
    // save().
    stock::internal::dim(m_save, busy ? 0.6 : 1.0);
}

void InventoryScreen::save()
{
    // A recording still in flight blocks a second one.
    if (m_busy)
        return;
    const app::AuthState &auth = m_container.authControllerProvider().state();
    // Without a signed-in user nothing is saved and no message is shown.
    if (!auth.user)
        return;
    // Commit a count still being typed before reading the fields.
    if (QWidget *editor = m_list->indexWidget(m_list->currentIndex()))
        m_list->itemDelegate()->setModelData(editor, m_model, m_list->currentIndex());
    // A count that is no quantity is refused whole rather than left out of the recording.
    if (const QString refusal = m_counts.refusal(m_all); !refusal.isEmpty()) {
        ui::SnackBar::showMessage(this, refusal);
        return;
    }
    // Adjustments are taken over all products, so counts typed under another filter are recorded
    // too.
    const QList<data::StockCount> adjustments = m_counts.adjustments(m_all);
    if (adjustments.isEmpty()) {
        // Nothing differs from the stock: the saved message reports zero changes, and the
        // repository is not called.
        ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().inventorySaved(0));
        return;
    }
    // runAction reports the busy state, the number of products the repository changed, or a
    // failure, which shows the generic save-failed message.
    ui::runAction(this, m_container.stockRepositoryProvider()->adjustAllToCount(adjustments, auth.user->id),
                  [this, adjustments](int changed) {
                      // Only fields whose text is still the one just recorded return to following
                      // the stock. Text typed while saving stays edited.
                      m_counts.markRecorded(adjustments);
                      ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().inventorySaved(changed));
                  },
                  {.busy = [this](bool busy) { setBusy(busy); },
                   .failed =
                       [this](const QString &) {
                           ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().inventorySaveFailed());
                       }});
}

} // namespace korvi::inventory
