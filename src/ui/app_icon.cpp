/*
 * Renders SVG text into a transparent square pixmap at the screen's device pixel ratio and can
 * recolour every covered pixel with one colour. The widget stores the SVG, size and colour and
 * rebuilds that pixmap on each paint, so setSvg and setColor only store their value and schedule a
 * repaint.
 */
#include "ui/app_icon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace korvi::ui {

AppIcon::AppIcon(const QByteArray &svg, int size, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_svg(svg)
    , m_size(size)
    , m_color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void AppIcon::setSvg(const QByteArray &svg)
{
    m_svg = svg;
    update();
}

void AppIcon::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QPixmap AppIcon::pixmap(const QByteArray &svg, int size, const QColor &color, qreal devicePixelRatio)
{
    // Size in device pixels: size 24 at ratio 1.5 gives 36. qMax keeps at least one pixel when the
    // size is 0.
    const int side = qMax(1, qRound(size * devicePixelRatio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined data; filling it with transparency lets the parent show
    // through, as WA_TranslucentBackground expects.
    image.fill(Qt::transparent);
    {
        // The braces end the painter before fromImage reads the image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(svg);
        if (renderer.isValid())
            renderer.render(&painter, QRectF(0, 0, side, side));
        if (color.isValid()) {
            // Keep the drawing's coverage, replace its colours.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), color);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // Marks the 36 device pixels as 24 logical pixels, so drawing at (0, 0) fills the 24 × 24
    // widget exactly.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QSize AppIcon::sizeHint() const
{
    return {m_size, m_size};
}

void AppIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pixmap is rendered again on every paint; nothing is cached.
    painter.drawPixmap(0, 0, pixmap(m_svg, m_size, m_color, devicePixelRatioF()));
}

} // namespace korvi::ui
