/*
 * Builds the stock-by-attribute screen and keeps it in step with two live sources, the catalogue
 * and the categories. A four-page stack shows loading, error, none or the comparison page. rebuild
 * picks the page from the catalogue's state and the retry flag and, when ready, refills the
 * selector and the card model. Each input, whether a catalogue or category change, a selector
 * pick, a retry or the search text, ends in rebuild, so the screen is redrawn from the sources
 * each time.
 */
#include "features/stock/attributes/stock_by_attribute_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "features/stock/attributes/attribute_group_cards.h"
#include "features/stock/attributes/attribute_group_delegate.h"
#include "features/stock/attributes/attribute_group_model.h"
#include "features/stock/attributes/stock_attribute_catalogue_entry.h"
#include "features/stock/stock_search_field.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_top_bar.h"
#include "ui/error_state.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"
#include "ui/slim_scroll_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::stock {

using internal::styledLabel;

namespace {

constexpr int kMaxContentWidth = 720;

QLabel *centredText(const QString &text, const QString &name)
{
    QLabel *label = styledLabel(text, ui::AppText::po(500, 14, ui::colors::mutedGrey), name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

StockByAttributeScreen::StockByAttributeScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_catalogue(catalogueProvider(container))
    , m_categories(container.categoriesProvider())
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("StockByAttributeScreen"));
    auto *top = new ui::AppTopBar(texts.stockAttributesTitle());
    top->setOnBack([this] { internal::leave(m_router); });
    top->backButton()->setObjectName(QStringLiteral("stock-attributes-back"));

    m_loading = new ui::LoadingState(texts.loadingLabel());
    m_loading->setObjectName(QStringLiteral("stock-attributes-loading"));
    m_error = new ui::ErrorState(texts.errorStateTitle(), QString(), texts.errorStateRetry(), [this] { retry(); });
    m_error->setObjectName(QStringLiteral("stock-attributes-error"));
    m_none = centredText(texts.stockAttributesNone(), QStringLiteral("stock-attributes-none"));
    // buildComparison must run before the first rebuild, since it creates the selector, search
    // field, model and lists that rebuild reads.
    m_comparison = buildComparison();

    auto *content = new QWidget;
    content->setMaximumWidth(kMaxContentWidth);
    m_pages = new QStackedLayout(content);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_error);
    m_pages->addWidget(m_none);
    m_pages->addWidget(m_comparison);

    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    // A weight of 100 against 1 on each side gives the content nearly all spare room up to its
    // maximum width; past that the stretches take the rest.
    centred->addWidget(content, 100);
    centred->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    column->addWidget(top);
    column->addLayout(centred, 1);

    // Any catalogue change ends a retry in progress, so the loading page set by retry stays until
    // the reloaded catalogue reports back.
    connect(m_catalogue.get(), &core::LiveSourceBase::changed, this, [this] {
        m_retrying = false;
        rebuild();
    });
    connect(m_categories.get(), &core::LiveSourceBase::changed, this, &StockByAttributeScreen::rebuild);
    // First pass, so the screen shows the sources' current state without waiting for a change.
    rebuild();
}

StockByAttributeScreen::~StockByAttributeScreen() = default;

