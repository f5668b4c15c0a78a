#pragma once

#include "core/document/block.h"

#include <QSizeF>

namespace korvi::core::labels {

// A block of a canvas, in its box measured from the canvas's top left corner.
struct Placed
{
    QRectF box;
    document::BlockPtr block;
    // Drawn at its own height, centred in the box (a line of text); otherwise from the
    // box's top.
    bool centredVertically = false;
};

// Blocks drawn at fixed places over an area of a fixed size, in order, later ones
// over earlier ones; nothing is drawn outside the area.
class CanvasBlock final : public document::Block
{
public:
    CanvasBlock(QSizeF size, QList<Placed> children);

    qreal naturalWidth() const override { return m_size.width(); }
    qreal height(qreal) const override { return m_size.height(); }
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QSizeF m_size;
    QList<Placed> m_children;
};

} // namespace korvi::core::labels
