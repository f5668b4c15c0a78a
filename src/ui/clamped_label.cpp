/*
 * Lays a text out at word breaks with QTextLayout and keeps at most a set number of lines.
 * displayedLines does the layout, and heightForWidth, isElided and paintEvent all build on its
 * result at the width they pass in.
 */
#include "ui/clamped_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace korvi::ui {

ClampedLabel::ClampedLabel(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_maxLines(qMax(maxLines, 1))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedLabel::setText(const QString &text)
{
    m_text = text;
    updateGeometry();
    update();
}

void ClampedLabel::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept, because paintEvent adds vertical centring itself.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

QStringList ClampedLabel::displayedLines(int width) const
{
    if (width < 0)
        width = contentsRect().width();
    // Line feeds typed in a name read as blanks here: the lines are the label's own.
    const QString text = m_text.simplified();
    // Empty or whitespace-only text, or no width, yields no lines at all.
    if (text.isEmpty() || width <= 0)
        return {};
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The line that would be number m_maxLines is the last one: with 2 it is the second line,
        // and with 1 it is the very first, which then holds the whole text elided.
        if (lines.size() == m_maxLines - 1) {
            // The last line holds the rest, cut with an ellipsis when it is too long.
            lines.append(fontMetrics().elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

bool ClampedLabel::isElided() const
{
    // When nothing was cut, the trimmed lines joined by blanks give back the simplified text, so
    // any difference means something was left out.
    return displayedLines().join(QLatin1Char(' ')) != m_text.simplified();
}

int ClampedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // The height counts at least one line even for empty text; two lines at a spacing of 18 with
    // no margins give 36.
    const int lines = qMax<int>(1, int(displayedLines(width - margins.left() - margins.right()).size()));
    return lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QSize ClampedLabel::sizeHint() const
{
    // The width is the whole text on one line, plus one pixel so that the text fits on a single
    // line at that width.
    const int width = fontMetrics().horizontalAdvance(m_text.simplified()) + 1;
    return {width, heightForWidth(width)};
}

QSize ClampedLabel::minimumSizeHint() const
{
    return {0, fontMetrics().lineSpacing()};
}

void ClampedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect area = contentsRect();
    const int lineHeight = fontMetrics().lineSpacing();
    int top = area.top();
    for (const QString &line : displayedLines()) {
        painter.drawText(QRect(area.left(), top, area.width(), lineHeight),
                         int(m_alignment) | Qt::AlignVCenter | Qt::TextSingleLine, line);
        top += lineHeight;
    }
}

void ClampedLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font changes the line spacing and the wrapping, so the layout must ask for the size
    // again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace korvi::ui
