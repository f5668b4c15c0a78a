/*
 * Paints a checkable tab as a rounded box that holds a label and a pill with a count. sizeHint
 * measures with the unchecked fonts. paintEvent measures again with the current state's styles and
 * centres the label and pill as one group. setCount only stores the number and schedules a
 * repaint, so the size hint follows the count only when a layout asks for it again.
 */
#include "features/stock/list/stock_tab_button.h"

#include "ui/app_colors.h"
#include "ui/app_gradients.h"
#include "ui/app_text.h"

#include <QPainter>

namespace korvi::stock {

namespace {

constexpr int kHeight = 44;

ui::TextStyle labelStyle(bool checked)
{
    return ui::AppText::po(700, 13, checked ? ui::colors::white : ui::colors::ink);
}

ui::TextStyle countStyle(bool checked)
{
    return ui::AppText::po(700, 11, checked ? ui::colors::white : ui::colors::brandViolet);
}

} // namespace

StockTabButton::StockTabButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StockTabButton::setCount(qint64 count)
{
    m_count = count;
    update();
}

QSize StockTabButton::sizeHint() const
{
    const int label = QFontMetrics(labelStyle(false).font).horizontalAdvance(text());
    // The extra 14 px gives the digits 7 px of pill on each side.
    const int badge = QFontMetrics(countStyle(false).font).horizontalAdvance(QString::number(m_count)) + 14;
    // Beyond the label and the pill, 32 px are left for the gap and the side margins. The height
    // is always kHeight.
    return {label + badge + 32, kHeight};
}

QSize StockTabButton::minimumSizeHint() const
{
    return {60, kHeight};
}

void StockTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool checked = isChecked();
    // The half-pixel inset puts the 1 px border on pixel centres, so the antialiased stroke is not
    // clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::brandGradient(box));
    } else {
        painter.setPen(QPen(ui::colors::line, 1));
        painter.setBrush(ui::colors::white);
    }
    painter.drawRoundedRect(box, 14, 14);

    const ui::TextStyle label = labelStyle(checked);
    const ui::TextStyle count = countStyle(checked);
    const QString number = QString::number(m_count);
    const int badgeWidth = QFontMetrics(count.font).horizontalAdvance(number) + 14;
    painter.setFont(label.font);
    painter.setPen(label.color);
    // The painter's own metrics: those of the font alone may differ on the device.
    const QFontMetrics metrics = painter.fontMetrics();
    // The label is capped so that the label, the 6 px gap and the pill fit with 22 px to spare.
    // For example, width 100 and badge 24 allow at most 100 − 24 − 22 = 54 px.
    const int labelWidth = std::min(metrics.horizontalAdvance(text()) + 1, width() - badgeWidth - 22);
    // Centres the label, the gap and the pill as one block. With width 100, label 54 and badge 24:
    // left = (100 − 54 − 6 − 24) / 2 = 8.
    const int left = (width() - labelWidth - 6 - badgeWidth) / 2;
    // On a very narrow tab labelWidth can go below zero. The max() keeps elidedText from getting a
    // negative width, and the text then elides to nothing.
    painter.drawText(QRect(left, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(text(), Qt::ElideRight, std::max(labelWidth, 0)));
    // The pill is 20 px tall, centred vertically, and starts 6 px after the label's box.
    const QRectF badge(left + labelWidth + 6, (height() - 20) / 2.0, badgeWidth, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(checked ? ui::colors::frostLine : ui::colors::paleViolet);
    painter.drawRoundedRect(badge, 10, 10);
    painter.setFont(count.font);
    painter.setPen(count.color);
    painter.drawText(badge, Qt::AlignCenter, number);
}

} // namespace korvi::stock
