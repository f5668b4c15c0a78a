#pragma once

#include "core/document/block.h"

namespace korvi::core::document {

// One child of a row: with flex 0 it takes its natural width; otherwise it shares
// what the others leave in proportion to its flex.
struct RowItem
{
    BlockPtr block;
    qreal flex = 0;
};

// Where the children of a row sit when they differ in height.
enum class RowAlign { Top, Center, Bottom };

// Blocks side by side, as tall as the tallest.
class RowBlock final : public Block
{
public:
    RowBlock(QList<RowItem> items, RowAlign align = RowAlign::Top);

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    // The width of each child when the row is `width` wide. Children of natural
    // width are narrowed in proportion when together they are wider than the row.
    QList<qreal> widths(qreal width) const;

private:
    QList<RowItem> m_items;
    RowAlign m_align;
};

} // namespace korvi::core::document
