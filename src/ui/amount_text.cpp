/*
 * Draws an amount in Ariary as two runs of text on one baseline: the number in an 800-weight font
 * and the "Ar" unit in a 700-weight font with its own size. The size hint and the painting measure
 * the same two strings with the same font metrics. The fixed height therefore fits the larger
 * ascent plus the larger descent of the two fonts.
 */
#include "ui/amount_text.h"

#include "core/format/ariary.h"
#include "ui/app_fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace korvi::ui {

AmountText::AmountText(qint64 amount, qreal size, qreal suffixSize, QColor color, qreal letterSpacing,
                       QWidget *parent)
    : QWidget(parent)
    , m_amount(amount)
    , m_color(color)
    , m_numberFont(appFont(800, size))
    , m_suffixFont(appFont(700, suffixSize))
{
    m_numberFont.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AmountText::setAmount(qint64 amount)
{
    // Setting the same amount causes no relayout or repaint.
    if (amount == m_amount)
        return;
    m_amount = amount;
    // The width depends on the digits, so the layout has to ask for the size hint again.
    updateGeometry();
    update();
}

QString AmountText::numberText() const
{
    QString text = core::Ariary::format(m_amount);
    // The formatted amount ends with " Ar"; the unit is drawn apart in its own size.
    if (text.endsWith(QStringLiteral("Ar")))
        text.chop(2);
    // A formatted "1 000 Ar" becomes "1 000 ": the space before the unit is measured and drawn in
    // the number's font.
    return text.trimmed() + u' ';
}

QString AmountText::suffixText() const
{
    return QStringLiteral("Ar");
}

QSize AmountText::sizeHint() const
{
    const QFontMetricsF number(m_numberFont);
    const QFontMetricsF suffix(m_suffixFont);
    const qreal width = number.horizontalAdvance(numberText()) + suffix.horizontalAdvance(suffixText());
    const qreal ascent = qMax(number.ascent(), suffix.ascent());
    const qreal descent = qMax(number.descent(), suffix.descent());
    // Both sums are rounded up, so the text is never clipped at fractional sizes.
    return {qCeil(width) + 1, qCeil(ascent + descent)};
}

QSize AmountText::minimumSizeHint() const
{
    // A layout can never shrink the amount below its text.
    return sizeHint();
}

void AmountText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_color);
    const QFontMetricsF number(m_numberFont);
    const QFontMetricsF suffix(m_suffixFont);
    const qreal ascent = qMax(number.ascent(), suffix.ascent());
    const qreal descent = qMax(number.descent(), suffix.descent());
    // One baseline for both parts, centred in the height given.
    const qreal baseline = (height() - (ascent + descent)) / 2 + ascent;
    painter.setFont(m_numberFont);
    const QString digits = numberText();
    painter.drawText(QPointF(0, baseline), digits);
    painter.setFont(m_suffixFont);
    // The unit starts where the number's advance ends, the trailing space included.
    painter.drawText(QPointF(number.horizontalAdvance(digits), baseline), suffixText());
}

} // namespace korvi::ui
