/*
 * Wraps one child in a padded vertical layout and paints a rounded rectangle behind it. The
 * rectangle is filled with the card colour and outlined one pixel wide only when the border colour
 * is valid.
 */
#include "ui/app_card.h"

#include <QPainter>
#include <QVBoxLayout>

namespace korvi::ui {

AppCard::AppCard(QWidget *child, int padding, QColor color, int radius, QColor borderColor, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_radius(radius)
    , m_borderColor(borderColor)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    box->setSpacing(0);
    // This must come after the layout exists, since setChild adds to layout(); m_child starts
    // null, so this first call deletes nothing.
    setChild(child);
}

void AppCard::setChild(QWidget *child)
{
    // Passing the current child again returns here; otherwise it would be deleted and then added
    // back.
    if (child == m_child)
        return;
    delete m_child;
    m_child = child;
    if (child)
        layout()->addWidget(child);
}

void AppCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_color);
    QRectF box = rect();
    if (m_borderColor.isValid()) {
        painter.setPen(QPen(m_borderColor, 1));
        // Half a pixel in, so that the one-pixel border lands on whole pixels.
        box.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(box, m_radius, m_radius);
}

} // namespace korvi::ui
