/*
 * Paints an AccountTile by hand: a rounded card whose border shows keyboard focus and whose fill
 * shows hover or press, then an icon, the label and an optional subtitle, each cut to the width
 * left after the icon. Hover is kept in m_hovered by the enter and leave handlers, which ask for a
 * repaint each time. The preferred height depends only on whether a subtitle exists, and
 * paintEvent centres the text block within whatever height the layout gives.
 */
#include "features/cloud/account_tile.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace korvi::cloud {

namespace {

// With these values the text column starts at 14 + 22 + 12 = 48 px from the left edge and stops 14
// px before the right edge.
constexpr int kPadding = 14;
constexpr int kIcon = 22;

ui::TextStyle labelStyle(bool destructive)
{
    return ui::AppText::po(600, 15, destructive ? ui::colors::dangerRed : ui::colors::ink);
}

ui::TextStyle subtitleStyle()
{
    return ui::AppText::po(500, 12, ui::colors::mutedGrey);
}

} // namespace

AccountTile::AccountTile(const QByteArray &icon, const QString &label, const QString &subtitle, bool destructive,
                         QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_subtitle(subtitle)
    , m_destructive(destructive)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AccountTile::sizeHint() const
{
    // A subtitle adds 14 px of height; the width of 320 is only a hint, since the horizontal size
    // policy is Expanding.
    return QSize(320, m_subtitle.isEmpty() ? 56 : 70);
}

void AccountTile::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AccountTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void AccountTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1 px pen falls on whole pixels and its outer half is not cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? ui::colors::brandViolet : ui::colors::line, 1));
    // Hover fills only an enabled tile, but a pressed tile is filled either way.
    painter.setBrush((m_hovered && isEnabled()) || isDown() ? ui::colors::paleViolet : ui::colors::white);
    painter.drawRoundedRect(box, 14, 14);

    // An entry the user may not take is greyed, its subtitle saying why.
    const QColor tint = !isEnabled() ? ui::colors::mutedGrey : m_destructive ? ui::colors::dangerRed : ui::colors::ink;
    // Only the font of this style is used; the pen is set to the tint below, so the grey of a
    // disabled tile takes the place of the style's red or ink.
    const ui::TextStyle label = labelStyle(m_destructive);
    const QFontMetrics labelMetrics(label.font);
    const int textLeft = kPadding + kIcon + 12;
    const int textWidth = width() - textLeft - kPadding;
    const int labelHeight = labelMetrics.height();
    // The label alone is centred; with a subtitle, the label, a 2 px gap and the subtitle are
    // centred as one block. For example, height 70, label 20 and subtitle 16 give top = (70 - 20 -
    // 16 - 2) / 2 = 16.
    int top = (height() - labelHeight) / 2;
    if (!m_subtitle.isEmpty())
        top = (height() - labelHeight - QFontMetrics(subtitleStyle().font).height() - 2) / 2;

    // The icon is centred on the label's line, not on the whole block, so it stays level with the
    // label when a subtitle is present.
    painter.drawPixmap(kPadding, top + (labelHeight - kIcon) / 2,
                       ui::AppIcon::pixmap(m_icon, kIcon, tint, devicePixelRatioF()));
    painter.setFont(label.font);
    painter.setPen(tint);
    painter.drawText(QRect(textLeft, top, textWidth, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     labelMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    if (!m_subtitle.isEmpty()) {
        const ui::TextStyle sub = subtitleStyle();
        const QFontMetrics subMetrics(sub.font);
        painter.setFont(sub.font);
        painter.setPen(sub.color);
        painter.drawText(QRect(textLeft, top + labelHeight + 2, textWidth, subMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, subMetrics.elidedText(m_subtitle, Qt::ElideRight, textWidth));
    }
}

} // namespace korvi::cloud
