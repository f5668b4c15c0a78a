#pragma once

#include "features/dashboard/week_line_painter.h"

#include <QStringList>
#include <QWidget>

namespace korvi::dashboard {

// The week's curve with the short day names under it ("lun" … "dim"), each centred
// under its day's point. Without a bucket it is an empty area 60 high. It repaints only
// when it is given other buckets.
class WeekLineChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int labelGap = 6;

    explicit WeekLineChart(QWidget *parent = nullptr);

    void setBuckets(const QList<data::DayBucket> &buckets);
    const WeekLinePainter &painter() const { return m_painter; }

    // The day names under the points, in order.
    QStringList dayLabels() const;
    // Where the painter draws, in the widget's coordinates.
    QRectF canvasRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int labelHeight() const;

    WeekLinePainter m_painter{{}};
};

} // namespace korvi::dashboard
