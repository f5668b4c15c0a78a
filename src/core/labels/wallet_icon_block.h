#pragma once

#include "core/document/block.h"

#include <QColor>

namespace korvi::core::labels {

// The wallet pictogram of the loyalty card, stroked as vectors in a 12 × 12 pt area:
// the wallet's body, the line of its flap and its clasp.
class WalletIconBlock final : public document::Block
{
public:
    WalletIconBlock(QColor color, qreal lineWidth);

    qreal naturalWidth() const override;
    qreal height(qreal) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QColor m_color;
    qreal m_lineWidth;
};

} // namespace korvi::core::labels
