/*
 * Checks the photo pipeline: `compressPhoto` always re-encodes as JPEG at quality 70, with the
 * longer side brought to at most 480, while `shrinkIfTooBig` gives a result only when the longer
 * side is above 480. Both apply the EXIF orientation and give none for bytes that do not decode.
 * `compressPickedPhoto` returns the same bytes as `compressPhoto` but throws `UnusablePicture`
 * with an error code where the others give none. The `Job` variants return a QFuture that must
 * hold the same result. Source pictures come from test helpers that build, truncate or tag encoded
 * images.
 */
#include "data/photo/photo_compression.h"

#include "core/picture/unusable_picture.h"
#include "support/photo_test_images.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSize>
#include <gtest/gtest.h>

using korvi::data::compressPhoto;
using korvi::data::compressPhotoJob;
using korvi::data::compressPickedPhoto;
using korvi::data::shrinkIfTooBig;
using korvi::data::shrinkIfTooBigJob;
using korvi::test::decodeRaw;
using korvi::test::pictureBytes;

namespace {

bool isJpeg(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray("\xff\xd8\xff", 3));
}

QImage fromBytes(const QByteArray &bytes)
{
    return QImage::fromData(bytes);
}

} // namespace

// Worked case: 4000×3000 is scaled by 480/4000, giving 480×360. Pictures already within 480, like
// 480×480 or 12×7, are never enlarged, and `shrinkIfTooBig` gives none for them. `compressPhoto`
// still re-encodes them at their own size.
TEST(PhotoCompression, LongerSideBroughtTo480WithProportionsKept)
{
    const struct
    {
        QSize source;
        QSize result;
        bool shrunk;
    } cases[] = {
        {{4000, 3000}, {480, 360}, true}, {{1000, 3000}, {160, 480}, true}, {{600, 600}, {480, 480}, true},
        {{481, 481}, {480, 480}, true},   {{480, 480}, {480, 480}, false},  {{480, 300}, {480, 300}, false},
        {{12, 7}, {12, 7}, false},
    };
    for (const auto &c : cases) {
        const QString label = QStringLiteral("%1x%2").arg(c.source.width()).arg(c.source.height());
        const QByteArray png = pictureBytes(c.source.width(), c.source.height());

        // Every case decodes, so `compressPhoto` always has a value here.
        const std::optional<QByteArray> compressed = compressPhoto(png);
        ASSERT_TRUE(compressed.has_value()) << label.toStdString();
        EXPECT_TRUE(isJpeg(*compressed)) << label.toStdString();
        EXPECT_EQ(fromBytes(*compressed).size(), c.result) << label.toStdString();

        const std::optional<QByteArray> shrunk = shrinkIfTooBig(png);
        EXPECT_EQ(shrunk.has_value(), c.shrunk) << label.toStdString();
        if (shrunk) {
            EXPECT_EQ(fromBytes(*shrunk).size(), c.result) << label.toStdString();
        }
    }
}

TEST(PhotoCompression, EncodesAtQuality70)
{
    // At 200×150 no scaling happens, so the expected bytes only need the same RGB32 conversion and
    // the same quality setting.
    const QByteArray png = pictureBytes(200, 150);
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(70);
    ASSERT_TRUE(writer.write(QImage::fromData(png).convertToFormat(QImage::Format_RGB32)));

    // Byte-for-byte equality holds only if `compressPhoto` encodes this way.
    EXPECT_EQ(compressPhoto(png), expected);
}

TEST(PhotoCompression, ShrinkingAveragesPixels)
{
    // Alternating black and white columns: averaging gives grey, picking one pixel in
    // two would give pure black or pure white.
    QImage stripes(960, 960, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stripes.save(&buffer, "png"));

    const QImage result = fromBytes(compressPhoto(png).value());
    // 960 halves to 480, so each result pixel covers two source columns, one black and one white.
    ASSERT_EQ(result.size(), QSize(480, 480));
    const int grey = qGray(result.pixel(240, 240));
    // A grey between 90 and 170 shows that neighbouring pixels were blended.
    EXPECT_GT(grey, 90);
    EXPECT_LT(grey, 170);
}

TEST(PhotoCompression, AppliesTheExifOrientation)
{
    // Stored 960 × 480 but to be shown turned a quarter: a 480-high portrait.
    const QByteArray tagged = korvi::test::jpegWithOrientation(960, 480, 6);
    ASSERT_EQ(decodeRaw(tagged).size(), QSize(960, 480)) << "the fixture stores a landscape";

    const std::optional<QByteArray> compressed = compressPhoto(tagged);
    ASSERT_TRUE(compressed.has_value());
    // Turned a quarter, the stored 960×480 becomes 480×960, which is then scaled to 240×480.
    // Reading that size from the stored pixels shows the turn was applied to the pixels
    // themselves.
    EXPECT_EQ(decodeRaw(*compressed).size(), QSize(240, 480));
    EXPECT_EQ(decodeRaw(shrinkIfTooBig(tagged).value()).size(), QSize(240, 480));
}

TEST(PhotoCompression, TransparentPartsBecomeWhite)
{
    QImage clear(40, 30, QImage::Format_ARGB32);
    // The whole picture is transparent, so the pixel sampled in the middle tests how transparency
    // is filled.
    clear.fill(Qt::transparent);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(clear.save(&buffer, "png"));

    const QImage result = fromBytes(compressPhoto(png).value());
    // JPEG has no alpha, and the transparent pixels come out near white rather than black.
    EXPECT_GT(qGray(result.pixel(20, 15)), 245);
}

