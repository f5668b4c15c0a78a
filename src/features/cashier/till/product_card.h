#pragma once

#include "ui/product_photo_cache.h"

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>

namespace korvi::cashier {

// The tile of one product in the till's grid, drawn by the grid rather than built as
// widgets so that thousands of products stay fast: the thumbnail (photo, else the
// fallback emoji) with the stock badge over it, the display name on at most two lines
// and the sale price. A hovered tile rises slightly and takes a violet border; the
// tile chosen from the keyboard takes a thicker one.
//
// It reads the product from the grid model's roles below.
class ProductCard : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Role {
        PriceRole = Qt::UserRole + 1, // qint64, the sale price
        StockMilliRole,               // qint64
        LowStockRole,                 // bool: the stock is at or under its threshold
        PhotoPathRole,                // QString, the stored photo reference
        EmojiRole,                    // QString, the picture without a photo
        KeyRole,                      // QString, "product-card-" and the product's id
        ProductIdRole,                // QString
        ChosenRole,                   // bool: the tile Enter in the search adds
    };

    // The gap between two tiles and the largest tile.
    static constexpr int gap = 12;
    static constexpr int maxWidth = 220;
    static constexpr int height = 176;

    explicit ProductCard(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The badge over the thumbnail: its text and colour for a stock.
    static QString badgeText(qint64 stockMilli, bool low);
    static QColor badgeColor(qint64 stockMilli, bool low);

    // The cell of one tile with its share of the gaps, as the grid lays them out.
    void setCellSize(const QSize &size) { m_cellSize = size; }

    // Photos already read, by reference; dropped when the products change.
    void forgetPhotos() { m_photos.clear(); }

private:
    QSize m_cellSize{maxWidth + gap, height + gap};
    // Read once and kept at tile size: a photo from a camera is far larger.
    ui::ProductPhotoCache m_photos;
};

} // namespace korvi::cashier
