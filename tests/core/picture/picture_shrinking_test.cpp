// Pictures made smaller for the logo, the promotions and the product photos: the
// longer side brought within the bound, proportions kept, never a side of nothing.

#include "core/picture/picture_shrinking.h"
#include "support/photo_test_images.h"

#include <QImage>
#include <gtest/gtest.h>

namespace korvi::core {
namespace {

// One size case: the picture's size, the bound on its longer side and the size expected after
// shrinking.
struct ShrinkCase
{
    const char *name;
    QSize input;
    int maxSide;
    QSize expected;
};

class PictureShrinkingTest : public ::testing::TestWithParam<ShrinkCase>
{
};

TEST_P(PictureShrinkingTest, TheLongerSideComesWithinTheBoundAndNoSideToNothing)
{
    const ShrinkCase &c = GetParam();
    // shrunkSize takes the bound as a square. shrinkPicture must then produce a picture of the
    // very size it computes.
    EXPECT_EQ(shrunkSize(c.input, QSize(c.maxSide, c.maxSide)), c.expected);

    const QByteArray shrunk = shrinkPicture(test::pictureBytes(c.input.width(), c.input.height(), "png"),
                                            {.maxSide = c.maxSide, .jpegQuality = 75});
    const QImage decoded = QImage::fromData(shrunk, "jpeg");
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), c.expected);
}

// 960×720 at 480 halves to 480×360. For 400×1201 at 600, 400×600/1201 ≈ 199.8 rounds to 200. For
// 3000×8 at 600, 8×0.2 = 1.6 rounds to 2. For 30000×1 at 480 the 1 would scale to 0.016 and is
// kept at 1. Pictures already within the bound keep their size.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureShrinkingTest,
                         ::testing::Values(ShrinkCase{"wide_strip", {30000, 1}, 480, {480, 1}},
                                           ShrinkCase{"tall_strip", {1, 30000}, 1600, {1, 1600}},
                                           ShrinkCase{"thin_band", {3000, 8}, 600, {600, 2}},
                                           ShrinkCase{"landscape", {960, 720}, 480, {480, 360}},
                                           ShrinkCase{"portrait_rounded", {400, 1201}, 600, {200, 600}},
                                           ShrinkCase{"already_small", {300, 200}, 480, {300, 200}}),
                         [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace korvi::core
