#pragma once

#include "core/document/block.h"

#include <QColor>

namespace korvi::core::document {

// A solid horizontal bar across the whole width given.
class RuleBlock final : public Block
{
public:
    explicit RuleBlock(qreal thickness, QColor color = Qt::black);

    qreal naturalWidth() const override { return 0; }
    qreal height(qreal) const override { return m_thickness; }
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    qreal m_thickness;
    QColor m_color;
};

} // namespace korvi::core::document
