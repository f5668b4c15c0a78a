/*
 * Shows the product list, or a loading page, or one of two error pages, in a stacked layout. The
 * choice comes from the seed, products, categories and settings sources and from the sign-in
 * state. catalogueChanged rebuilds m_entries and m_cards when products or categories change.
 * refresh runs on every change, and on every search, category or filter choice, and filters those
 * lists again into m_displayed and m_displayedCards. The two filtered lists stay index-aligned, so
 * a card's position opens the right product. The view is built again only when the admin status
 * flips.
 */
#include "features/products/catalogue/products_list_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/when_finished.h"
#include "features/common/data_export_button.h"
#include "features/products/catalogue/catalogue_actions.h"
#include "features/products/catalogue_widgets.h"
#include "features/products/product_form_widgets.h"
#include "features/products/catalogue/products_view.h"
#include "features/products/catalogue/stock_filter_sheet.h"
#include "features/common/header/header_actions.h"
#include "features/common/header/user_initials.h"
#include "l10n/app_localizations.h"
#include "ui/error_state.h"
#include "ui/loading_state.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QStackedLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;

ProductsListScreen::ProductsListScreen(app::AppContainer &container, app::Router &router,
                                       std::shared_ptr<core::document::DocumentOutput> output, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(&router)
    , m_output(std::move(output))
    , m_seed(container.ensureSeedDataProvider())
    , m_products(container.activeProductsProvider())
    , m_categories(container.categoriesProvider())
    , m_settings(container.settingsProvider())
    , m_headerActions(common::buildHeaderActions(this, container, router))
    , m_pages(new QStackedLayout(this))
    , m_loadingPage(new ui::LoadingState)
    , m_seedErrorPage(new ui::ErrorState([this] { m_seed->invalidate(); }))
    , m_productsErrorPage(new ui::ErrorState([this] { retryProducts(); }))
{
    setObjectName(u"ProductsListScreen"_s);
    m_loadingPage->setObjectName(u"products-loading"_s);
    m_seedErrorPage->setObjectName(u"products-seed-error"_s);
    m_productsErrorPage->setObjectName(u"products-error"_s);
    // Only the loading and error pages go in here; buildView adds the products view.
    for (QWidget *page : {m_loadingPage, m_seedErrorPage, m_productsErrorPage})
        m_pages->addWidget(page);

    // Seed, settings and sign-in changes only need refresh; product and category changes rebuild
    // the entries first.
    connect(m_seed.get(), &core::LiveSourceBase::changed, this, &ProductsListScreen::refresh);
    connect(m_products.get(), &core::LiveSourceBase::changed, this, &ProductsListScreen::catalogueChanged);
    connect(m_categories.get(), &core::LiveSourceBase::changed, this, &ProductsListScreen::catalogueChanged);
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, &ProductsListScreen::refresh);
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &ProductsListScreen::refresh);
    // Entries before refresh, because refresh reads m_cards at the positions of m_entries.
    rebuildEntries();
    refresh();
}

ProductsListScreen::~ProductsListScreen() = default;

void ProductsListScreen::catalogueChanged()
{
    rebuildEntries();
    refresh();
}

ProductsView *ProductsListScreen::view() const
{
    // The view counts only while it is the page shown; while loading or failed this gives null.
    return m_view && m_pages->currentWidget() == m_view ? m_view : nullptr;
}

bool ProductsListScreen::isLoading() const
{
    return m_pages->currentWidget() == m_loadingPage;
}

bool ProductsListScreen::hasFailed() const
{
    return m_pages->currentWidget() == m_seedErrorPage || m_pages->currentWidget() == m_productsErrorPage;
}

// ---- What is shown ---------------------------------------------------------------

