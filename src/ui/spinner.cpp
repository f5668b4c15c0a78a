/*
 * While shown, a looping animation turns an angle from 0 to 360 once a second; each step stores it
 * and repaints, and the paint draws a faint ring under a 100-degree arc that starts at that angle.
 */
#include "ui/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

namespace korvi::ui {

Spinner::Spinner(int size, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(color)
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        update();
    });
}

QSize Spinner::sizeHint() const
{
    return {m_size, m_size};
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke scales with the size but stays at least 2: the default 44 gives 4, and the box is
    // inset by half of it so the pen stays inside the widget.
    const qreal stroke = qMax(2.0, m_size / 11.0);
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QColor track = m_color;
    track.setAlpha(40);
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(box);
    QPen arc(m_color, stroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Angles in sixteenths of a degree, clockwise from the top.
    painter.drawArc(box, int((90 - m_angle) * 16), -100 * 16);
}

void Spinner::showEvent(QShowEvent *)
{
    m_turn->start();
}

void Spinner::hideEvent(QHideEvent *)
{
    m_turn->stop();
}

} // namespace korvi::ui
