/*
 * Draws an initials avatar as a button, with the initials stored as the button text. paintEvent()
 * lays a white disc over a translucent full-size circle, and the ringWidth() of the circle left
 * uncovered shows as the ring. Without onTap the avatar takes no focus and shows no pointing
 * cursor.
 */
#include "ui/banner_avatar.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"

#include <QPainter>

namespace korvi::ui {

BannerAvatar::BannerAvatar(const QString &initials, int size, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_size(size)
    , m_onTap(std::move(onTap))
{
    setText(initials);
    setFixedSize(size, size);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        // Connected only when onTap is set, so the lambda needs no empty check.
        connect(this, &QAbstractButton::clicked, this, [this] { m_onTap(); });
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
}

QSize BannerAvatar::sizeHint() const
{
    return {m_size, m_size};
}

void BannerAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QRectF(rect()));
    const qreal ring = ringWidth();
    painter.setBrush(colors::white);
    painter.drawEllipse(QRectF(rect()).adjusted(ring, ring, -ring, -ring));
    painter.setPen(colors::brandViolet);
    painter.setFont(appFont(700, initialsSize()));
    // The initials are centred in the whole rect, which is also the centre of the inner disc.
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace korvi::ui