void ProductsListScreen::rebuildEntries()
{
    const auto &products = m_products->value();
    // A product list that is still loading or failed gives no entries.
    m_entries = products.hasValue() ? catalogueEntries(products.value()) : QList<CatalogueEntry>();
    const auto &categories = m_categories->value();
    const CategoryLookup lookup =
        CategoryLookup::of(categories.hasValue() ? categories.value() : QList<data::Category>());
    // m_cards is filled in the order of m_entries so the two share indexes.
    m_cards.clear();
    m_cards.reserve(m_entries.size());
    for (const CatalogueEntry &entry : m_entries)
        m_cards.append(productCardItem(entry, lookup));
}

void ProductsListScreen::showPage(QWidget *page)
{
    // Switching to the page already shown is skipped.
    if (m_pages->currentWidget() != page)
        m_pages->setCurrentWidget(page);
}

void ProductsListScreen::refresh()
{
    const auto &seed = m_seed->value();
    // The seed is checked before the products, so the seed's loading or failure wins even when
    // products are ready.
    if (seed.isLoading()) {
        showPage(m_loadingPage);
        return;
    }
    if (seed.hasError()) {
        showPage(m_seedErrorPage);
        return;
    }
    const auto &products = m_products->value();
    if (products.isLoading()) {
        showPage(m_loadingPage);
        return;
    }
    if (products.hasError()) {
        showPage(m_productsErrorPage);
        return;
    }

    const app::AuthState auth = m_container.authControllerProvider().state();
    // Only administrators get the editing actions, so a change in admin status rebuilds the view
    // with the right set.
    if (m_viewIsAdmin != auth.isAdmin())
        buildView(auth.isAdmin());

    const QString query = catalogueQuery(m_search);
    m_displayed.clear();
    m_displayedCards.clear();
    // The same index selects the product and its card, which keeps m_displayed and
    // m_displayedCards aligned.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (passesCatalogueFilters(m_entries[i], m_categoryId, query, m_filter)) {
            m_displayed.append(m_entries[i].product);
            m_displayedCards.append(m_cards[i]);
        }
    }

    ProductsViewState state;
    // The "all" chip comes first, with no icon and no id, so choosing it clears the category.
    state.chips.append({std::nullopt, std::nullopt, l10n::AppLocalizations::of().productsAllChip()});
    const auto &categories = m_categories->value();
    if (categories.hasValue()) {
        for (const data::Category &category : categories.value())
            state.chips.append({category.icon, category.id, category.name});
    }
    state.selectedCategoryId = m_categoryId;
    state.cards = m_displayedCards;
    // The figures use all the entries, not just the filtered ones.
    state.figures = computeCatalogueFigures(m_entries);
    const auto &settings = m_settings->value();
    const std::optional<data::Setting> setting = settings.hasValue() ? settings.value() : std::nullopt;
    // With no settings or an empty shop name, the brand name is shown instead.
    state.shopName = setting && !setting->shopName.isEmpty() ? setting->shopName
                                                             : l10n::AppLocalizations::of().brandName();
    state.initials = common::userInitials(auth.user ? auth.user->name : QString(), u"?"_s);
    m_view->setState(state);
    // Only the displayed products go to the export, so an export follows the search and filters.
    if (auto *exportButton = m_view->findChild<common::DataExportButton *>())
        exportButton->setProducts(m_displayed);
    // The view comes to the front only after its state is set.
    showPage(m_view);
}

