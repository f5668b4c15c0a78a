/*
 * Insets a child by fixed margins: the size methods add the margins to the child's own size, and
 * paint gives the child the inner rectangle.
 */
#include "core/document/padding_block.h"

namespace korvi::core::document {

PaddingBlock::PaddingBlock(BlockPtr child, QMarginsF margins)
    : m_child(std::move(child))
    , m_margins(margins)
{
}

qreal PaddingBlock::naturalWidth() const
{
    return m_child->naturalWidth() + m_margins.left() + m_margins.right();
}

qreal PaddingBlock::height(qreal width) const
{
    const qreal inner = qMax<qreal>(width - m_margins.left() - m_margins.right(), 0);
    return m_child->height(inner) + m_margins.top() + m_margins.bottom();
}

void PaddingBlock::paint(QPainter &painter, const QRectF &rect) const
{
    // Same clamp as height(), so the child paints at the width it was measured at; the rect's own
    // height is not used.
    const qreal inner = qMax<qreal>(rect.width() - m_margins.left() - m_margins.right(), 0);
    m_child->paint(painter, QRectF(rect.left() + m_margins.left(), rect.top() + m_margins.top(), inner,
                                   m_child->height(inner)));
}

} // namespace korvi::core::document
