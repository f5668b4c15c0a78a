/*
 * Paints one bar per revenue bucket, with the month's abbreviation under each. setBuckets stores
 * the data and schedules a repaint. paintEvent asks barHeights for pixel heights scaled to the
 * largest bucket, and asks highlighted which bucket falls in the current local month. It then
 * splits the width into equal columns with 6-pixel gaps. The two queries are public and do not
 * paint, so their values can be checked directly.
 */
#include "features/revenue/product_months_chart.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace korvi::revenue {

ProductMonthsChart::ProductMonthsChart(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(chartHeight);
    // Room for twelve columns of at least 24 pixels each.
    setMinimumWidth(12 * 24);
}

void ProductMonthsChart::setBuckets(QList<data::MonthBucket> buckets, const QDateTime &currentMonth)
{
    m_buckets = std::move(buckets);
    m_currentMonth = currentMonth;
    update();
}

int ProductMonthsChart::barHeight(qint64 revenue, qint64 reference)
{
    if (reference <= 0)
        return shortestBar;
    // The product is taken whole before the division, as a real number.
    const double height = double(revenue) * tallestBar / double(reference);
    // Tiny, zero or negative revenues still get a 3-pixel bar, and nothing above the reference
    // exceeds 110.
    return int(std::clamp(height, double(shortestBar), double(tallestBar)));
}

QString ProductMonthsChart::monthAbbreviation(int month)
{
    static const QStringList names{
        QStringLiteral("Janv"), QStringLiteral("Févr"), QStringLiteral("Mars"), QStringLiteral("Avr"),
        QStringLiteral("Mai"),  QStringLiteral("Juin"), QStringLiteral("Juil"), QStringLiteral("Août"),
        QStringLiteral("Sept"), QStringLiteral("Oct"),  QStringLiteral("Nov"),  QStringLiteral("Déc")};
    // A month outside 1 to 12 gives an empty label instead of an out-of-range access.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QList<int> ProductMonthsChart::barHeights() const
{
    // The reference is 1 for an empty list, and otherwise the true maximum; if every revenue is
    // negative, barHeight gives each bar the shortest height.
    qint64 reference = 1;
    if (!m_buckets.isEmpty()) {
        reference = m_buckets.first().revenue;
        for (const data::MonthBucket &bucket : m_buckets)
            reference = std::max(reference, bucket.revenue);
    }
    QList<int> heights;
    for (const data::MonthBucket &bucket : m_buckets)
        heights.append(barHeight(bucket.revenue, reference));
    return heights;
}

QList<bool> ProductMonthsChart::highlighted() const
{
    // Both dates are compared in local time, by year and month only, so any moment of the current
    // month matches.
    const QDate current = m_currentMonth.toLocalTime().date();
    QList<bool> flags;
    for (const data::MonthBucket &bucket : m_buckets) {
        const QDate month = bucket.month.toLocalTime().date();
        flags.append(month.year() == current.year() && month.month() == current.month());
    }
    return flags;
}

void ProductMonthsChart::paintEvent(QPaintEvent *)
{
    if (m_buckets.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<int> heights = barHeights();
    const QList<bool> current = highlighted();
    const int count = int(m_buckets.size());
    constexpr double gap = 6;
    // The width minus the gaps is shared equally: 300 px with 12 buckets gives (300 − 66) ÷ 12 =
    // 19.5 px per column.
    const double column = (width() - gap * (count - 1)) / count;
    const ui::TextStyle labelStyle = ui::AppText::po(500, 10, ui::colors::mutedGrey);
    const int labelHeight = 18;
    // The baseline leaves 18 px for the label and 4 px of margin: 150 − 18 − 4 = 128, so a
    // 110-pixel bar tops out at y = 18.
    const double baseline = chartHeight - labelHeight - 4;
    for (int i = 0; i < count; ++i) {
        const double left = i * (column + gap);
        const QRectF bar(left, baseline - heights.at(i), column, heights.at(i));
        // Rounded at the top only.
        const double radius = std::min({6.0, bar.width() / 2, bar.height()});
        QPainterPath path;
        path.moveTo(bar.bottomLeft());
        path.lineTo(bar.left(), bar.top() + radius);
        path.quadTo(bar.topLeft(), QPointF(bar.left() + radius, bar.top()));
        path.lineTo(bar.right() - radius, bar.top());
        path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + radius));
        path.lineTo(bar.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, current.at(i) ? ui::colors::brandViolet : ui::colors::paleViolet);
        painter.setFont(labelStyle.font);
        painter.setPen(labelStyle.color);
        // The label box reaches half a gap beyond each side of its bar, giving the abbreviation a
        // little more room than the column.
        const QRectF label(left - gap / 2, baseline + 4, column + gap, labelHeight);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         monthAbbreviation(m_buckets.at(i).month.toLocalTime().date().month()));
    }
}

} // namespace korvi::revenue
