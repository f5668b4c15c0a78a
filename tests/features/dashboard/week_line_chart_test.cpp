/*
 * Tests the weekly line chart in two layers: the painter's geometry and compact amount labels
 * computed from a canvas size without drawing, then the chart widget rendered to an image and
 * sampled at the best day's dot. The `week` helper turns a list of totals into consecutive day
 * buckets. The painter and the widget both take those buckets. For the widget test, the point
 * positions are recomputed from the widget's own canvas rect, so the expected dot lines up with
 * what was rendered.
 */
#include "features/dashboard/week_line_chart.h"
#include "features/dashboard/week_line_painter.h"
#include "support/ui_test_support.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace korvi::dashboard {
namespace {

using namespace Qt::StringLiterals;

// One bucket per total, on consecutive days starting at midnight on 10 June 2024. An empty list
// gives no buckets.
QList<data::DayBucket> week(const QList<qint64> &totals)
{
    QList<data::DayBucket> buckets;
    for (qsizetype i = 0; i < totals.size(); ++i)
        buckets.append({QDate(2024, 6, 10).addDays(i).startOfDay(), totals[i]}); // from a Monday
    return buckets;
}

TEST(WeekLinePainterTest, CompactLabels)
{
    // Below 1000 the amount is printed as is. Thousands are rounded to a whole "k": 1500 and 2499
    // both read 2k, and 999999 stays in thousands as 1000k. From one million up, amounts get one
    // decimal of "M": 12340000 reads 12.3M.
    const std::pair<qint64, const char *> cases[] = {
        {950, "950"}, {0, "0"}, {999, "999"}, {1000, "1k"}, {1500, "2k"}, {2499, "2k"},
        {999999, "1000k"}, {1000000, "1.0M"}, {2500000, "2.5M"}, {12340000, "12.3M"},
    };
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(WeekLinePainter::compact(amount), QString::fromLatin1(text)) << amount;
}

TEST(WeekLinePainterTest, PointsSitInTheBandBestDayOnTopAndEmptyDaysOnTheBottomLine)
{
    const QSizeF size(700, 180);
    const WeekLinePainter painter(week({0, 5000, 10000, 10000, 2500, 0, 0}));
    // The band is the canvas height less 22, here 180 - 22 = 158. Points hang 18 below the top and
    // scale with total / best: 5000 of 10000 lands at 18 + 79 = 97.
    const qreal h = size.height() - 22;
    EXPECT_DOUBLE_EQ(painter.bandHeight(size), h);
    const QList<QPointF> points = painter.points(size);
    ASSERT_EQ(points.size(), 7);
    EXPECT_DOUBLE_EQ(points[0].x(), 50);
    EXPECT_DOUBLE_EQ(points[6].x(), 650);
    EXPECT_DOUBLE_EQ(points[0].y(), 18 + h);
    EXPECT_DOUBLE_EQ(points[1].y(), 18 + 0.5 * h);
    EXPECT_DOUBLE_EQ(points[2].y(), 18);
    EXPECT_EQ(painter.bestIndex(), 2) << "the earlier of two equal best days";
    const std::optional<QRectF> label = painter.labelRect(size);
    ASSERT_TRUE(label);
    // A tolerance of half a pixel allows the label's width to round.
    EXPECT_NEAR(label->center().x(), points[2].x(), 0.5);
    // The best day sits at y 18, so a label placed above its point would start above the canvas.
    // It is clamped down instead.
    EXPECT_GE(label->top(), 0) << "a best point at the top pushes its label down to 0 at least";
}

TEST(WeekLinePainterTest, EdgeCases)
{
    const QSizeF size(300, 120);
    // Nothing collected: flat on the bottom line, the first dot the larger, no label.
    const WeekLinePainter flat(week({0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(flat.bestIndex(), 0);
    EXPECT_FALSE(flat.labelRect(size));
    for (const QPointF &point : flat.points(size))
        EXPECT_DOUBLE_EQ(point.y(), 18 + flat.bandHeight(size));

    // One bucket: in the middle of the width, with its label.
    const WeekLinePainter one(week({4200}));
    ASSERT_EQ(one.points(size).size(), 1);
    // Half of the 300 width.
    EXPECT_DOUBLE_EQ(one.points(size).first().x(), 150);
    EXPECT_TRUE(one.labelRect(size));

    // A best point at either edge keeps its label inside the canvas.
    const QSizeF narrow(70, 100);
    const std::optional<QRectF> left = WeekLinePainter(week({2500000, 1, 1, 1, 1, 1, 1})).labelRect(narrow);
    const std::optional<QRectF> right = WeekLinePainter(week({1, 1, 1, 1, 1, 1, 2500000})).labelRect(narrow);
    ASSERT_TRUE(left && right);
    EXPECT_DOUBLE_EQ(left->left(), 0);
    EXPECT_NEAR(right->right(), narrow.width(), 0.01);

    // No buckets gives no points, with no division by a zero best total.
    EXPECT_TRUE(WeekLinePainter({}).points(size).isEmpty());
}

TEST(WeekLineChartTest, DrawsTheCurveWithTheDayNamesUnderIt)
{
    ui::test::ensureTheme();
    WeekLineChart chart;
    EXPECT_EQ(chart.sizeHint().height(), 60) << "no bucket: an empty area 60 high";
    EXPECT_TRUE(chart.dayLabels().isEmpty());
    chart.setBuckets(week({1200, 3000, 0, 8000, 4000, 9500, 7000}));
    // The day names come from the bucket dates, Monday to Sunday, as short French names.
    EXPECT_EQ(chart.dayLabels(), (QStringList{u"lun"_s, u"mar"_s, u"mer"_s, u"jeu"_s, u"ven"_s, u"sam"_s, u"dim"_s}));
    const QImage image = ui::test::render(&chart, QSize(560, 180));
    ui::test::keepForLooking(image, u"week_line_chart"_s);
    // The best day's dot (Saturday, index 5) is drawn in violet on its point.
    const QPointF best = chart.painter().points(chart.canvasRect().size()).at(5);
    // The pixel sampled is 4 to the right of the point's centre, on the dot's ring. There it
    // should be strongly blue and weakly green.
    const QColor ring = image.pixelColor(int(best.x() + 4), int(best.y()));
    EXPECT_GT(ring.blue(), 150) << "violet ring";
    EXPECT_LT(ring.green(), 120);
}

} // namespace
} // namespace korvi::dashboard
