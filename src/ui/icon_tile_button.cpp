/*
 * Paints a square tile with a rounded one-pixel border and a centred icon. The icon is drawn from
 * the SVG at every paint, at the widget's device pixel ratio, and is greyed while disabled.
 */
#include "ui/icon_tile_button.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"

#include <QPainter>

namespace korvi::ui {

IconTileButton::IconTileButton(const QByteArray &svg, int side, int iconSize, QWidget *parent)
    : QAbstractButton(parent)
    , m_svg(svg)
    , m_side(side)
    , m_iconSize(iconSize)
    , m_iconColor(colors::ink)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click does not give it the keyboard.
    setFocusPolicy(Qt::TabFocus);
}

void IconTileButton::setSvg(const QByteArray &svg)
{
    m_svg = svg;
    update();
}

void IconTileButton::setIconColor(const QColor &color)
{
    m_iconColor = color;
    update();
}

QSize IconTileButton::sizeHint() const
{
    return {m_side, m_side};
}

void IconTileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ground = isDown() ? colors::paleViolet : colors::white;
    painter.setPen(QPen(hasFocus() ? colors::brandViolet : colors::line, 1));
    painter.setBrush(ground);
    // The half-pixel inset keeps the one-pixel border on whole pixels and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QColor tint = isEnabled() ? m_iconColor : colors::faintGrey;
    const QPixmap icon = AppIcon::pixmap(m_svg, m_iconSize, tint, devicePixelRatioF());
    // For example, a side of 40 and an icon of 20 give an offset of 10; an odd difference rounds
    // down.
    const int offset = (m_side - m_iconSize) / 2;
    painter.drawPixmap(offset, offset, icon);
}

} // namespace korvi::ui
