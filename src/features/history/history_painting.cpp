/*
 * Paints the cells of the history lists by hand: text elided to one line, and rounded pills whose
 * text goes through the same elision.
 */
#include "features/history/history_painting.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace korvi::history::internal {

void drawCellText(QPainter &painter, const QRect &cell, const QString &text, const ui::TextStyle &style,
                  Qt::Alignment align, bool struck)
{
    QFont font = style.font;
    font.setStrikeOut(struck);
    painter.setFont(font);
    painter.setPen(style.color);
    // A negative cell width is clamped to 0, so elision gets a valid width and nothing is drawn.
    painter.drawText(cell, align | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(cell.width(), 0)));
}

int drawPill(QPainter &painter, const QRect &cell, const QString &text, const ui::TextStyle &style,
             const QColor &ground, int height)
{
    const int padding = 10;
    // The pill fits its text plus 10 on each side, capped at the cell: text 40 wide in a 50-wide
    // cell gives 50, not 60.
    const int width = std::min(QFontMetrics(style.font).horizontalAdvance(text) + 2 * padding, cell.width());
    const QRect pill(cell.left(), cell.center().y() - height / 2 + 1, width, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(pill), height / 2.0, height / 2.0);
    // Restoring drops the no-pen, the brush and antialiasing before the text is drawn with its own
    // pen.
    painter.restore();
    drawCellText(painter, pill.adjusted(padding, 0, -padding + 2, 0), text, style, Qt::AlignHCenter);
    return width;
}

} // namespace korvi::history::internal
