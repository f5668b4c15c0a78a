/*
 * Clamps a negative thickness to 0. paint() fills a bar of that thickness at the top of the given
 * rectangle, across its full width, and ignores the rectangle's height.
 */
#include "core/document/rule_block.h"

#include <QPainter>

namespace korvi::core::document {

RuleBlock::RuleBlock(qreal thickness, QColor color)
    : m_thickness(qMax<qreal>(thickness, 0))
    , m_color(color)
{
}

void RuleBlock::paint(QPainter &painter, const QRectF &rect) const
{
    painter.fillRect(QRectF(rect.topLeft(), QSizeF(rect.width(), m_thickness)), m_color);
}

} // namespace korvi::core::document
