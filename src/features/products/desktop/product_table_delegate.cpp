/*
 * Paints every cell of the product table by hand from the model's roles, without calling the base
 * painter. The background follows the model's own selected flag first, then hover. The status
 * column is drawn as a centred pill. The name column gets a thumbnail taken from a photo cache
 * owned by the delegate. Every other column is drawn as elided text, with the colour and alignment
 * the model supplies.
 */
#include "features/products/desktop/product_table_delegate.h"

#include "core/stock/stock_status.h"
#include "data/photo/photo_paths.h"
#include "features/products/desktop/product_table_model.h"
#include "features/products/desktop/product_table_rows.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/product_thumb.h"

#include <QPainter>
#include <QPainterPath>

namespace korvi::products {

namespace {

constexpr int kCellPadding = 8;

} // namespace

// The cache turns each photo reference into a path through PhotoPaths, and a reference that does
// not resolve becomes an empty string.
ProductTableDelegate::ProductTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_photos(QSize(thumbSide, thumbSide),
               [](const QString &reference) { return data::PhotoPaths::resolve(reference).value_or(QString()); })
{
}

void ProductTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor ground = ui::colors::white;
    // The tint comes from the model's SelectedRole rather than the view's selection, and it wins
    // over hover.
    if (index.data(ProductTableModel::SelectedRole).toBool())
        ground = ui::colors::lightViolet;
    else if (option.state.testFlag(QStyle::State_MouseOver))
        ground = ui::colors::tableHover;
    painter->fillRect(cell, ground);
    // A one-pixel rule along the bottom row of the cell separates the rows.
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), ui::colors::line);

    const auto column = ProductTableColumn(index.column());
    const QRect inner = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    if (column == ProductTableColumn::status) {
        const StockBadge pill =
            ProductTableModel::statusPill(core::StockStatus(index.data(ProductTableModel::StatusRole).toInt()));
        const QFont font = ui::appFont(700, 11);
        // The pill is the text width plus 18. For example, text 40 wide gives a 58-wide, 22-high
        // box with radius 11, so both ends are fully round. The half pixel aligns the edges for
        // antialiasing.
        const qreal width = QFontMetricsF(font).horizontalAdvance(pill.text) + 18;
        const QRectF box(cell.center().x() - width / 2 + 0.5, cell.center().y() - 11 + 0.5, width, 22);
        QPainterPath shape;
        shape.addRoundedRect(box, 11, 11);
        painter->fillPath(shape, pill.background);
        painter->setFont(font);
        painter->setPen(pill.foreground);
        painter->drawText(box, Qt::AlignCenter, pill.text);
        // The painter must be restored before this early return, just as at the end.
        painter->restore();
        return;
    }

    QRect textBox = inner;
    QFont font = ui::appFont(500, 13);
    if (column == ProductTableColumn::name) {
        // With the cell starting at x 0, the 28-pixel thumbnail spans 8 to 36 and the text starts
        // at 46.
        const QRectF thumb(inner.left(), cell.center().y() - thumbSide / 2.0 + 0.5, thumbSide, thumbSide);
        const QString photo = index.data(ProductTableModel::PhotoPathRole).toString();
        // An empty path skips the cache and passes a null image, so only the emoji tile is drawn.
        ui::ProductThumb::paint(*painter, thumb, photo.isEmpty() ? QImage() : m_photos.photo(photo, option.widget),
                                index.data(ProductTableModel::EmojiRole).toString(), 8, ui::colors::paleViolet);
        textBox.setLeft(int(thumb.right()) + 10);
        font = ui::appFont(600, 13);
    } else if (column == ProductTableColumn::value || column == ProductTableColumn::sale) {
        font = ui::appFont(600, 13);
    }
    painter->setFont(font);
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    // Text that is too long is cut with an ellipsis to the width that remains after padding, and
    // after the thumbnail in the name column.
    const QString text = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       textBox.width());
    painter->drawText(textBox, index.data(Qt::TextAlignmentRole).toInt(), text);
    painter->restore();
}

} // namespace korvi::products
