/*
 * The left side of the till: a search field with a scan button shown only to administrators, a
 * strip of category chips, and a stacked body that shows the product grid or one of four states
 * (nothing in view, an invitation to fill an empty catalogue, loading, failed). The screen drives
 * it through setLoading(), setFailed() and setCatalog(); each of these, a typed text, a chip click
 * and the administrator flag all end in refresh(), which picks the page and the rows from the
 * shared CatalogIndex and marks the tile that Enter would add. An event filter on the search field
 * moves that mark with Up and Down and turns Enter on an arrow-chosen tile into productClicked;
 * any other Enter leaves through searchSubmitted.
 */
#include "features/cashier/till/catalog_pane.h"

#include "features/cashier/cashier_widgets.h"
#include "features/cashier/till/product_grid.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/chip_strip.h"
#include "ui/empty_state.h"
#include "ui/error_state.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// `value` is the category id, or allCategories for the first chip; it names the chip here and the
// caller stores it as the "category" property read back on click.
QPushButton *categoryChip(const QString &text, const QString &value)
{
    auto *chip = new QPushButton(text);
    chip->setObjectName(u"category-chip-"_s + value);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click leaves the keyboard on the search field.
    chip->setFocusPolicy(Qt::TabFocus);
    chip->setAutoDefault(false);
    chip->setStyleSheet(ui::colors::css(
        u"QPushButton { background: $white; border: 1px solid $line; border-radius: 16px;"
        " padding: 6px 14px; color: $ink; font-weight: 600; }"
        " QPushButton:hover { background: $paleViolet; }"
        " QPushButton:checked { background: $brandViolet; border-color: $brandViolet; color: $white; }"_s));
    ui::AppText::po(600, 13).applyTo(chip);
    return chip;
}

} // namespace

CatalogPane::CatalogPane(QWidget *parent)
    : QWidget(parent)
    , m_category(allCategories.toString())
    , m_search(internal::searchField(u"desktop-search"_s, l10n::AppLocalizations::of().cashierSearchHint()))
    , m_scan(new ui::IconTileButton(QByteArray(ui::icons::scanner), 46, 22))
    , m_chipsBar(new QWidget)
    , m_chips(new QHBoxLayout(m_chipsBar))
    , m_chipGroup(new QButtonGroup(this))
    , m_body(new QStackedWidget)
    , m_grid(new ProductGrid)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"cashier-catalog"_s);
    m_none = new ui::EmptyState(QByteArray(ui::icons::box), texts.cashierNoProductInView(), QString());
    m_none->setObjectName(u"catalog-none"_s);
    m_invitation = new ui::EmptyState(QByteArray(ui::icons::box), texts.cashierEmptyCatalogTitle(),
                                      texts.cashierEmptyCatalogText());
    m_invitation->setObjectName(u"catalog-invitation"_s);
    QPushButton *fill = internal::kindButton(texts.cashierEmptyCatalogAction(), ui::buttonKind::primary);
    fill->setObjectName(u"catalog-fill"_s);
    connect(fill, &QPushButton::clicked, this, &CatalogPane::fillCatalogueRequested);
    auto *invitationColumn = static_cast<QVBoxLayout *>(m_invitation->layout());
    invitationColumn->addSpacing(18);
    invitationColumn->addWidget(fill, 0, Qt::AlignHCenter);
    m_loading = new ui::LoadingState;
    m_error = new ui::ErrorState([] {});
    // A live list that failed comes back by itself with the next change: nothing to retry.
    m_error->retryButton()->hide();
    for (QWidget *page :
         {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_none), static_cast<QWidget *>(m_invitation),
          static_cast<QWidget *>(m_loading), static_cast<QWidget *>(m_error)})
        m_body->addWidget(page);

    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(8);
    // The strip wraps m_chipsBar, which holds the m_chips layout; the strip is what refresh()
    // hides during a search.
    m_chipsRow = new ui::ChipStrip(m_chipsBar);
    m_chipsRow->setObjectName(u"category-chips"_s);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 16, 0);
    column->setSpacing(14);
    column->addWidget(buildSearchRow());
    column->addWidget(m_chipsRow);
    column->addWidget(m_body, 1);

    // The chip's "category" property, set when the chip is added, is what selects the category.
    connect(m_chipGroup, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *chip) { selectCategory(chip->property("category").toString()); });
    connect(m_grid, &ProductGrid::productClicked, this, &CatalogPane::productClicked);
    // With no categories yet only the "all" chip is made; the group is still empty, so
    // rebuildChips does not return early.
    rebuildChips({});
    setLoading();
}

QWidget *CatalogPane::buildSearchRow()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_search->setMinimumHeight(46);
    ui::AppText::po(500, 15).applyTo(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // m_query keeps the text untrimmed; each reader trims it.
        m_query = text;
        refresh();
    });
    connect(m_search, &QLineEdit::returnPressed, this, &CatalogPane::searchSubmitted);
    // The filter sees keys before the line edit does, which is how arrows and Enter are caught
    // before returnPressed fires.
    m_search->installEventFilter(this);

    m_scan->setObjectName(u"cashier-scan"_s);
    m_scan->setToolTip(texts.cashierScanTooltip());
    m_scan->setFocusPolicy(Qt::TabFocus);
    m_scan->setVisible(m_administrator);
    connect(m_scan, &QAbstractButton::clicked, this, &CatalogPane::scanRequested);

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_search, 1);
    layout->addWidget(m_scan);
    return row;
}

