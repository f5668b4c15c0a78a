/*
 * Shows the product cards in a list view. Its model holds ProductCardItem values, and its delegate
 * paints each card straight from them instead of building widgets. setItems resets the model with
 * a whole new list, then fixes the view's height to the total height of the cards, so the view
 * never scrolls and the page around it does. The delegate reads the model's items by row, so it
 * must be paired with the same model, as the constructor sets up. Clicks reach cardClicked only
 * while the list is tappable.
 */
#include "features/products/catalogue/product_card_list.h"

#include "core/format/ariary.h"
#include "data/photo/photo_paths.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/product_photo_cache.h"
#include "ui/product_thumb.h"

#include <QAbstractListModel>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace korvi::products {

using namespace Qt::StringLiterals;

namespace {

// The corner radius of the card outline.
constexpr int kCardRadius = 16;
// Inner spacing between the card edge and the thumbnail on the left and the badge on the right.
constexpr int kCardPadding = 14;
// Corner radius passed to ProductThumb for the thumbnail.
constexpr int kThumbRadius = 12;

} // namespace

class ProductCardList::Model : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // A full reset instead of row inserts: each call swaps the entire list, so views reread every
    // row.
    void setItems(QList<ProductCardItem> items)
    {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    const QList<ProductCardItem> &items() const { return m_items; }

    // A flat list: a valid parent has no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows past the end give an empty QVariant.
        if (!index.isValid() || index.row() >= m_items.size())
            return {};
        const ProductCardItem &item = m_items[index.row()];
        if (role == Qt::DisplayRole)
            return item.name;
        if (role == ProductIdRole)
            return item.productId;
        return {};
    }

private:
    QList<ProductCardItem> m_items;
};

