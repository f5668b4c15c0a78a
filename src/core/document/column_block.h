#pragma once

#include "core/document/block.h"

namespace korvi::core::document {

// Blocks stacked from top to bottom, each across the column's whole width.
class ColumnBlock final : public Block
{
public:
    explicit ColumnBlock(QList<BlockPtr> children);

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QList<BlockPtr> m_children;
};

} // namespace korvi::core::document