void CatalogPane::setLoading()
{
    // Dropping the index makes refresh() show the loading page and hand the grid a null catalogue,
    // so it lets go of the old one.
    m_catalog.reset();
    m_failed = false;
    refresh();
}

void CatalogPane::setFailed()
{
    m_catalog.reset();
    m_failed = true;
    refresh();
}

void CatalogPane::setCatalog(std::shared_ptr<const CatalogIndex> catalog, const QList<data::Category> &categories)
{
    m_catalog = std::move(catalog);
    m_failed = false;
    rebuildChips(categories);
    refresh();
}

void CatalogPane::setAdministrator(bool administrator)
{
    m_administrator = administrator;
    m_scan->setVisible(administrator);
    refresh();
}

void CatalogPane::resetSearch()
{
    m_search->clear();
    m_search->setFocus();
}

bool CatalogPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Requiring the grid page means the arrows do nothing while a state page is shown, for
        // instance when no product matches.
        const bool searching = !m_query.trimmed().isEmpty() && m_body->currentWidget() == m_grid;
        if (searching && key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const int chosen = m_grid->chosenTile();
            const int last = m_grid->tileCount() - 1;
            // For example, with 5 tiles and no mark (-1), Down marks tile 0; Down on tile 4 stays
            // on 4, and Up on tile 0 stays on 0.
            m_grid->setChosenTile(key->key() == Qt::Key_Down ? qMin(chosen + 1, last) : qMax(chosen - 1, 0));
            // Tells an arrow choice apart from the automatic mark set by refresh(), which Enter
            // must not take over.
            m_chosenByKey = true;
            return true;
        }
        // A product chosen with the arrows is the one added; otherwise the typed or
        // scanned text decides, as submitted.
        if (searching && m_chosenByKey && m_grid->chosenTile() >= 0
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Consuming the key keeps the line edit from emitting returnPressed, so the product is
            // not also added through searchSubmitted.
            emit productClicked(m_grid->productAt(m_grid->chosenTile()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CatalogPane::rebuildChips(const QList<data::Category> &categories)
{
    // Only a change of a chip's text rebuilds them; the products change far more often.
    QStringList chips;
    for (const data::Category &category : categories)
        chips.append(category.id + u'\n' + category.name + u'\n' + category.icon.value_or(QString()));
    if (!m_chipGroup->buttons().isEmpty() && chips == m_chipKeys)
        return;
    m_chipKeys = chips;
    // At once: the chips change with the categories, never while one of them is clicked.
    qDeleteAll(m_chipGroup->buttons());
    // Removes the remaining layout items, the trailing stretch among them, before the chips are
    // added again.
    while (QLayoutItem *item = m_chips->takeAt(0))
        delete item;
    const auto add = [this](const QString &text, const QString &value) {
        QPushButton *chip = categoryChip(text, value);
        chip->setProperty("category", value);
        chip->setChecked(value == m_category);
        m_chipGroup->addButton(chip);
        m_chips->addWidget(chip);
    };
    add(l10n::AppLocalizations::of().cashierAllCategories(), allCategories.toString());
    for (const data::Category &category : categories) {
        const QString icon = category.icon.value_or(QString()).trimmed();
        // A category named "Fruits" with an icon gets the icon, a space, then "Fruits"; without an
        // icon, just "Fruits".
        add(icon.isEmpty() ? category.name : icon + u' ' + category.name, category.id);
    }
    m_chips->addStretch(1);
}

void CatalogPane::selectCategory(const QString &category)
{
    m_category = category;
    refresh();
}

void CatalogPane::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Text of spaces only counts as no search, matching the trimming in visibleRows().
    const bool searching = !m_query.trimmed().isEmpty();
    // The selection is kept while searching, and shown again after.
    m_chipsRow->setVisible(!searching);
    QList<qsizetype> rows = m_catalog ? m_catalog->visibleRows(m_query, m_category) : QList<qsizetype>();
    QWidget *page = m_grid;
    // Order of precedence: failed, then loading, then the invitation (administrator, no query, no
    // products), then nothing found, else the grid.
    if (m_failed)
        page = m_error;
    else if (!m_catalog)
        page = m_loading;
    else if (m_administrator && !searching && m_catalog->size() == 0)
        page = m_invitation;
    else if (rows.isEmpty())
        page = m_none;
    m_none->titleLabel()->setText(searching ? texts.cashierNoProductFound() : texts.cashierNoProductInView());
    // While searching, the tile marked is the product Enter adds, until the arrows
    // choose another.
    const std::optional<qsizetype> entry = searching && m_catalog ? m_catalog->rowForEntry(m_query) : std::nullopt;
    // -1 when the entry is not among the shown rows, for instance a barcode match whose name and
    // attributes do not contain the code, or a row beyond the 60 shown.
    const int entryTile = entry ? int(rows.indexOf(*entry)) : -1;
    // The grid lets go of a catalogue it no longer shows.
    m_grid->setRows(m_catalog, std::move(rows));
    m_grid->setChosenTile(entryTile);
    // Every refresh forgets an arrow choice, so after new text Enter again adds the entry that
    // text points to.
    m_chosenByKey = false;
    m_body->setCurrentWidget(page);
}

} // namespace korvi::cashier
