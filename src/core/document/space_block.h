#pragma once

#include "core/document/block.h"

namespace korvi::core::document {

// Empty room: a fixed height in a column, a fixed width (its natural width) in a row.
class SpaceBlock final : public Block
{
public:
    SpaceBlock(qreal width, qreal height);

    qreal naturalWidth() const override { return m_width; }
    qreal height(qreal) const override { return m_height; }
    void paint(QPainter &, const QRectF &) const override {}

private:
    qreal m_width;
    qreal m_height;
};

} // namespace korvi::core::document
