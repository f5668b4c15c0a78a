/*
 * Lays out LabelGridBlock copies in a grid: the size comes from the copy count, the row length and
 * one measured label height, and painting places copy i by row and column. fitCount works out how
 * many labels fit across or down a page.
 */
#include "core/labels/label_grid_block.h"

#include <cmath>

namespace korvi::core::labels {

namespace {

// Rounding of page coordinates: a label that ends within this of the edge fits.
constexpr qreal kFitTolerance = 0.01;

} // namespace

// A negative count becomes 0 and perRow is at least 1, so rowCount never divides by zero.
LabelGridBlock::LabelGridBlock(document::BlockPtr label, int count, int perRow, qreal labelWidth, qreal gap)
    : m_label(std::move(label))
    , m_count(qMax(count, 0))
    , m_perRow(qMax(perRow, 1))
    , m_labelWidth(labelWidth)
    , m_gap(gap)
{
}

int LabelGridBlock::fitCount(qreal room, qreal size, qreal gap)
{
    // n labels take n·size + (n−1)·gap, so n ≤ (room + gap) / (size + gap). With room 474, size
    // 150 and gap 12 the quotient is exactly 3; the tolerance keeps a room rounded to 473.99 at 3
    // instead of 2. The result is never below 1, even when a single label is larger than the room.
    return qMax(1, int(std::floor((room + gap + kFitTolerance) / (size + gap))));
}

int LabelGridBlock::rowCount() const
{
    // Ceiling division: 7 labels at 3 per row take 3 rows.
    return (m_count + m_perRow - 1) / m_perRow;
}

qreal LabelGridBlock::naturalWidth() const
{
    // A grid shorter than one row is only as wide as its labels; an empty grid is 0 wide.
    const int columns = qMin(m_count, m_perRow);
    return columns > 0 ? columns * m_labelWidth + (columns - 1) * m_gap : 0;
}

qreal LabelGridBlock::height(qreal) const
{
    const int rows = rowCount();
    // The width passed in is ignored; the label is always measured at its own fixed width.
    return rows > 0 ? rows * m_label->height(m_labelWidth) + (rows - 1) * m_gap : 0;
}

void LabelGridBlock::paint(QPainter &painter, const QRectF &rect) const
{
    const qreal labelHeight = m_label->height(m_labelWidth);
    // Copy i goes to column i % perRow and row i / perRow: copy 4 at 3 per row sits in column 1 of
    // row 1.
    for (int i = 0; i < m_count; ++i) {
        const int column = i % m_perRow;
        const int row = i / m_perRow;
        const QPointF corner = rect.topLeft()
                               + QPointF(column * (m_labelWidth + m_gap), row * (labelHeight + m_gap));
        m_label->paint(painter, QRectF(corner, QSizeF(m_labelWidth, labelHeight)));
    }
}

} // namespace korvi::core::labels
