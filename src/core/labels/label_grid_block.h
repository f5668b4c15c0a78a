#pragma once

#include "core/document/block.h"

namespace korvi::core::labels {

// `count` copies of one label of a fixed width, laid out left to right and in rows
// from the top left, `gap` points apart both ways. The label is measured once: every
// copy is the same.
class LabelGridBlock final : public document::Block
{
public:
    LabelGridBlock(document::BlockPtr label, int count, int perRow, qreal labelWidth, qreal gap);

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    // How many labels `size` long go into `room` with `gap` between two of them, across
    // a page or down it; at least one.
    static int fitCount(qreal room, qreal size, qreal gap);

private:
    int rowCount() const;

    document::BlockPtr m_label;
    int m_count;
    int m_perRow;
    qreal m_labelWidth;
    qreal m_gap;
};

} // namespace korvi::core::labels
