#pragma once

#include "core/document/block.h"

#include <QImage>

namespace korvi::core::invoice {

// A picture scaled to fit a box of a fixed size, whole and centred in it.
class LogoBlock final : public document::Block
{
public:
    LogoBlock(QImage image, QSizeF box);

    qreal naturalWidth() const override { return m_box.width(); }
    qreal height(qreal) const override { return m_box.height(); }
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QImage m_image;
    QSizeF m_box;
};

} // namespace korvi::core::invoice
