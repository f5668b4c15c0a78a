/*
 * A sidebar button that paints itself: a rounded ground, a tinted icon and a label. The ground
 * colour has three resting states: selected, hovered, or invisible. setSelected() and the enter
 * and leave events each set a flag, ask restingGround() for the colour and hand it to
 * moveGroundTo(). moveGroundTo() either sets it at once or runs the one QVariantAnimation, whose
 * values are written into m_ground and repainted. The label font shrinks in half-point steps to
 * fit the label area, and only then is the text elided.
 */
#include "features/shell/nav_tile.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"

#include <QPainter>
#include <QVariantAnimation>

namespace korvi::shell {

namespace {

constexpr int kHeight = 42;
constexpr int kRadius = 12;
constexpr int kIconSize = 20;
constexpr int kPadding = 12;
constexpr int kLabelGap = 10;   // between the icon and the label
constexpr int kLabelEnd = 6;    // after the label
constexpr qreal kLabelSize = 14;
constexpr qreal kSmallestLabelSize = 11.5;

// An invisible colour with real RGB channels, so a fade toward it changes only the alpha instead
// of passing through black as Qt::transparent (black at zero alpha) would.
const QColor kTransparent(0xF4, 0xF3, 0xF8, 0); // the hover ground, faded out

} // namespace

NavTile::NavTile(const QString &id, const QString &label, const char *icon, double selectedStroke, QWidget *parent)
    : QAbstractButton(parent)
    , m_id(id)
    , m_icon(icon)
    , m_selectedStroke(selectedStroke)
    , m_ground(kTransparent)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("nav-") + id);
    setText(label);
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Reached with Tab; a click leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step becomes the ground colour and schedules a repaint.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_ground = value.value<QColor>();
        update();
    });
}

void NavTile::setSelected(bool selected, bool animate)
{
    // The call is skipped only when nothing changes and no animation is running; a running fade is
    // always redone, so setSelected(x, false) during a hover fade stops it and jumps straight to
    // the final colour.
    if (selected == m_selected && !m_animation->state())
        return;
    m_selected = selected;
    moveGroundTo(restingGround(), animate);
}

QColor NavTile::restingGround() const
{
    // Selection takes priority over hover, so hovering a selected tile keeps the light violet
    // ground.
    if (m_selected)
        return ui::colors::lightViolet;
    return m_hovered ? ui::colors::pageBackground : kTransparent;
}

void NavTile::moveGroundTo(const QColor &target, bool animate)
{
    m_animation->stop();
    // A hidden tile, or a call with animate false, takes the colour at once, so a tile shown later
    // does not replay a fade.
    if (!animate || !isVisible()) {
        m_ground = target;
        update();
        return;
    }
    // The animation starts from the current m_ground, so a fade that was interrupted continues
    // from the colour it had reached.
    m_animation->setStartValue(m_ground);
    m_animation->setEndValue(target);
    m_animation->start();
}

QSize NavTile::sizeHint() const
{
    return {184, kHeight};
}

QSize NavTile::minimumSizeHint() const
{
    // 12 * 2 + 20 = 44 px: room for the icon and its padding only, so at the minimum width the
    // label area is empty and the label is fully elided.
    return {kPadding * 2 + kIconSize, kHeight};
}

void NavTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_ground);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);

    const QColor ink = m_selected ? ui::colors::selectedViolet : ui::colors::bodyGrey;
    // With a height of 42 and a 20 px icon, the icon starts 11 px from the top.
    const int iconTop = (height() - kIconSize) / 2;
    painter.drawPixmap(
        kPadding, iconTop,
        ui::AppIcon::pixmap(ui::icons::withStroke(m_icon, iconStroke()), kIconSize, ink, devicePixelRatioF()));

    painter.setFont(labelFont());
    painter.setPen(ink);
    painter.drawText(labelArea(), Qt::AlignVCenter | Qt::AlignLeft, shownLabel());
}

QRect NavTile::labelArea() const
{
    // The label starts at 12 + 20 + 10 = 42 px and ends 6 px before the right edge, e.g. 136 px
    // wide on a 184 px tile.
    return rect().adjusted(kPadding + kIconSize + kLabelGap, 0, -kLabelEnd, 0);
}

QFont NavTile::labelFont() const
{
    // A long label ("Historique des ventes") is set a little smaller rather than cut.
    const int weight = m_selected ? 600 : 500;
    const int width = labelArea().width();
    // Tries 14, 13.5, 13, 12.5 and 12 points and returns the first size that fits; 11.5 is
    // returned without a check, and shownLabel() elides whatever still overflows.
    for (qreal size = kLabelSize; size > kSmallestLabelSize; size -= 0.5) {
        const QFont font = ui::appFont(weight, size);
        if (QFontMetrics(font).horizontalAdvance(text()) <= width)
            return font;
    }
    return ui::appFont(weight, kSmallestLabelSize);
}

QString NavTile::shownLabel() const
{
    // This recomputes labelFont(), which gives the same font paintEvent() uses as long as the text
    // and width have not changed in between.
    return QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, labelArea().width());
}

void NavTile::enterEvent(QEnterEvent *event)
{
    // Hover only changes the ground of an unselected tile, because restingGround() checks
    // selection first.
    m_hovered = true;
    moveGroundTo(restingGround(), true);
    QAbstractButton::enterEvent(event);
}

void NavTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    moveGroundTo(restingGround(), true);
    QAbstractButton::leaveEvent(event);
}

} // namespace korvi::shell
