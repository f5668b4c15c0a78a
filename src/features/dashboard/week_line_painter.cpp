/*
 * Works out and draws the curve for any number of day buckets. Every call starts again from the
 * canvas size and keeps no cache. points sets each day's x at the centre of an equal slot and its
 * y inside a band below topSpace, scaled to the largest total. bestIndex and labelRect find the
 * highest day and place its compact amount above its point, kept inside the canvas. paint uses all
 * of these in one pass, in this order: grid, shaded area, stroke, dots, label.
 */
#include "features/dashboard/week_line_painter.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace korvi::dashboard {

namespace {

constexpr qreal kLabelGap = 7;

QFont labelFont()
{
    return ui::AppText::po(600, 10).font;
}

// clamp() that tolerates a lower bound above the upper one (a tiny canvas).
qreal clampTo(qreal value, qreal low, qreal high)
{
    return std::min(std::max(value, low), high);
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

WeekLinePainter::WeekLinePainter(QList<data::DayBucket> buckets)
    : m_buckets(std::move(buckets))
{
}

QString WeekLinePainter::compact(qint64 amount)
{
    // Above 999 999 the amount is shown in millions with one decimal. Negative amounts fall under
    // the `< 1000` test and print in full.
    if (amount > 999999)
        return QString::number(double(amount) / 1000000.0, 'f', 1) + QLatin1Char('M');
    if (amount < 1000)
        return QString::number(amount);
    // This rounds to the nearest thousand, so 1 499 gives "1k" and 1 500 gives "2k".
    return QString::number(qint64(std::round(double(amount) / 1000.0))) + QLatin1Char('k');
}

qreal WeekLinePainter::bandHeight(const QSizeF &size) const
{
    // The band is the height minus 22, with a floor of 10. A height of 160 gives 138, and a height
    // of 15 gives 10, below the 18-pixel top space.
    return clampTo(size.height() - topSpace - bottomSpace, 10, std::max<qreal>(size.height(), 10));
}

std::optional<qsizetype> WeekLinePainter::bestIndex() const
{
    if (m_buckets.isEmpty())
        return std::nullopt;
    qsizetype best = 0;
    for (qsizetype i = 1; i < m_buckets.size(); ++i) {
        if (m_buckets[i].total > m_buckets[best].total)
            best = i;
    }
    return best;
}

QList<QPointF> WeekLinePainter::points(const QSizeF &size) const
{
    QList<QPointF> result;
    if (m_buckets.isEmpty())
        return result;
    // Starting at 1 avoids a division by zero. With every total at 0, all points sit on the bottom
    // of the band, at topSpace + h.
    qint64 reference = 1;
    for (const data::DayBucket &bucket : m_buckets)
        reference = std::max(reference, bucket.total);
    const qreal h = bandHeight(size);
    const qreal n = qreal(m_buckets.size());
    for (qsizetype i = 0; i < m_buckets.size(); ++i) {
        // The centre of slot i. With 7 buckets over 350 px this gives x = 25, 75, … 325.
        const qreal x = (qreal(i) + 0.5) * size.width() / n;
        // The largest total lands on y = topSpace (18), and half of it lands at 18 + h ÷ 2.
        const qreal y = topSpace + (1.0 - qreal(m_buckets[i].total) / qreal(reference)) * h;
        result.append(QPointF(x, y));
    }
    return result;
}

std::optional<QRectF> WeekLinePainter::labelRect(const QSizeF &size) const
{
    const std::optional<qsizetype> best = bestIndex();
    // There is no label for a week whose best total is 0 or less.
    if (!best || m_buckets[*best].total <= 0)
        return std::nullopt;
    const QFontMetricsF metrics(labelFont());
    const QString text = compact(m_buckets[*best].total);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal height = metrics.height();
    const QPointF point = points(size).at(*best);
    // The text is centred on the point, then pushed back inside the canvas. If the text is wider
    // than the canvas it starts at x = 0.
    const qreal x = clampTo(point.x() - width / 2, 0, clampTo(size.width() - width, 0, size.width()));
    // The label sits its own height plus 7 px above the point, but never above the top edge.
    const qreal y = clampTo(point.y() - height - kLabelGap, 0, size.height());
    return QRectF(x, y, width, height);
}

void WeekLinePainter::paint(QPainter &painter, const QSizeF &size) const
{
    const QList<QPointF> pts = points(size);
    if (pts.isEmpty())
        return;
    const qreal h = bandHeight(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(ui::colors::chartGrid, 1));
    // Grid lines mark a quarter, a half and three quarters of the band's height.
    for (const qreal fraction : {0.25, 0.5, 0.75}) {
        const qreal y = topSpace + fraction * h;
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }

    // Quadratic segments through the midpoints bend the curve toward every inner point.
    QPainterPath curve(pts.first());
    // Each segment runs to the midpoint of two points, with the first of them as control point.
    // The curve touches only the first point, the midpoints and, through the lineTo, the last
    // point. With a single bucket the loop does not run and the path stays at one point.
    for (qsizetype i = 0; i + 1 < pts.size(); ++i)
        curve.quadTo(pts[i], (pts[i] + pts[i + 1]) / 2);
    curve.lineTo(pts.last());

    QPainterPath area = curve;
    // The shaded area closes along the band's bottom line, 4 px above the canvas bottom, not along
    // the canvas edge.
    area.lineTo(pts.last().x(), size.height() - bottomSpace);
    area.lineTo(pts.first().x(), size.height() - bottomSpace);
    area.closeSubpath();
    // The shading spans the band from top to bottom, fading from violet at 16 % opacity to fully
    // transparent.
    QLinearGradient shade(0, topSpace, 0, topSpace + h);
    shade.setColorAt(0, withAlpha(ui::colors::brandViolet, 0.16));
    shade.setColorAt(1, withAlpha(ui::colors::brandViolet, 0));
    painter.setPen(Qt::NoPen);
    painter.fillPath(area, shade);

    // The stroke colour runs from violet on the left to magenta on the right across the whole
    // width.
    QLinearGradient stroke(0, 0, size.width(), 0);
    stroke.setColorAt(0, ui::colors::brandViolet);
    stroke.setColorAt(1, ui::colors::brandMagenta);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(stroke), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);

    // pts is non-empty only when there is a bucket, so bestIndex has a value here.
    const qsizetype best = *bestIndex();
    for (qsizetype i = 0; i < pts.size(); ++i) {
        // The best day's dot has radius 4 and the others radius 3. The white fill hides the curve
        // under the dot before the violet ring is drawn.
        const qreal radius = i == best ? 4 : 3;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::white);
        painter.drawEllipse(pts[i], radius, radius);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ui::colors::brandViolet, 2));
        painter.drawEllipse(pts[i], radius, radius);
    }

    if (const std::optional<QRectF> label = labelRect(size)) {
        painter.setFont(labelFont());
        painter.setPen(ui::colors::brandViolet);
        // This is the same text labelRect measured with the same font, so it fits its rectangle.
        painter.drawText(*label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, compact(m_buckets[best].total));
    }
    painter.restore();
}

} // namespace korvi::dashboard
