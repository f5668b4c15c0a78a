#pragma once

#include "core/document/block.h"

#include <QBrush>
#include <QMarginsF>
#include <QPen>

namespace korvi::core::document {

// The frame of a box. A gradient brush in object coordinates (QGradient::ObjectMode)
// spans the box whatever its size.
struct BoxStyle
{
    QPen border = QPen(Qt::NoPen);
    QBrush background = QBrush(Qt::NoBrush);
    qreal cornerRadius = 0;
    // Room between the border and the content.
    QMarginsF padding;
};

// A block inside a frame: an optional border, background and rounded corners.
class BoxBlock final : public Block
{
public:
    BoxBlock(BlockPtr child, BoxStyle style);

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QMarginsF insets() const;

    BlockPtr m_child;
    BoxStyle m_style;
};

} // namespace korvi::core::document
