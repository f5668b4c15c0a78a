/*
 * Draws a full-width banner of fixed height. The constructor puts the optional child into a
 * margin-free vertical layout. Each paint fills a shape with square top corners and rounded bottom
 * corners with bannerGradient, then draws two faint circles clipped to that shape.
 */
#include "ui/app_banner.h"

#include "ui/app_gradients.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvi::ui {

AppBanner::AppBanner(int height, int circleTop, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_circleTop(circleTop)
    , m_child(child)
{
    // The height is fixed but the width follows the parent, so the bottom curves and the gradient
    // stretch with the window.
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (child)
        box->addWidget(child);
}

void AppBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // Square top corners, rounded bottom ones.
    QPainterPath shape;
    shape.moveTo(area.topLeft());
    shape.lineTo(area.topRight());
    shape.lineTo(area.right(), area.bottom() - bottomRadius);
    // The corner is the control point, so the curve runs from bottomRadius above the corner to
    // bottomRadius left of it: for a 400 × 186 area, from (400, 152) to (366, 186).
    shape.quadTo(area.bottomRight(), QPointF(area.right() - bottomRadius, area.bottom()));
    shape.lineTo(area.left() + bottomRadius, area.bottom());
    shape.quadTo(area.bottomLeft(), QPointF(area.left(), area.bottom() - bottomRadius));
    shape.closeSubpath();
    // The circles reach past the edges (x -60, y -70); the clip keeps them inside the rounded
    // shape.
    painter.setClipPath(shape);
    painter.fillPath(shape, bannerGradient(area));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 20));
    // 210 across and starting 150 left of the right edge, so 60 of it hangs past that edge and is
    // clipped.
    painter.drawEllipse(QRectF(area.right() - 150, -70, 210, 210));
    painter.drawEllipse(QRectF(-60, m_circleTop, 140, 140));
}

} // namespace korvi::ui
