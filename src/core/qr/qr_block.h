#pragma once

#include "core/document/block.h"
#include "core/qr/qr_matrix.h"

#include <QColor>

namespace korvi::core::qr {

// A QR symbol in a document: a square `side` points wide, centred across the width
// it is given, with no quiet zone and no text under it.
class QrBlock final : public document::Block
{
public:
    QrBlock(QrMatrix matrix, qreal side, QColor color);

    qreal naturalWidth() const override { return m_side; }
    qreal height(qreal) const override { return m_side; }
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QrMatrix m_matrix;
    qreal m_side;
    QColor m_color;
};

// The symbol of `text` at `level`; throws as QrMatrix::encode does.
document::BlockPtr qrCode(const QString &text, QrLevel level, qreal side, const QColor &color = Qt::black);

} // namespace korvi::core::qr
