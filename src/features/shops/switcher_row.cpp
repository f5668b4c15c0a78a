/*
 * Draws one switcher row as a button: a rounded box, the name elided on the left, and a 20 px mark
 * on the right. The active shop's row is disabled and takes no focus, so it emits no clicks. It is
 * drawn with a 2 px accent border, a light fill and a check mark. Other rows get the accent border
 * only while focused, and show a chevron.
 */
#include "features/shops/switcher_row.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QPainter>

namespace korvi::shops {

SwitcherRow::SwitcherRow(const QString &name, bool active, QWidget *parent)
    : QAbstractButton(parent)
    , m_active(active)
{
    setText(name);
    setEnabled(!active);
    setCursor(active ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setFocusPolicy(active ? Qt::NoFocus : Qt::StrongFocus);
    ui::AppText::po(700, 15).applyTo(this);
}

QSize SwitcherRow::sizeHint() const
{
    return QSize(320, 56);
}

void SwitcherRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset keeps the 2 px border of the active row from being clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPen border(m_active ? ui::colors::brandViolet : (hasFocus() ? ui::colors::brandViolet : ui::colors::line));
    border.setWidthF(m_active ? 2.0 : 1.0);
    painter.setPen(border);
    painter.setBrush(m_active ? ui::colors::lightViolet : ui::colors::white);
    painter.drawRoundedRect(box, 14, 14);

    painter.setPen(ui::colors::ink);
    painter.setFont(font());
    // The text stops 52 px short of the right edge, which leaves room for the mark drawn 38 px
    // from it.
    const QRect textRect = rect().adjusted(18, 0, -52, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    const QPixmap mark = ui::AppIcon::pixmap(m_active ? ui::icons::check : ui::icons::chevronRight, 20,
                                             m_active ? ui::colors::brandViolet : ui::colors::faintGrey,
                                             devicePixelRatioF());
    // The mark is centred vertically: at the 56 px height hint, for example, it sits at y = 18.
    painter.drawPixmap(QPoint(width() - 38, (height() - 20) / 2), mark);
}

} // namespace korvi::shops
