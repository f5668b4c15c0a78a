/*
 * Shows a chosen subset of a shared CatalogIndex as a wrapping grid of same-size tiles painted by
 * ProductCard. setRows passes the index and the row positions to the inner Model, which resets in
 * one step and answers the card's roles from the catalogue on demand. Before that, the grid drops
 * the card's photo cache if the index object changed. fitTiles recomputes the cell on construction
 * and on every resize and gives it to both the card and the view. Hover events drive a single-shot
 * timer that shows the tooltip of the tile under the cursor, and the keyboard-chosen tile is kept
 * in the model as a row number.
 */
#include "features/cashier/till/product_grid.h"

#include "core/stock/stock_status.h"
#include "data/local/tables/product_quantity.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/till/product_card.h"
#include "l10n/app_localizations.h"
#include "ui/slim_scroll_bar.h"

#include <QAbstractListModel>
#include <QHoverEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

// The tiles shown: rows of the catalogue index, read through the card's roles.
class ProductGrid::Model : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::shared_ptr<const CatalogIndex> catalog, QList<qsizetype> rows)
    {
        beginResetModel();
        // Emoji are cached by position in the index, so they only stay valid for the same index
        // object; new rows from the same pointer keep them.
        if (catalog != m_catalog)
            m_emoji.clear();
        m_catalog = std::move(catalog);
        m_rows = std::move(rows);
        // A reset always drops the keyboard choice, since the row it named may now hold another
        // product or be gone.
        m_chosen = -1;
        endResetModel();
    }
    int chosen() const { return m_chosen; }
    void setChosen(int tile)
    {
        const int before = m_chosen;
        m_chosen = tile;
        // Repaints the old and the new tile, skipping -1: moving from tile 3 to 5 emits
        // dataChanged for 3 then 5, and clearing from 3 emits it once for 3.
        for (const int changed : {before, tile}) {
            if (changed >= 0)
                emit dataChanged(index(changed), index(changed), {ProductCard::ChosenRole});
        }
    }
    bool sameCatalog(const std::shared_ptr<const CatalogIndex> &catalog) const { return catalog == m_catalog; }
    // No bounds check: tile must be below rowCount, which also implies a catalogue is set.
    const data::Product &productAt(int tile) const { return m_catalog->at(m_rows[tile]); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Empty until a catalogue is set, so data and productAt are never reached through a null
        // index.
        return parent.isValid() || !m_catalog ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // An index past the current rows yields no data rather than reading outside m_rows.
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const qsizetype row = m_rows[index.row()];
        const data::Product &product = m_catalog->at(row);
        switch (role) {
        case Qt::DisplayRole:
            return m_catalog->displayNameAt(row);
        case Qt::ToolTipRole:
            return l10n::AppLocalizations::of().cashierAddTooltip();
        case ProductCard::PriceRole:
            return product.salePrice;
        case ProductCard::StockMilliRole:
            return stockMilliOf(product);
        case ProductCard::LowStockRole: {
            // Low means either of the two statuses, as computed from the product's quantity.
            const core::StockStatus status = data::ProductQuantity(product).stockStatus();
            return status == core::StockStatus::rupture || status == core::StockStatus::faible;
        }
        case ProductCard::PhotoPathRole:
            return product.photoPath.value_or(QString());
        case ProductCard::EmojiRole:
            return emojiOf(row);
        case ProductCard::KeyRole:
            return QString(u"product-card-"_s + product.id);
        case ProductCard::ProductIdRole:
            return product.id;
        case ProductCard::ChosenRole:
            return index.row() == m_chosen;
        default:
            return {};
        }
    }

private:
    // Guessed from the name once per product and index: tiles are painted often.
    QString emojiOf(qsizetype row) const
    {
        // The cache is mutable so that data, which is const, can fill it on a row's first paint.
        auto found = m_emoji.constFind(row);
        if (found == m_emoji.cend()) {
            const data::Product &product = m_catalog->at(row);
            found = m_emoji.insert(row, m_catalog->fallbackEmoji(product.name, product.categoryId));
        }
        return *found;
    }

    std::shared_ptr<const CatalogIndex> m_catalog;
    QList<qsizetype> m_rows;
    mutable QHash<qsizetype, QString> m_emoji;
    int m_chosen = -1;
};

