/*
 * Paints a CanvasBlock: each child is drawn in its box, moved to the canvas's corner, and clipped
 * to the canvas's fixed size.
 */
#include "core/labels/canvas_block.h"

#include <QPainter>

namespace korvi::core::labels {

CanvasBlock::CanvasBlock(QSizeF size, QList<Placed> children)
    : m_size(size)
    , m_children(std::move(children))
{
}

void CanvasBlock::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    // The clip is intersected with any clip already set, and it is restored after the children are
    // drawn.
    painter.setClipRect(QRectF(rect.topLeft(), m_size), Qt::IntersectClip);
    for (const Placed &child : m_children) {
        QRectF box = child.box.translated(rect.topLeft());
        if (child.centredVertically) {
            // The child is measured at its box width and centred: a 12 pt high line in a 20 pt box
            // starts 4 pt down.
            const qreal height = child.block->height(box.width());
            box = QRectF(box.left(), box.top() + (box.height() - height) / 2, box.width(), height);
        }
        child.block->paint(painter, box);
    }
    painter.restore();
}

} // namespace korvi::core::labels
