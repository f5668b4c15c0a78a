/*
 * Paints one rounded pill inside a table cell. The text is elided so it leaves 20 px of padding,
 * and the pill is as wide as the text but never wider than the cell.
 */
#include "features/expenses/expense_pill.h"

#include "ui/app_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace korvi::expenses {

void drawPill(QPainter *painter, const QRect &cell, const QString &text, const QColor &fill, const QColor &ink)
{
    const QFont font = ui::AppText::po(600, 11.5).font;
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(0, cell.width() - 20));
    // Text 60 px wide gives an 80 px pill. In a 70 px cell the text is elided to 50 px and the
    // pill takes the full 70.
    const int width = std::min(cell.width(), metrics.horizontalAdvance(shown) + 20);
    const QRect pill(cell.left(), cell.center().y() - 12, width, 24);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(pill, 12, 12);
    painter->setFont(font);
    painter->setPen(ink);
    painter->drawText(pill, Qt::AlignCenter, shown);
    painter->restore();
}

} // namespace korvi::expenses
