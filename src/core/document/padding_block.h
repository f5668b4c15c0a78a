#pragma once

#include "core/document/block.h"

#include <QMarginsF>

namespace korvi::core::document {

// A block with empty room around it.
class PaddingBlock final : public Block
{
public:
    PaddingBlock(BlockPtr child, QMarginsF margins);

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    BlockPtr m_child;
    QMarginsF m_margins;
};

} // namespace korvi::core::document
