/*
 * Paints a checkable 46×26 switch by hand. The track fills the widget less 1 px on each side, and
 * the white knob sits 3 px inside the track, on the right when checked.
 */
#include "features/expenses/expense_switch.h"

#include "ui/app_colors.h"

#include <QPainter>

namespace korvi::expenses {

ExpenseSwitch::ExpenseSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ExpenseSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? ui::colors::brandViolet : ui::colors::line.darker(112));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob's diameter is the track height less 6: at the default size, 24 − 6 = 18 px.
    const qreal side = track.height() - 6;
    const qreal x = isChecked() ? track.right() - 3 - side : track.left() + 3;
    painter.setBrush(ui::colors::white);
    painter.drawEllipse(QRectF(x, track.top() + 3, side, side));
}

} // namespace korvi::expenses
