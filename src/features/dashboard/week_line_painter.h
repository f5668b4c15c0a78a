#pragma once

#include "data/repositories/reports/day_bucket.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace korvi::dashboard {

// Draws the money of each day as a smooth curve over a light grid: the shaded area
// under it, a dot per day, the best day's dot larger with its amount above it. Works
// for any number of buckets, oldest first.
class WeekLinePainter
{
public:
    // Space above the plot band for the best day's label, and below it.
    static constexpr qreal topSpace = 18;
    static constexpr qreal bottomSpace = 4;

    explicit WeekLinePainter(QList<data::DayBucket> buckets);

    void paint(QPainter &painter, const QSizeF &size) const;

    // "950", "2k" (1 500), "1000k" (999 999), "2.5M" (2 500 000).
    static QString compact(qint64 amount);

    // The geometry of a canvas of `size`, as paint() draws it.
    qreal bandHeight(const QSizeF &size) const;
    QList<QPointF> points(const QSizeF &size) const;
    // The first index holding the largest amount; none without a bucket.
    std::optional<qsizetype> bestIndex() const;
    // Where the best day's label goes; none when the best amount is not above 0.
    std::optional<QRectF> labelRect(const QSizeF &size) const;

    const QList<data::DayBucket> &buckets() const { return m_buckets; }

private:
    QList<data::DayBucket> m_buckets;
};

} // namespace korvi::dashboard
