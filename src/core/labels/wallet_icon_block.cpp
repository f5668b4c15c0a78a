#include "core/labels/wallet_icon_block.h"

#include <QPainter>

namespace korvi::core::labels {

namespace {

constexpr qreal kSide = 12;

// A rectangle given from the area's bottom left corner, as the drawing was made,
// turned into the painter's coordinates (from the top left).
QRectF fromBottomLeft(const QRectF &area, qreal x, qreal y, qreal width, qreal height)
{
    return QRectF(area.left() + x, area.top() + kSide - y - height, width, height);
}

} // namespace

WalletIconBlock::WalletIconBlock(QColor color, qreal lineWidth)
    : m_color(std::move(color))
    , m_lineWidth(lineWidth)
{
}

qreal WalletIconBlock::naturalWidth() const
{
    return kSide;
}

qreal WalletIconBlock::height(qreal) const
{
    return kSide;
}

void WalletIconBlock::paint(QPainter &painter, const QRectF &rect) const
{
    const QRectF area(rect.topLeft(), QSizeF(kSide, kSide));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_lineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(fromBottomLeft(area, 1, 2, 10, 8), 1.5, 1.5);
    painter.drawLine(QPointF(area.left() + 1, area.top() + kSide - 8), QPointF(area.left() + 10.5, area.top() + kSide - 8));
    painter.drawRoundedRect(fromBottomLeft(area, 7.8, 4, 3.5, 2.5), 0.6, 0.6);
    painter.restore();
}

} // namespace korvi::core::labels