class ProductCardList::Delegate : public QStyledItemDelegate
{
public:
    // The photo cache decodes at thumbnail size and turns a stored reference into a file path,
    // with an empty path when it cannot be resolved. The chevron pixmap is made once here, not on
    // each paint.
    Delegate(const Model *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_photos(QSize(thumbSide, thumbSide),
                   [](const QString &reference) { return data::PhotoPaths::resolve(reference).value_or(QString()); })
        , m_chevron(ui::AppIcon::pixmap(QByteArray(ui::icons::chevronRight), 16, ui::colors::faintGrey, 2))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Every row is a card plus the gap below it, which keeps rows uniform, as
        // setUniformItemSizes expects.
        return {option.rect.width(), cardHeight + gap};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Reads the item by row from the model directly instead of through data(), so every
        // painted field comes from the same item.
        const ProductCardItem &item = m_model->items()[index.row()];
        // The half-pixel offset puts the 1 px border on pixel centres, and the height stops at the
        // card, leaving the gap under it unpainted.
        const QRectF card(option.rect.x() + 0.5, option.rect.y() + 0.5, option.rect.width() - 1, cardHeight - 1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(card, kCardRadius, kCardRadius);
        painter->fillPath(shape, ui::colors::white);
        painter->setPen(QPen(ui::colors::line, 1));
        painter->drawPath(shape);

        // The thumbnail is centred vertically: (80 - 50) / 2 = 15 px below the card's top.
        const QRectF thumb(card.x() + kCardPadding, card.y() + (cardHeight - thumbSide) / 2.0, thumbSide, thumbSide);
        const QString photo = item.photoPath.value_or(QString());
        // Without a photo path the cache is not asked and a null image is passed.
        ui::ProductThumb::paint(*painter, thumb, photo.isEmpty() ? QImage() : m_photos.photo(photo, option.widget),
                                item.thumbEmoji.value_or(QString()), kThumbRadius, ui::colors::paleViolet);

        // The badge and chevron on the right, then the texts in what is left.
        const StockBadge badge = stockBadgeFor(item.status, item.stockMilli, item.unit);
        const QFont badgeFont = ui::appFont(700, 11);
        // Text width plus 18 gives 9 px on each side; a radius of 11 on a 22 px box rounds the
        // ends fully.
        const qreal badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge.text) + 18;
        const qreal right = card.right() - kCardPadding;
        const QRectF badgeBox(right - badgeWidth, card.y() + 16, badgeWidth, 22);
        QPainterPath pill;
        pill.addRoundedRect(badgeBox, 11, 11);
        painter->fillPath(pill, badge.background);
        painter->setFont(badgeFont);
        painter->setPen(badge.foreground);
        painter->drawText(badgeBox, Qt::AlignCenter, badge.text);
        // The chevron sits 8 px under the badge, right-aligned with it (16 px wide).
        painter->drawPixmap(QPointF(right - 16, badgeBox.bottom() + 8), m_chevron);

        const qreal textLeft = thumb.right() + 12;
        // The text column stops 10 px before the badge; qMax keeps its width from going negative
        // on very narrow cards.
        const qreal textWidth = qMax(0.0, badgeBox.left() - 10 - textLeft);
        qreal y = card.y() + 12;
        const QFont nameFont = ui::appFont(600, 14.5);
        const QFontMetricsF nameMetrics(nameFont);
        painter->setFont(nameFont);
        painter->setPen(ui::colors::ink);
        painter->drawText(QRectF(textLeft, y, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(item.name, Qt::ElideRight, textWidth));
        // The next line starts right under the name, whatever its length.
        y += nameMetrics.height();

        const CardDetailLine detail = cardDetailLine(item);
        if (!detail.isEmpty()) {
            const QFont detailFont = ui::appFont(500, 11.5);
            QFont codeFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            codeFont.setPixelSize(11);
            const qreal height = QFontMetricsF(detailFont).height();
            qreal x = textLeft;
            const qreal end = textLeft + textWidth;
            painter->setPen(ui::colors::mutedGrey);
            // Draws the pieces left to right, each elided to the width still free. Once x reaches
            // the end, the pieces that follow are skipped.
            const auto run = [&](const QString &text, const QFont &font) {
                if (text.isEmpty() || x >= end)
                    return;
                const QFontMetricsF metrics(font);
                const QString shown = metrics.elidedText(text, Qt::ElideRight, end - x);
                painter->setFont(font);
                painter->drawText(QRectF(x, y, end - x, height), Qt::AlignLeft | Qt::AlignVCenter, shown);
                x += metrics.horizontalAdvance(shown);
            };
            run(detail.category, detailFont);
            run(detail.separator, detailFont);
            // The barcode uses the system fixed-width font at 11 px so its digits line up.
            run(detail.barcode, codeFont);
            // y moves down only when a detail line was drawn, so the price moves up when there is
            // none.
            y += height;
        }

        const QFont priceFont = ui::appFont(700, 14);
        const QFontMetricsF priceMetrics(priceFont);
        painter->setFont(priceFont);
        painter->setPen(ui::colors::ink);
        // The price goes 1 px below the last text line.
        painter->drawText(QRectF(textLeft, y + 1, textWidth, priceMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          core::Ariary::format(item.price));
        // Restores the state saved above, so no font, pen or hint leaks into the next row.
        painter->restore();
    }

private:
    const Model *m_model;
    ui::ProductPhotoCache m_photos;
    QPixmap m_chevron;
};

ProductCardList::ProductCardList(QWidget *parent)
    : QListView(parent)
    , m_model(new Model(this))
{
    setObjectName(u"product-cards"_s);
    setModel(m_model);
    setItemDelegate(new Delegate(m_model, this));
    // One size for all rows, which keeps layout cheap with thousands of cards.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars stay off because fitHeight makes the view as tall as its content.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(u"QListView { background: transparent; }"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row given is a position in the current items, not a product id.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (m_tappable && index.isValid())
            emit cardClicked(index.row());
    });
}

ProductCardList::~ProductCardList() = default;

void ProductCardList::setItems(QList<ProductCardItem> items)
{
    m_model->setItems(std::move(items));
    // The height is set again after each new list, since it depends on the card count.
    fitHeight();
}

void ProductCardList::setTappable(bool tappable)
{
    m_tappable = tappable;
    // The cursor shows whether cards react to clicks.
    viewport()->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

int ProductCardList::cardCount() const
{
    return m_model->rowCount();
}

// row must lie in [0, cardCount()).
const ProductCardItem &ProductCardList::itemAt(int row) const
{
    return m_model->items()[row];
}

QRect ProductCardList::cardRect(int row) const
{
    // visualRect includes the gap below the card; cutting it to cardHeight gives just the painted
    // card.
    const QRect cell = visualRect(m_model->index(row, 0));
    return {cell.topLeft(), QSize(cell.width(), cardHeight)};
}

void ProductCardList::fitHeight()
{
    const int count = cardCount();
    // Example: 3 cards give 3 × (80 + 11) - 11 = 262, with no gap after the last card; no cards
    // give 0.
    setFixedHeight(count == 0 ? 0 : count * (cardHeight + gap) - gap);
    updateGeometry();
}

QSize ProductCardList::sizeHint() const
{
    // The width is nominal because the size policy expands horizontally; the height is the fixed
    // height that fitHeight sets.
    return {200, height()};
}

QSize ProductCardList::minimumSizeHint() const
{
    return {0, height()};
}

} // namespace korvi::products
