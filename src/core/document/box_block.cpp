/*
 * A framed block: insets() adds the border width to the padding, the size methods add those insets
 * around the child, and paint draws the frame, then the child inside them.
 */
#include "core/document/box_block.h"

#include <QPainter>

namespace korvi::core::document {

BoxBlock::BoxBlock(BlockPtr child, BoxStyle style)
    : m_child(std::move(child))
    , m_style(std::move(style))
{
}

QMarginsF BoxBlock::insets() const
{
    // The border is drawn inside the box, so the content keeps clear of it.
    const qreal border = m_style.border.style() == Qt::NoPen ? 0 : m_style.border.widthF();
    return m_style.padding + QMarginsF(border, border, border, border);
}

qreal BoxBlock::naturalWidth() const
{
    const QMarginsF in = insets();
    return m_child->naturalWidth() + in.left() + in.right();
}

qreal BoxBlock::height(qreal width) const
{
    const QMarginsF in = insets();
    // Clamped at 0, so a width of 10 with 8-point insets on each side lays the child out 0 wide,
    // not -6.
    return m_child->height(qMax<qreal>(width - in.left() - in.right(), 0)) + in.top() + in.bottom();
}

void BoxBlock::paint(QPainter &painter, const QRectF &rect) const
{
    const QRectF box(rect.topLeft(), QSizeF(rect.width(), height(rect.width())));
    const qreal border = m_style.border.style() == Qt::NoPen ? 0 : m_style.border.widthF();
    // A pen strokes centred on its path, so the frame moves in by half the border width to keep
    // the whole stroke inside the box.
    const QRectF frame = box.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_style.border);
    painter.setBrush(m_style.background);
    if (m_style.cornerRadius > 0)
        painter.drawRoundedRect(frame, m_style.cornerRadius, m_style.cornerRadius);
    else
        painter.drawRect(frame);
    painter.restore();
    m_child->paint(painter, box.marginsRemoved(insets()));
}

} // namespace korvi::core::document