TEST(PhotoCompression, BytesThatAreNoPictureGiveNone)
{
    const QByteArray jpeg = pictureBytes(800, 600, "jpeg");
    const struct
    {
        const char *label;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("Liste des prix\nRiz 2500\nHuile 7000\n")},
        {"truncated JPEG", jpeg.left(20)},
        {"zeros", QByteArray(4096, '\0')},
    };
    for (const auto &c : cases) {
        // Empty, text, truncated and all-zero inputs give none from both functions, not an
        // exception.
        EXPECT_EQ(compressPhoto(c.bytes), std::nullopt) << c.label;
        EXPECT_EQ(shrinkIfTooBig(c.bytes), std::nullopt) << c.label;
    }
}

// A picture cut short (a copy or a download that stopped) or too large to decode gives
// no photo: never a grey-filled copy that would replace the file on the device.
struct UnusableCase
{
    // Used as the test's name suffix through the name generator of the suite.
    const char *name;
    const char *format;
    int percent; // of the bytes kept; 100 for the huge picture
    korvi::core::ErrorCode code;
};

class PhotoCompressionUnusableTest : public ::testing::TestWithParam<UnusableCase>
{
protected:
    // A percent of 100 selects the 20000×20000 PNG; every other percent keeps that share of the
    // bytes of a 1200×900 picture.
    static QByteArray bytesOf(const UnusableCase &c)
    {
        if (c.percent == 100)
            return korvi::test::blackPng(20000, 20000);
        return korvi::test::cutShort(pictureBytes(1200, 900, c.format), c.percent);
    }
};

TEST_P(PhotoCompressionUnusableTest, GivesNoPhotoAndAPickIsRefused)
{
    const QByteArray bytes = bytesOf(GetParam());
    // All the entry points refuse the picture: three give none, and the picking one throws with
    // the expected code.
    EXPECT_EQ(compressPhoto(bytes), std::nullopt);
    EXPECT_EQ(shrinkIfTooBig(bytes), std::nullopt);
    EXPECT_EQ(shrinkIfTooBigJob(bytes).result(), std::nullopt);
    try {
        compressPickedPhoto(bytes);
        ADD_FAILURE() << "the picked picture was taken";
    } catch (const korvi::core::UnusablePicture &refused) {
        EXPECT_EQ(refused.code(), GetParam().code);
    }
}

// The generator names each case after `name`; the names only use characters that gtest allows in
// test names.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PhotoCompressionUnusableTest,
    ::testing::Values(UnusableCase{"jpeg_cut_at_10", "jpeg", 10, korvi::core::ErrorCode::pictureDamaged},
                      UnusableCase{"jpeg_cut_at_50", "jpeg", 50, korvi::core::ErrorCode::pictureDamaged},
                      UnusableCase{"jpeg_cut_at_90", "jpeg", 90, korvi::core::ErrorCode::pictureDamaged},
                      UnusableCase{"png_cut_at_10", "png", 10, korvi::core::ErrorCode::pictureDamaged},
                      UnusableCase{"png_cut_at_50", "png", 50, korvi::core::ErrorCode::pictureDamaged},
                      UnusableCase{"png_cut_at_90", "png", 90, korvi::core::ErrorCode::pictureDamaged},
                      UnusableCase{"png_20000_square", "png", 100, korvi::core::ErrorCode::pictureTooLarge}),
    [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

TEST(PhotoCompression, APickedPictureIsCompressedAndBytesThatAreNoPictureAreRefusedAsDamaged)
{
    const QByteArray png = pictureBytes(1200, 900);
    // A valid pick gives exactly the bytes of `compressPhoto`.
    EXPECT_EQ(compressPickedPhoto(png), compressPhoto(png).value());
    for (const QByteArray &bytes : {QByteArray("pas une image"), QByteArray()}) {
        try {
            compressPickedPhoto(bytes);
            ADD_FAILURE() << "taken as a photo: " << bytes.toStdString();
        } catch (const korvi::core::UnusablePicture &refused) {
            // Both text and empty bytes are refused as damaged, not as too large.
            EXPECT_EQ(refused.code(), korvi::core::ErrorCode::pictureDamaged) << bytes.toStdString();
        }
    }
}

TEST(PhotoCompression, JobsGiveTheSameResultsFromAWorker)
{
    const QByteArray big = pictureBytes(1200, 900);
    const QByteArray small = pictureBytes(300, 200);

    QFuture<std::optional<QByteArray>> compressed = compressPhotoJob(big);
    QFuture<std::optional<QByteArray>> notShrunk = shrinkIfTooBigJob(small);
    QFuture<std::optional<QByteArray>> undecodable = compressPhotoJob(QByteArray("pas une image"));

    EXPECT_EQ(compressed.result(), compressPhoto(big));
    // The 1200×900 source is scaled by 0.4, giving 480×360.
    EXPECT_EQ(fromBytes(compressed.result().value()).size(), QSize(480, 360));
    // 300×200 is within the limit, so the shrink job gives none.
    EXPECT_EQ(notShrunk.result(), std::nullopt);
    EXPECT_EQ(undecodable.result(), std::nullopt);
}
