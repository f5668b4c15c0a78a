/*
 * Draws a LogoBlock: its image is scaled to fit the fixed box and centred in it, inside the rect
 * it is given.
 */
#include "core/invoice/logo_block.h"

#include <QPainter>

namespace korvi::core::invoice {

LogoBlock::LogoBlock(QImage image, QSizeF box)
    : m_image(std::move(image))
    , m_box(box)
{
}

void LogoBlock::paint(QPainter &painter, const QRectF &rect) const
{
    // A null or zero-sized image draws nothing but still takes up its box.
    if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0)
        return;
    // Keeps the aspect ratio: a 200×100 image in the 54×54 box becomes 54×27, offset 13.5 pt down.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(m_box, Qt::KeepAspectRatio);
    const QPointF corner = rect.topLeft() + QPointF((m_box.width() - fitted.width()) / 2,
                                                    (m_box.height() - fitted.height()) / 2);
    // Saving and restoring keeps the smoothing hint from leaking into the rest of the page.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(corner, fitted), m_image);
    painter.restore();
}

} // namespace korvi::core::invoice
