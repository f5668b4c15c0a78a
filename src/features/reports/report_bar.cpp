/*
 * Paints a rounded pale track and, on top of it, a rounded fill from the left whose width follows
 * the clamped fraction; each setter stores its value and asks for a repaint.
 */
#include "features/reports/report_bar.h"

#include <QPainter>
#include <algorithm>

namespace korvi::reports {

ReportBar::ReportBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReportBar::setFraction(double fraction)
{
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    update();
}

void ReportBar::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ReportBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const qreal radius = track.height() / 2;
    painter.setBrush(ui::colors::paleViolet);
    painter.drawRoundedRect(track, radius, radius);
    // Zero leaves only the track; any positive fraction draws a fill.
    if (m_fraction <= 0)
        return;
    QRectF fill = track;
    // The fill is never narrower than the bar's height, so a tiny fraction still shows as a round
    // dot; e.g. 0.01 on a 300-wide bar gives 6, not 3.
    fill.setWidth(std::max(track.height(), track.width() * m_fraction));
    painter.setBrush(m_color);
    painter.drawRoundedRect(fill, radius, radius);
}

} // namespace korvi::reports
