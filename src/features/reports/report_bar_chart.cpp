/*
 * Draws the daily totals as gradient columns with rounded tops, with labels beneath and the best
 * day's amount above its bar. setBuckets works out the scale and the highlighted column once for
 * each new list. barShares, columnLabels and drawnLabels derive the geometry from those and the
 * widget's current size. paintEvent draws bars, then labels, then the amount.
 */
#include "features/reports/report_bar_chart.h"

#include "core/format/ariary.h"
#include "features/reports/report_rules.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_gradients.h"
#include "ui/app_text.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace korvi::reports {

namespace {

// Heights kept free above the bars for the amount and below them for the labels.
constexpr int kAmountLine = 14;
constexpr int kLabelLine = 18;
// The lowest share a bar can have, so a day at zero keeps a sliver.
constexpr double kThinnest = 0.02;
// The free room between two labels under the columns.
constexpr qreal kLabelGap = 4;
// Past two months a label a day cannot be read: the months are named instead.
constexpr int kMostDayColumns = 62;

ui::TextStyle labelStyleFor(int columns)
{
    // Fewer than 11 columns get the larger 11.5 text, the same cut-off at which columnLabels
    // switches to weekdays.
    return ui::AppText::po(500, columns < 11 ? 11.5 : 10, ui::colors::mutedGrey);
}

} // namespace

