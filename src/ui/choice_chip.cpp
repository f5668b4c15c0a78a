/*
 * Draws a checkable pill button sized from its text. The size hint adds padding to the text width
 * at a fixed height, and paintEvent picks the fill, border and text colour from the checked, focus
 * and pressed states.
 */
#include "ui/choice_chip.h"

#include "ui/app_colors.h"
#include "ui/app_gradients.h"
#include "ui/app_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvi::ui {

namespace {

constexpr int kChipHeight = 36;
constexpr int kChipPadding = 16;

} // namespace

ChoiceChip::ChoiceChip(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(AppText::po(600, 13).font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChoiceChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A label 60 pixels wide gives a 92 × 36 chip, and the fixed size policy holds it at that
    // size.
    return {metrics.horizontalAdvance(text()) + 2 * kChipPadding, kChipHeight};
}

void ChoiceChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset lets the 1-pixel border fall on whole pixels, and a radius of half the
    // height turns the ends into semicircles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brandGradient(box));
    } else {
        painter.setPen(QPen(hasFocus() ? colors::brandViolet : colors::line, 1));
        painter.setBrush(isDown() ? colors::paleViolet : colors::white);
    }
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(isChecked() ? colors::white : colors::ink);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace korvi::ui