void ProductsListScreen::buildView(bool administrator)
{
    ProductsViewActions actions;
    actions.searchChanged = [this](const QString &text) { setSearchText(text); };
    actions.categorySelected = [this](const std::optional<QString> &id) { selectCategory(id); };
    actions.filter = [this] { openFilterSheet(); };
    actions.bell = m_headerActions->notificationsAction();
    actions.avatar = m_headerActions->accountAction();
    if (administrator) {
        // Makes a click handler that checks the router at click time rather than once here.
        const auto push = [this](const QString &location) {
            return [this, location] {
                if (m_router)
                    m_router->push(location);
            };
        };
        actions.openProduct = [this](int index) { openProduct(index); };
        actions.addProduct = push(u"/products/new"_s);
        // The category editor runs as a screen action; its result needs no follow-up, as the
        // category source's own change updates the list.
        actions.addCategory = [this] { ui::runAction(this, addCatalogueCategory(this, m_container), [] {}); };
        actions.manageCategory = [this](const QString &id) { manageCategory(id); };
        actions.stockEntry = push(u"/stock/entry"_s);
        actions.adjustStock = push(u"/stock"_s);
        // Scanning needs the router to push the found product's form, so it does nothing without
        // one.
        actions.scan = [this] {
            if (m_router)
                ui::runAction(this, scanCatalogueProduct(this, m_container, *m_router), [] {});
        };
        actions.printLabels = [this] {
            ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().productsQuickLabelsHint());
        };
    }

    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *exportButton = new common::DataExportButton(texts.productsTitle(), true, false);
    exportButton->setShopNameSource(internal::settingsShopName(m_settings));
    if (m_output)
        exportButton->setOutput(m_output);

    auto *view = new ProductsView(std::move(actions), exportButton);
    m_headerActions->bindBell(view->header()->bellButton());
    // The search text is carried over, so rebuilding for a role change keeps what was typed.
    view->searchField()->setText(m_search);
    if (m_view) {
        m_pages->removeWidget(m_view);
        // Hidden at once so it is no longer seen before deleteLater runs.
        m_view->hide();
        m_view->deleteLater(); // later: the change may come from one of its own controls
    }
    m_view = view;
    m_viewIsAdmin = administrator;
    m_pages->addWidget(m_view);
}

// ---- Actions ---------------------------------------------------------------------

void ProductsListScreen::setSearchText(const QString &text)
{
    // Unchanged text does not filter again.
    if (m_search == text)
        return;
    m_search = text;
    refresh();
}

void ProductsListScreen::selectCategory(const std::optional<QString> &id)
{
    // Choosing a category always refreshes, even when it is the same one.
    m_categoryId = id;
    refresh();
}

void ProductsListScreen::setStockFilter(CatalogueStockFilter filter)
{
    m_filter = filter;
    refresh();
}

void ProductsListScreen::openFilterSheet()
{
    core::whenFinished(pickCatalogueStockFilter(this, m_filter), this,
                       [this](QFuture<std::optional<CatalogueStockFilter>> done) {
                           // An empty result leaves the current filter as it was.
                           if (const std::optional<CatalogueStockFilter> filter = done.result())
                               setStockFilter(*filter);
                       });
}

void ProductsListScreen::openProduct(int index)
{
    // index is a position in m_displayed, which is the position of the card, not of the full list;
    // out-of-range values are ignored.
    if (!m_router || index < 0 || index >= m_displayed.size())
        return;
    m_router->push(u"/products/edit/"_s + m_displayed[index].id);
}

void ProductsListScreen::manageCategory(const QString &id)
{
    const auto &categories = m_categories->value();
    // The category is read again by id from the current list, so an editor opened for a category
    // that has gone does nothing.
    const std::optional<data::Category> category =
        categories.hasValue() ? internal::findCategory(categories.value(), id) : std::nullopt;
    if (!category)
        return;
    ui::runAction(this, manageCatalogueCategory(this, m_container, *category), [this, id](bool deleted) {
        // If the deleted category was the one selected, the selection goes back to all, so the
        // list is not left filtered on a category that no longer exists.
        if (deleted && m_categoryId == id)
            selectCategory(std::nullopt);
    });
}

void ProductsListScreen::retryProducts()
{
    // Takes the product list again: a fresh subscription when nobody else holds it.
    disconnect(m_products.get(), nullptr, this, nullptr);
    m_products.reset();
    m_products = m_container.activeProductsProvider();
    connect(m_products.get(), &core::LiveSourceBase::changed, this, &ProductsListScreen::catalogueChanged);
    // Rebuilds and refreshes at once from the new source's current value instead of waiting for
    // its next change.
    catalogueChanged();
}

} // namespace korvi::products
