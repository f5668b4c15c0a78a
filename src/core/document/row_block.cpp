/*
 * Lays out child blocks side by side. widths() settles each child's width; height() takes the
 * tallest child at those widths. paint() places the children left to right and shifts each shorter
 * child down by the row's alignment. Every call recomputes the widths, and nothing is cached.
 */
#include "core/document/row_block.h"

namespace korvi::core::document {

RowBlock::RowBlock(QList<RowItem> items, RowAlign align)
    : m_items(std::move(items))
    , m_align(align)
{
}

qreal RowBlock::naturalWidth() const
{
    qreal total = 0;
    for (const RowItem &item : m_items)
        total += item.block->naturalWidth();
    return total;
}

QList<qreal> RowBlock::widths(qreal width) const
{
    QList<qreal> result(m_items.size(), 0);
    qreal natural = 0;
    qreal flex = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).flex > 0) {
            flex += m_items.at(i).flex;
        } else {
            result[i] = m_items.at(i).block->naturalWidth();
            natural += result.at(i);
        }
    }
    // When the fixed children overflow, each one is scaled by width / natural. For example,
    // naturals of 60 and 40 in a 50-wide row become 30 and 20, which leaves 0 for flex children.
    // Flex entries are still 0 at this point, so the scaling does not touch them.
    if (natural > width && natural > 0) {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            result[i] *= qMax<qreal>(width, 0) / natural;
        natural = width;
    }
    // Flex children split whatever is left. When no child has flex, the loop below never divides,
    // so a flex total of 0 is never a divisor.
    const qreal rest = qMax<qreal>(width - natural, 0);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).flex > 0)
            result[i] = rest * m_items.at(i).flex / flex;
    }
    return result;
}

qreal RowBlock::height(qreal width) const
{
    const QList<qreal> w = widths(width);
    qreal tallest = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i)
        tallest = qMax(tallest, m_items.at(i).block->height(w.at(i)));
    return tallest;
}

void RowBlock::paint(QPainter &painter, const QRectF &rect) const
{
    const QList<qreal> w = widths(rect.width());
    // The row height comes from the same widths, so each alignment offset is measured against the
    // tallest child.
    const qreal rowHeight = height(rect.width());
    qreal x = rect.left();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const qreal h = m_items.at(i).block->height(w.at(i));
        qreal y = rect.top();
        if (m_align == RowAlign::Center)
            y += (rowHeight - h) / 2;
        else if (m_align == RowAlign::Bottom)
            y += rowHeight - h;
        m_items.at(i).block->paint(painter, QRectF(x, y, w.at(i), h));
        x += w.at(i);
    }
}

} // namespace korvi::core::document