QWidget *StockByAttributeScreen::buildComparison()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_selector = new QComboBox;
    m_selector->setObjectName(QStringLiteral("stock-attributes-choice"));
    m_selector->setMinimumHeight(46);
    m_selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_selector->setMinimumContentsLength(8);
    ui::AppText::po(600, 15).applyTo(m_selector);
    // activated fires only on a user's pick, not on programmatic changes, so rebuild's own refill
    // of the selector does not loop back into choose.
    connect(m_selector, &QComboBox::activated, this, [this](int index) { choose(m_selector->itemText(index)); });

    m_search = stockSearchField(QStringLiteral("stock-attributes-search"), texts.stockAttributesSearchHint());
    connect(m_search, &QLineEdit::textChanged, this, &StockByAttributeScreen::rebuild);

    m_model = new AttributeGroupModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("stock-attributes-groups"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new AttributeGroupDelegate(m_model, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    ui::useSlimScrollBar(m_list);
    m_noMatch = centredText(texts.stockAttributesNoMatch(), QStringLiteral("stock-attributes-no-match"));
    // Top aligned so the message sits just under the search field instead of in the middle of the
    // empty area.
    m_noMatch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *listArea = new QWidget;
    // Index 0 is the no-match label and index 1 the list; rebuild switches between them by these
    // indices.
    m_listPages = new QStackedLayout(listArea);
    m_listPages->addWidget(m_noMatch);
    m_listPages->addWidget(m_list);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(styledLabel(texts.stockAttributesChoice(), ui::AppText::po(600, 12.5, ui::colors::mutedGrey)));
    column->addWidget(m_selector);
    column->addSpacing(4);
    column->addWidget(m_search);
    column->addSpacing(4);
    column->addWidget(listArea, 1);
    return page;
}

QString StockByAttributeScreen::state() const
{
    // Reads the page currently shown, so it reflects the last rebuild rather than the sources'
    // latest state.
    const QWidget *current = m_pages->currentWidget();
    if (current == m_loading)
        return QStringLiteral("loading");
    if (current == m_error)
        return QStringLiteral("error");
    if (current == m_none)
        return QStringLiteral("none");
    return QStringLiteral("ready");
}

void StockByAttributeScreen::choose(const QString &name)
{
    m_chosen = name;
    rebuild();
}

void StockByAttributeScreen::retry()
{
    // Set before invalidating so the loading page shows even while the catalogue still holds its
    // old error; cleared by the next catalogue change.
    m_retrying = true;
    m_container.invalidateActiveProducts();
    rebuild();
}

void StockByAttributeScreen::rebuild()
{
    const core::AsyncValue<core::StockAttributeCatalogue> &catalogue = m_catalogue->value();
    // The retry flag wins over a stale error or value until the catalogue signals again.
    if (catalogue.isLoading() || m_retrying) {
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    if (catalogue.hasError()) {
        m_pages->setCurrentWidget(m_error);
        return;
    }
    const QList<QString> &names = catalogue.value().names();
    if (names.isEmpty()) {
        m_pages->setCurrentWidget(m_none);
        return;
    }
    // The shown characteristic is derived from the names and the last pick; m_chosen itself is
    // never overwritten here.
    const QString effective = effectiveCharacteristic(names, m_chosen);
    QStringList items;
    for (int i = 0; i < m_selector->count(); ++i)
        items.append(m_selector->itemText(i));
    // The selector is cleared and refilled only when its items or the shown characteristic
    // changed, so typing in the search does not reset it; signals stay blocked during the refill.
    if (effective != m_effective || items != QStringList(names)) {
        const QSignalBlocker quiet(m_selector);
        m_selector->clear();
        m_selector->addItems(QStringList(names));
        // indexOf gives -1 when effective is not among the names, which leaves the selector with
        // no current item.
        m_selector->setCurrentIndex(int(names.indexOf(effective)));
    }
    m_effective = effective;

    QHash<QString, QString> categoryNames;
    // Categories that are loading or failed leave the map empty; the cards are built with it
    // rather than the screen waiting.
    if (m_categories->value().hasValue()) {
        for (const data::Category &category : m_categories->value().value())
            categoryNames.insert(category.id, category.name);
    }
    m_model->setCards(attributeGroupCards(catalogue.value().groupsFor(effective), categoryNames, m_search->text()));
    // An empty result after filtering shows the no-match label inside the comparison page, keeping
    // the selector and search visible.
    m_listPages->setCurrentIndex(m_model->rowCount() == 0 ? 0 : 1);
    m_pages->setCurrentWidget(m_comparison);
}

} // namespace korvi::stock
