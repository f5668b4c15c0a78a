/*
 * Paints a list of ranked rows at a fixed 32 px each. The widget's height follows the row count,
 * keeping one row's height when the list is empty. Each row is laid out from the left: an optional
 * emoji tile, the elided name, an optional bar, and a right-aligned value in a column as wide as
 * the widest value. A row with a bar gives its name the width set in the constructor; a row
 * without one lets the name run up to the value column.
 */
#include "features/dashboard/bar_rows_view.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace korvi::dashboard {

namespace {

// Side of the emoji tile; a name after the tile starts 8 px beyond it.
constexpr int kThumb = 26;
constexpr int kGap = 10;
constexpr int kBarHeight = 7;

} // namespace

BarRowsView::BarRowsView(int nameWidth, QWidget *parent)
    : QWidget(parent)
    , m_nameWidth(nameWidth)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(rowHeight);
}

void BarRowsView::setRows(const QList<BarRow> &rows, const QString &emptyText, QColor emptyColor)
{
    // Unchanged input returns early, so repeated updates neither resize nor repaint the widget.
    if (rows == m_rows && emptyText == m_emptyText && emptyColor == m_emptyColor)
        return;
    m_rows = rows;
    m_emptyText = emptyText;
    m_emptyColor = emptyColor;
    // A fixed height reaches the scrolling column at once, where a new size hint may not.
    setFixedHeight(sizeHint().height());
    update();
}

QSize BarRowsView::sizeHint() const
{
    // Never less than one row high, so the empty text has room: 0 rows give 32 px, 3 rows give 96
    // px.
    return QSize(280, std::max<int>(1, int(m_rows.size())) * rowHeight);
}

QSize BarRowsView::minimumSizeHint() const
{
    return QSize(160, sizeHint().height());
}

void BarRowsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_rows.isEmpty()) {
        painter.setFont(ui::AppText::po(600, 13).font);
        painter.setPen(m_emptyColor);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_emptyText);
        return;
    }
    const QFont nameFont = ui::AppText::po(600, 12.5).font;
    const QFont valueFont = ui::AppText::po(700, 12).font;
    const QFontMetrics valueMetrics(valueFont);
    int valueWidth = 0;
    // The widest value sets a single value column shared by all rows, so the values line up on the
    // right.
    for (const BarRow &row : m_rows)
        valueWidth = std::max(valueWidth, valueMetrics.horizontalAdvance(row.value));
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const BarRow &row = m_rows[i];
        const int top = int(i) * rowHeight;
        const int middle = top + rowHeight / 2;
        int x = 0;
        if (row.emoji) {
            const QRect thumb(0, middle - kThumb / 2, kThumb, kThumb);
            QPainterPath tile;
            tile.addRoundedRect(thumb, 7, 7);
            painter.fillPath(tile, ui::colors::paleViolet);
            painter.setFont(ui::AppText::po(500, 13).font);
            painter.setPen(ui::colors::ink);
            painter.drawText(thumb, Qt::AlignCenter, *row.emoji);
            x = kThumb + 8;
        }
        // Example: in a 280 px wide view, with an emoji and a 50 px value column, a bar-less name
        // gets 280 − 34 − 50 − 10 = 186 px.
        const int nameWidth = row.fraction ? m_nameWidth : width() - x - valueWidth - kGap;
        painter.setFont(nameFont);
        painter.setPen(ui::colors::ink);
        const QString name = QFontMetrics(nameFont).elidedText(row.name, Qt::ElideRight, nameWidth);
        painter.drawText(QRect(x, top, nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
        x += nameWidth + kGap;
        const int valueLeft = width() - valueWidth;
        if (row.fraction) {
            // The bar fills what is left between the name and the value column, and never goes
            // below zero width when the name leaves no room.
            const int barWidth = std::max(0, valueLeft - kGap - x);
            const QRectF track(x, middle - kBarHeight / 2.0, barWidth, kBarHeight);
            QPainterPath trackPath;
            trackPath.addRoundedRect(track, kBarHeight / 2.0, kBarHeight / 2.0);
            painter.fillPath(trackPath, ui::colors::pageBackground);
            QPainterPath fill;
            // The fraction is clamped to 0 … 1, so 1.4 draws a full bar and a negative fraction
            // leaves only the track.
            fill.addRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * std::clamp(*row.fraction, 0.0, 1.0),
                                                               track.height())),
                                kBarHeight / 2.0, kBarHeight / 2.0);
            painter.fillPath(fill, row.color);
        }
        painter.setFont(valueFont);
        // A default QColor is invalid, so a row without valueColor falls back to ink.
        painter.setPen(row.valueColor.isValid() ? row.valueColor : ui::colors::ink);
        painter.drawText(QRect(valueLeft, top, valueWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter, row.value);
    }
}

} // namespace korvi::dashboard