ReportBarChart::ReportBarChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("report-bar-chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReportBarChart::setBuckets(const QList<data::DayBucket> &buckets)
{
    // An equal list keeps the drawing as it is and skips the repaint.
    if (buckets == m_buckets)
        return;
    m_buckets = buckets;
    // The scale starts at 1, so all-zero or negative totals never make barShares divide by zero.
    m_scale = 1;
    m_highlighted = -1;
    for (int i = 0; i < m_buckets.size(); ++i) {
        // The strict greater-than keeps the first of equal highest totals; e.g. totals 5, 9, 9
        // highlight index 1.
        if (m_highlighted < 0 || m_buckets[i].total > m_buckets[m_highlighted].total)
            m_highlighted = i;
        m_scale = std::max(m_scale, m_buckets[i].total);
    }
    update();
}

QList<double> ReportBarChart::barShares() const
{
    QList<double> shares;
    shares.reserve(m_buckets.size());
    for (const data::DayBucket &bucket : m_buckets)
        shares.append(std::clamp(double(bucket.total) / double(m_scale), kThinnest, 1.0));
    return shares;
}

QStringList ReportBarChart::columnLabels() const
{
    QStringList labels;
    labels.reserve(m_buckets.size());
    const bool byWeekday = m_buckets.size() < 11;
    for (const data::DayBucket &bucket : m_buckets) {
        const QDate day = bucket.day.date();
        labels.append(byWeekday ? weekdayShort(day) : QString::number(day.day()));
    }
    return labels;
}

QList<ReportBarChart::DrawnLabel> ReportBarChart::drawnLabels() const
{
    QList<DrawnLabel> drawn;
    const int count = int(m_buckets.size());
    if (count == 0 || width() <= 0)
        return drawn;
    const qreal columnWidth = qreal(width()) / count;
    const QFontMetricsF metrics(labelStyleFor(count).font);
    const qreal top = height() - kLabelLine + 2;
    const auto place = [&](const QString &text, qreal left) {
        const qreal textWidth = metrics.horizontalAdvance(text);
        // The box is pushed back inside the chart when the text would pass an edge; the max with 0
        // handles a label wider than the whole chart.
        const QRectF box(std::clamp(left, 0.0, std::max(0.0, width() - textWidth)), top, textWidth, kLabelLine - 2);
        // A label that would touch the one before it is left out.
        if (drawn.isEmpty() || box.left() >= drawn.last().box.right() + kLabelGap)
            drawn.append({text, box});
    };
    if (count > kMostDayColumns) {
        // Months or a year: the short name of each month under its first day.
        for (int i = 0; i < count; ++i) {
            const QDate day = m_buckets[i].day.date();
            // The first column always names its month, even when the period starts in the middle
            // of a month.
            if (i == 0 || day.day() == 1)
                place(monthShort(day), i * columnWidth);
        }
        return drawn;
    }
    // Each column's own label, or every n-th where they would not fit side by side.
    const QStringList labels = columnLabels();
    qreal widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // The stride is the number of columns the widest label plus its gap needs; e.g. a 20-wide
    // label with gap 4 over 10-wide columns gives ceil(2.4) = 3, so every third day is labelled.
    const int stride = std::max(1, int(std::ceil((widest + kLabelGap) / columnWidth)));
    for (int i = 0; i < count; i += stride) {
        const qreal textWidth = metrics.horizontalAdvance(labels[i]);
        place(labels[i], (i + 0.5) * columnWidth - textWidth / 2);
    }
    return drawn;
}

void ReportBarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_buckets.isEmpty()) {
        const ui::TextStyle style = ui::AppText::po(600, 13, ui::colors::mutedGrey);
        painter.setFont(style.font);
        painter.setPen(style.color);
        painter.drawText(rect(), Qt::AlignCenter, l10n::AppLocalizations::of().reportsNoSale());
        return;
    }
    const int count = int(m_buckets.size());
    const qreal columnWidth = qreal(width()) / count;
    const qreal barTop = kAmountLine + 4;
    const qreal barBottom = height() - kLabelLine;
    // At least 1, so a very short widget still gives bars a positive height.
    const qreal barArea = std::max<qreal>(1, barBottom - barTop);
    // A quarter of the column is kept free between bars, from 1 to 10 pixels.
    const qreal gap = std::clamp(columnWidth * 0.25, 1.0, 10.0);
    const QList<double> shares = barShares();

    const ui::TextStyle labelStyle = labelStyleFor(count);
    // One gradient spans the whole bar area from the base line up, so a short bar shows only its
    // violet end.
    const QLinearGradient gradient = [&] {
        QLinearGradient g(QPointF(0, barBottom), QPointF(0, barTop));
        g.setColorAt(0, ui::colors::brandViolet);
        g.setColorAt(1, ui::colors::brandMagenta);
        return g;
    }();

    for (int i = 0; i < count; ++i) {
        const qreal left = i * columnWidth;
        const qreal barHeight = barArea * shares[i];
        // A few days keep slim bars in the middle of their wide columns.
        const qreal barWidth = std::clamp<qreal>(columnWidth - gap, 1, 56);
        const QRectF bar(left + (columnWidth - barWidth) / 2, barBottom - barHeight, barWidth, barHeight);
        // The radius never exceeds half the width or the bar's height, so a thin or low bar still
        // gets a well-formed path.
        const qreal radius = std::min<qreal>({4, bar.width() / 2, bar.height()});
        QPainterPath path;
        path.moveTo(bar.bottomLeft());
        path.lineTo(bar.left(), bar.top() + radius);
        path.quadTo(bar.topLeft(), QPointF(bar.left() + radius, bar.top()));
        path.lineTo(bar.right() - radius, bar.top());
        path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + radius));
        path.lineTo(bar.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, gradient);
    }
    painter.setFont(labelStyle.font);
    painter.setPen(labelStyle.color);
    for (const DrawnLabel &label : drawnLabels())
        painter.drawText(label.box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, label.text);

    // The list is not empty here, so setBuckets has set m_highlighted to a valid index.
    const data::DayBucket &best = m_buckets[m_highlighted];
    // A period whose best day is 0 writes no amount.
    if (best.total > 0) {
        ui::TextStyle amountStyle = ui::AppText::po(700, 11, ui::colors::brandViolet);
        const QString amount = core::Ariary::format(best.total);
        // Shrunk to its column; centred over it but kept inside the chart.
        const qreal room = std::max<qreal>(columnWidth, 10);
        QFontMetricsF metrics(amountStyle.font);
        const qreal natural = metrics.horizontalAdvance(amount);
        // The amount may span two and a half columns, and at least 40 pixels, before it is shrunk;
        // e.g. a 100-wide amount over 12-wide columns is allowed 40, which asks for 40 % of 11
        // points, raised to the floor of 6.
        const qreal wanted = std::min<qreal>(natural, std::max<qreal>(room * 2.5, 40));
        if (natural > wanted) {
            amountStyle.font.setPointSizeF(std::max(6.0, amountStyle.font.pointSizeF() * wanted / natural));
            metrics = QFontMetricsF(amountStyle.font);
        }
        const qreal textWidth = metrics.horizontalAdvance(amount) + 2;
        const qreal centre = (m_highlighted + 0.5) * columnWidth;
        const qreal left = std::clamp(centre - textWidth / 2, 0.0, std::max(0.0, width() - textWidth));
        const qreal barHeight = barArea * shares[m_highlighted];
        painter.setFont(amountStyle.font);
        painter.setPen(amountStyle.color);
        painter.drawText(QRectF(left, barBottom - barHeight - kAmountLine - 2, textWidth, kAmountLine),
                         Qt::AlignCenter, amount);
    }
}

} // namespace korvi::reports
