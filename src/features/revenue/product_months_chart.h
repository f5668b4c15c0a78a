#pragma once

#include "data/repositories/reports/month_bucket.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

namespace korvi::revenue {

// The twelve bars of a product's months: one column per month sharing the width, each
// bar's height measured against the best month, the current month in the accent
// colour, the month's abbreviation under it.
class ProductMonthsChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 150;
    static constexpr int tallestBar = 110;
    static constexpr int shortestBar = 3;

    explicit ProductMonthsChart(QWidget *parent = nullptr);

    // `currentMonth` is any moment of the month drawn in the accent colour.
    void setBuckets(QList<data::MonthBucket> buckets, const QDateTime &currentMonth);

    // The bar of each bucket in logical pixels, in order.
    QList<int> barHeights() const;
    // Which buckets are drawn as the current month.
    QList<bool> highlighted() const;

    // revenue × 110 ÷ reference, kept between 3 and 110; 3 when the reference is not positive.
    static int barHeight(qint64 revenue, qint64 reference);
    // "Janv" … "Déc".
    static QString monthAbbreviation(int month);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<data::MonthBucket> m_buckets;
    QDateTime m_currentMonth;
};

} // namespace korvi::revenue