ProductGrid::ProductGrid(QWidget *parent)
    : QListView(parent)
    , m_model(new Model(this))
    , m_card(new ProductCard(this))
    , m_tooltip(new QTimer(this))
{
    setObjectName(u"product-grid"_s);
    // Rows that wrap rather than icon mode: with tiles of one size the list lays out
    // thousands of them in batches, without placing each one by itself.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    // Batched layout places 400 items per pass, so a large result list is laid out in steps rather
    // than in one long pass.
    setBatchSize(400);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid never takes focus; the chosen tile is moved only through setChosenTile.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The hover attribute makes the viewport receive the HoverEnter, HoverMove and HoverLeave
    // events handled in viewportEvent.
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(u"QListView { background: transparent; outline: none; }"_s);
    ui::useSlimScrollBar(this);
    setModel(m_model);
    setItemDelegate(m_card);
    // Listeners get the product itself, looked up through the row, not the model index.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit productClicked(m_model->productAt(index.row()));
    });
    // "Ajouter" after half a second over a tile, sooner than the style's own delay.
    m_tooltip->setSingleShot(true);
    m_tooltip->setInterval(500);
    // Checked again at timeout: the cursor may have left the viewport, and the persistent
    // m_hovered turns invalid if a reset removed its row while the timer ran.
    connect(m_tooltip, &QTimer::timeout, this, [this] {
        if (m_hovered.isValid() && viewport()->underMouse())
            QToolTip::showText(QCursor::pos(), m_hovered.data(Qt::ToolTipRole).toString(), viewport(),
                               visualRect(m_hovered));
    });
    // Sizes the cells before any resize event arrives.
    fitTiles();
}

ProductGrid::~ProductGrid() = default;

bool ProductGrid::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Swallows the view's own tooltip request so that only the timer shows one.
        return true; // shown by the timer
    case QEvent::HoverMove:
    case QEvent::HoverEnter: {
        const QModelIndex under = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        // Restarts only when the tile under the cursor changes, so moving within one tile keeps
        // the countdown already running.
        if (under != m_hovered) {
            m_hovered = under;
            QToolTip::hideText();
            if (under.isValid())
                m_tooltip->start();
            else
                m_tooltip->stop();
        }
        break;
    }
    case QEvent::HoverLeave:
        m_hovered = QModelIndex();
        m_tooltip->stop();
        break;
    default:
        break;
    }
    // Every event still goes to the base view, which handles hover painting and the rest.
    return QListView::viewportEvent(event);
}

void ProductGrid::setRows(std::shared_ptr<const CatalogIndex> catalog, QList<qsizetype> rows)
{
    // Photos are forgotten only when the index object changes; a new search over the same index
    // keeps them.
    if (!m_model->sameCatalog(catalog))
        m_card->forgetPhotos();
    m_model->setRows(std::move(catalog), std::move(rows));
}

void ProductGrid::setChosenTile(int tile)
{
    // Out-of-range values become -1; for example tile 10 with 8 tiles shown clears the choice.
    const int chosen = tile >= 0 && tile < m_model->rowCount() ? tile : -1;
    // Nothing is repainted or scrolled when the choice is unchanged.
    if (chosen == m_model->chosen())
        return;
    m_model->setChosen(chosen);
    if (chosen >= 0)
        scrollTo(m_model->index(chosen));
}

int ProductGrid::chosenTile() const
{
    return m_model->chosen();
}

int ProductGrid::tileCount() const
{
    return m_model->rowCount();
}

const data::Product &ProductGrid::productAt(int tile) const
{
    return m_model->productAt(tile);
}

QModelIndex ProductGrid::cardIndex(const QString &productId) const
{
    const QString key = u"product-card-"_s + productId;
    // Linear scan comparing each tile's key role, so the cost grows with the number of tiles
    // shown.
    for (int tile = 0; tile < m_model->rowCount(); ++tile) {
        const QModelIndex index = m_model->index(tile);
        if (index.data(ProductCard::KeyRole).toString() == key)
            return index;
    }
    return {};
}

int ProductGrid::tileWidth() const
{
    // Each cell holds one full gap split around the tile, so the tile is the cell less 12.
    return gridSize().width() - ProductCard::gap;
}

void ProductGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    fitTiles();
}

void ProductGrid::fitTiles()
{
    // As many columns as tiles of at most the largest width need; each cell holds a
    // tile and half a gap on every side.
    // The list lays out within the width less room for a scroll bar that may appear,
    // and wraps a row that would end on its last pixel: the tiles take the same room.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // Worked case: a 1000-pixel viewport with a 10-pixel scroll bar leaves 989; the cell of 232
    // fits ceil(989/232) = 5 columns; each cell is 989/5 = 197 wide, so tiles are 185, never above
    // 220.
    const int available = qMax(1, viewport()->width() - scrollBar - 1);
    const int cell = ProductCard::maxWidth + ProductCard::gap;
    const int columns = qMax(1, (available + cell - 1) / cell);
    const QSize size(available / columns, ProductCard::height + ProductCard::gap);
    // Set only on change, so resizes that keep the same cell do not relayout every tile.
    if (gridSize() != size) {
        m_card->setCellSize(size);
        setGridSize(size);
    }
}

} // namespace korvi::cashier
