/*
 * Wraps an encoded QR matrix as a document block of fixed square size and colour. Painting hands
 * the matrix, the colour and a square centred across the given width to paintQr.
 */
#include "core/qr/qr_block.h"

#include "core/qr/qr_painting.h"

namespace korvi::core::qr {

QrBlock::QrBlock(QrMatrix matrix, qreal side, QColor color)
    : m_matrix(std::move(matrix))
    , m_side(side)
    , m_color(std::move(color))
{
}

void QrBlock::paint(QPainter &painter, const QRectF &rect) const
{
    // A rect narrower than the side gives no negative offset: the square starts at the rect's left
    // edge and runs past its right edge instead of shrinking.
    const qreal left = rect.left() + qMax<qreal>(rect.width() - m_side, 0) / 2;
    paintQr(painter, m_matrix, QRectF(left, rect.top(), m_side, m_side), m_color);
}

document::BlockPtr qrCode(const QString &text, QrLevel level, qreal side, const QColor &color)
{
    return std::make_shared<QrBlock>(QrMatrix::encode(text, level), side, color);
}

} // namespace korvi::core::qr
