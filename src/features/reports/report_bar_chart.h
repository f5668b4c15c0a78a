#pragma once

#include "data/repositories/reports/day_bucket.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace korvi::reports {

// The money received on each day of the period as columns of equal width: a bar
// growing up from a common base line, violet to pink, never thinner than 2 % of the
// height so that a day without money still shows; above the first highest bar its
// amount; under each bar the short weekday (fewer than 11 days) or the day of the
// month, every n-th day when they would not fit side by side, and past two months the
// short name of each month under its first day instead. "Aucune vente sur la période"
// without days.
class ReportBarChart : public QWidget
{
    Q_OBJECT

public:
    explicit ReportBarChart(QWidget *parent = nullptr);

    void setBuckets(const QList<data::DayBucket> &buckets);
    const QList<data::DayBucket> &buckets() const { return m_buckets; }

    // The column whose amount is written above it: the first with the highest total;
    // -1 without days.
    int highlightedIndex() const { return m_highlighted; }
    // Each bar's height as a share of the bar area, between 0.02 and 1.
    QList<double> barShares() const;
    // The label under each column.
    QStringList columnLabels() const;

    // The labels drawn under the columns at the current width, left to right, none
    // touching the next: each with its text and the box its text takes.
    struct DrawnLabel
    {
        QString text;
        QRectF box;
    };
    QList<DrawnLabel> drawnLabels() const;

    QSize sizeHint() const override { return {480, 200}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<data::DayBucket> m_buckets;
    qint64 m_scale = 1;
    int m_highlighted = -1;
};

} // namespace korvi::reports
