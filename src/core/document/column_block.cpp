/*
 * Stacks children: the natural width is the widest child's, the height sums the children at the
 * given width, and paint lays them out in list order.
 */
#include "core/document/column_block.h"

namespace korvi::core::document {

ColumnBlock::ColumnBlock(QList<BlockPtr> children)
    : m_children(std::move(children))
{
}

qreal ColumnBlock::naturalWidth() const
{
    qreal widest = 0;
    for (const BlockPtr &child : m_children)
        widest = qMax(widest, child->naturalWidth());
    return widest;
}

qreal ColumnBlock::height(qreal width) const
{
    qreal total = 0;
    for (const BlockPtr &child : m_children)
        total += child->height(width);
    return total;
}

void ColumnBlock::paint(QPainter &painter, const QRectF &rect) const
{
    qreal y = rect.top();
    for (const BlockPtr &child : m_children) {
        // Measured with the same width height() uses, so the painted children add up to the
        // measured total.
        const qreal h = child->height(rect.width());
        child->paint(painter, QRectF(rect.left(), y, rect.width(), h));
        y += h;
    }
}

} // namespace korvi::core::document
