/*
 * Checks that FlowLayout wraps fixed-size tiles into rows by the width it gets, and reports a
 * height for each width to match. It also checks that FittingScrollArea asks for its content's
 * height at a width, capped by a maximum content height, and that this still holds when the area
 * sits inside a vertical layout. Both tests build their content with the tiles helper.
 */
#include "ui/fitting_scroll_area.h"
#include "ui/flow_layout.h"
#include "support/ui_test_support.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

// Ten 40 × 30 tiles with gaps of 10 in both directions.
QWidget *tiles(QList<QWidget *> *made = nullptr)
{
    auto *holder = new QWidget;
    auto *flow = new FlowLayout(holder, 10, 10);
    for (int i = 0; i < 10; ++i) {
        auto *tile = new QWidget;
        tile->setFixedSize(40, 30);
        flow->addWidget(tile);
        // Tests that only need heights pass no list.
        if (made)
            made->append(tile);
    }
    return holder;
}

TEST(FlowLayoutTest, WrapsAtTheWidthAndGrowsInHeightAsTheWidthShrinks)
{
    QList<QWidget *> made;
    std::unique_ptr<QWidget> holder(tiles(&made));
    // 4 tiles take 4 × 40 + 3 × 10 = 190: at 200 a row holds four, at 189 three.
    EXPECT_EQ(holder->layout()->heightForWidth(200), 3 * 30 + 2 * 10);
    // At 189 a row holds three, so the ten tiles take four rows (3, 3, 3, 1): 4 × 30 + 3 × 10 =
    // 150.
    EXPECT_EQ(holder->layout()->heightForWidth(189), 4 * 30 + 3 * 10);
    EXPECT_EQ(holder->layout()->heightForWidth(1000), 30);
    // A width of 10 is narrower than a single tile, yet each row still takes one, so there are ten
    // rows.
    EXPECT_EQ(holder->layout()->heightForWidth(10), 10 * 30 + 9 * 10) << "one per row, never none";

    holder->resize(200, 200);
    holder->layout()->activate();
    // The fourth tile sits at x = 3 × (40 + 10) = 150. The fifth wraps to y = 30 + 10 = 40.
    EXPECT_EQ(made[3]->geometry(), QRect(150, 0, 40, 30));
    EXPECT_EQ(made[4]->geometry(), QRect(0, 40, 40, 30));
    made[0]->hide();
    holder->layout()->activate();
    EXPECT_EQ(made[1]->pos(), QPoint(0, 0)) << "a hidden item takes no place";
}

TEST(FittingScrollAreaTest, AsksForItsContentUpToTheCeilingMeasuredAtItsWidth)
{
    FittingScrollArea area;
    area.setWidget(tiles());
    EXPECT_TRUE(area.hasHeightForWidth());
    // 110 is the three-row height the layout gives at 200, so the area adds nothing around its
    // content.
    EXPECT_EQ(area.heightForWidth(200), 110);
    area.setMaximumContentHeight(80);
    EXPECT_EQ(area.heightForWidth(200), 80);
    // At 1000 the single row of 30 is under the cap of 80, so the smaller value wins.
    EXPECT_EQ(area.heightForWidth(1000), 30);

    // Inside a column, the column's own height for a width follows the content.
    QWidget column;
    auto *layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inner = new FittingScrollArea;
    inner->setWidget(tiles());
    layout->addWidget(inner);
    // The column has zero margins, so its height equals the inner area's 110.
    EXPECT_EQ(column.layout()->heightForWidth(200), 110);
}

} // namespace
} // namespace korvi::ui
