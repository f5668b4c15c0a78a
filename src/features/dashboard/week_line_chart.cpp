/*
 * A widget that holds a WeekLinePainter and gives it the top of its area, with a strip of day
 * names below. The day strip is split into equal shares of the width, the same slots the painter
 * uses for its points, so each name sits centred under its point. canvasRect and paintEvent both
 * place the strip with labelGap and labelHeight, so they agree on where the canvas ends.
 */
#include "features/dashboard/week_line_chart.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvi::dashboard {

namespace {

constexpr int kEmptyHeight = 60;

QFont dayFont()
{
    return ui::AppText::po(500, 10).font;
}

QString dayName(int weekday)
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    switch (weekday) {
    case 1:
        return t.weekChartMon();
    case 2:
        return t.weekChartTue();
    case 3:
        return t.weekChartWed();
    case 4:
        return t.weekChartThu();
    case 5:
        return t.weekChartFri();
    case 6:
        return t.weekChartSat();
    default:
        return t.weekChartSun();
    }
}

} // namespace

WeekLineChart::WeekLineChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboard-week-chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WeekLineChart::setBuckets(const QList<data::DayBucket> &buckets)
{
    // Equal buckets return early, so an unchanged week causes no repaint.
    if (buckets == m_painter.buckets())
        return;
    const bool wasEmpty = m_painter.buckets().isEmpty();
    m_painter = WeekLinePainter(buckets);
    // The size hint only changes between 60 and 160 when the buckets go from empty to filled or
    // back. Only then is the layout asked to re-measure.
    if (wasEmpty != buckets.isEmpty())
        updateGeometry();
    update();
}

QStringList WeekLineChart::dayLabels() const
{
    QStringList labels;
    for (const data::DayBucket &bucket : m_painter.buckets())
        labels.append(dayName(bucket.day.date().dayOfWeek()));
    return labels;
}

int WeekLineChart::labelHeight() const
{
    return QFontMetrics(dayFont()).height();
}

QRectF WeekLineChart::canvasRect() const
{
    // The canvas height is what is left after the gap and the labels, never below 0. For example,
    // a height of 160 with labels 14 high leaves 160 − 6 − 14 = 140.
    return QRectF(0, 0, width(), std::max(0, height() - labelGap - labelHeight()));
}

QSize WeekLineChart::sizeHint() const
{
    return QSize(300, m_painter.buckets().isEmpty() ? kEmptyHeight : 160);
}

QSize WeekLineChart::minimumSizeHint() const
{
    return QSize(100, kEmptyHeight);
}

void WeekLineChart::paintEvent(QPaintEvent *)
{
    const QList<data::DayBucket> &buckets = m_painter.buckets();
    // With no bucket nothing is drawn, leaving the blank area from the size hint.
    if (buckets.isEmpty())
        return;
    QPainter painter(this);
    const QRectF canvas = canvasRect();
    m_painter.paint(painter, canvas.size());

    painter.setFont(dayFont());
    painter.setPen(ui::colors::mutedGrey);
    const QStringList labels = dayLabels();
    // Each name gets width ÷ count. With 7 days in 350 px, name i spans 50i to 50i + 50 and is
    // centred at 50i + 25. That is the painter's x of (i + 0.5) × 350 ÷ 7.
    const qreal share = qreal(width()) / qreal(labels.size());
    const qreal top = canvas.bottom() + labelGap;
    for (qsizetype i = 0; i < labels.size(); ++i)
        painter.drawText(QRectF(qreal(i) * share, top, share, labelHeight()), Qt::AlignCenter, labels[i]);
}

} // namespace korvi::dashboard
