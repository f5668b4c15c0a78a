/*
 * Paints a fixed-size round icon button: a translucent white disc that brightens while pressed,
 * with the icon rendered white and centred on it. An optional badge dot sits on the edge, and
 * setBadge() repaints so the dot follows the flag. Clicks go through a lambda that runs onTap only
 * when one was given.
 */
#include "ui/banner_circle_button.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"

#include <QPainter>

namespace korvi::ui {

BannerCircleButton::BannerCircleButton(const QByteArray &svg, int iconSize, bool badge,
                                       std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_svg(svg)
    , m_iconSize(iconSize)
    , m_badge(badge)
    , m_onTap(std::move(onTap))
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

void BannerCircleButton::setBadge(bool badge)
{
    m_badge = badge;
    update();
}

QSize BannerCircleButton::sizeHint() const
{
    return {side, side};
}

void BannerCircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, isDown() ? 80 : 46));
    painter.drawEllipse(QRectF(rect()));
    // For example, an icon of 20 on the 42 side gives an offset of 11 on each axis.
    const int offset = (side - m_iconSize) / 2;
    painter.drawPixmap(offset, offset, AppIcon::pixmap(m_svg, m_iconSize, Qt::white, devicePixelRatioF()));
    if (m_badge) {
        // 9 × 9 dot, its 2-pixel ring drawn around it, centred on the disc's edge at 45°.
        const QPointF centre(side / 2.0 + side / 2.0 * 0.7071, side / 2.0 - side / 2.0 * 0.7071);
        painter.setBrush(colors::badgeYellow);
        painter.setPen(QPen(colors::badgeRing, 2));
        painter.drawEllipse(centre, 5.5, 5.5);
    }
}

} // namespace korvi::ui
