// The one rule by which pictures given by the user are decoded: pictures with more
// pixels than may be held are refused as too large, pictures cut short or damaged and
// bytes that are no picture as damaged; whole pictures come through.

#include "core/picture/picture_reading.h"
#include "core/picture/picture_shrinking.h"
#include "core/picture/unusable_picture.h"
#include "support/photo_test_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <functional>
#include <gtest/gtest.h>

namespace korvi::core {
namespace {

QByteArray progressiveJpeg(int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(QImage::fromData(test::pictureBytes(width, height, "png")));
    return bytes;
}

struct RefusalCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    ErrorCode code;
};

class PictureRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(PictureRefusalTest, IsRefusedWithItsCodeAndNothingIsShrunk)
{
    const QByteArray bytes = GetParam().bytes();
    try {
        readPicture(bytes);
        FAIL() << "the picture was read";
    } catch (const UnusablePicture &refused) {
        EXPECT_STREQ(errorCodeName(refused.code()), errorCodeName(GetParam().code));
    }
    EXPECT_THROW(shrinkPicture(bytes, {.maxSide = 480}), UnusablePicture);
}

QByteArray cut(const char *format, int percent)
{
    return test::cutShort(test::pictureBytes(800, 600, format), percent);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRefusalTest,
    ::testing::Values(
        // 1.2 MB of file, 1.6 GB of pixels: more than any image reader may take.
        RefusalCase{"png_20000_square", [] { return test::blackPng(20000, 20000); }, ErrorCode::pictureTooLarge},
        RefusalCase{"jpeg_cut_at_10", [] { return cut("jpeg", 10); }, ErrorCode::pictureDamaged},
        RefusalCase{"jpeg_cut_at_50", [] { return cut("jpeg", 50); }, ErrorCode::pictureDamaged},
        RefusalCase{"jpeg_cut_at_90", [] { return cut("jpeg", 90); }, ErrorCode::pictureDamaged},
        RefusalCase{"jpeg_without_its_last_two_bytes", [] { return test::pictureBytes(800, 600, "jpeg").chopped(2); },
                    ErrorCode::pictureDamaged},
        RefusalCase{"progressive_jpeg_cut_at_90", [] { return test::cutShort(progressiveJpeg(800, 600), 90); },
                    ErrorCode::pictureDamaged},
        RefusalCase{"png_cut_at_10", [] { return cut("png", 10); }, ErrorCode::pictureDamaged},
        RefusalCase{"png_cut_at_50", [] { return cut("png", 50); }, ErrorCode::pictureDamaged},
        RefusalCase{"png_cut_at_90", [] { return cut("png", 90); }, ErrorCode::pictureDamaged},
        // Bytes no decoder recognises cannot be opened either: to the user, a damaged picture.
        RefusalCase{"text", [] { return QByteArray("pas une image"); }, ErrorCode::pictureDamaged},
        RefusalCase{"zeros", [] { return QByteArray(4096, '\0'); }, ErrorCode::pictureDamaged},
        RefusalCase{"empty", [] { return QByteArray(); }, ErrorCode::pictureDamaged}),
    [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

TEST(PictureReading, WholePicturesAreReadWhateverFollowsTheirEnd)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"jpeg", test::pictureBytes(800, 600, "jpeg")},
        {"progressive jpeg", progressiveJpeg(800, 600)},
        // Some cameras append a second, smaller picture after the first one's end.
        {"jpeg followed by more bytes",
         test::pictureBytes(800, 600, "jpeg") + test::cutShort(test::pictureBytes(160, 120, "jpeg"), 50)},
        {"png", test::pictureBytes(800, 600, "png")},
        {"black png", test::blackPng(800, 600)},
    };
    for (const auto &c : cases) {
        try {
            EXPECT_EQ(readPicture(c.bytes).size(), QSize(800, 600)) << c.name;
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// The limit is the image readers' own, counted at 32 bits a pixel at least.
class PictureLimitTest : public ::testing::Test
{
protected:
    void SetUp() override { QImageReader::setAllocationLimit(1); } // 1 MB: 262 144 pixels
    void TearDown() override { QImageReader::setAllocationLimit(m_limit); }

private:
    int m_limit = QImageReader::allocationLimit();
};

TEST_F(PictureLimitTest, FollowsTheReadersLimitAtFourBytesAPixel)
{
    EXPECT_EQ(readPicture(test::blackPng(512, 512)).size(), QSize(512, 512)) << "exactly 1 MB";
    EXPECT_THROW(readPicture(test::blackPng(513, 512)), UnusablePicture);
    EXPECT_THROW(readPicture(test::pictureBytes(600, 600, "jpeg")), UnusablePicture);

    // One bit a pixel would fit as stored, but not as the 32-bit picture it is turned into.
    QImage mono(1024, 1024, QImage::Format_Mono);
    mono.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(mono.save(&buffer, "png"));
    EXPECT_THROW(readPicture(png), UnusablePicture);

    QImageReader::setAllocationLimit(0); // no limit at all
    EXPECT_EQ(readPicture(test::blackPng(513, 512)).size(), QSize(513, 512));
}

} // namespace
} // namespace korvi::core
