// The picture of a promotion: brought down to 1600 pixels on its longer side, as a
// JPEG, and written to the temporary folder by the worker's preparation.

#include "features/publicity/publicity_jpeg.h"

#include "core/picture/unusable_picture.h"
#include "features/publicity/photo_preview.h"
#include "support/photo_test_images.h"
#include "support/temp_env.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvi::publicity {
namespace {

// One resize case: name becomes the test suffix, input is the source size, format is how the
// source bytes are encoded, expected is the JPEG size.
struct SizeCase
{
    const char *name;
    QSize input;
    const char *format;
    QSize expected;
};

class PublicityJpegSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

// Reads only the header through QImageReader, and also checks the output is JPEG, so a correctly
// sized picture in another format still fails.
QSize jpegSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    return reader.size();
}

TEST_P(PublicityJpegSizeTest, TheLongerSideIsBroughtDownTo1600)
{
    const SizeCase &c = GetParam();
    const QByteArray jpeg = publicityJpeg(test::pictureBytes(c.input.width(), c.input.height(), c.format));
    EXPECT_EQ(jpegSize(jpeg), c.expected);
}

// Worked scales: 4000 × 3000 times 0.4 is 1600 × 1200, 1000 × 2000 times 0.8 is 800 × 1600, 2400
// square times 2/3 is 1600 square, and 1600 × 900 already fits so it is unchanged.
INSTANTIATE_TEST_SUITE_P(Sizes, PublicityJpegSizeTest,
                         ::testing::Values(SizeCase{"landscape", {4000, 3000}, "jpeg", {1600, 1200}},
                                           SizeCase{"portrait", {1000, 2000}, "png", {800, 1600}},
                                           SizeCase{"already_small", {1600, 900}, "png", {1600, 900}},
                                           SizeCase{"square", {2400, 2400}, "jpeg", {1600, 1600}}),
                         [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

TEST(PublicityJpegTest, ThePictureIsTurnedAsItsMetadataSaysAndBytesThatAreNoPictureAreRefused)
{
    // Stored 3200 × 1000, to be shown a quarter turned: 1000 × 3200 becomes 500 × 1600.
    EXPECT_EQ(jpegSize(publicityJpeg(test::jpegWithOrientation(3200, 1000, 6))), QSize(500, 1600));
    // FAIL is reached only when nothing is thrown; the catch checks the exact message.
    try {
        publicityJpeg(QByteArray("pas une image"));
        FAIL() << "no error";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "Invalid image");
    }
}

TEST(PublicityJpegTest, ThePreparedPhotoIsWrittenToTheFolderUnderATimeName)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("arrivage.png"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::pictureBytes(4000, 3000, "png"));
    }
    // The name is the time in microseconds: 1'700'000'000'123 milliseconds gives
    // publicity-1700000000123000.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);
    const QString written = preparePublicityPhoto(source, folder.path(), now);
    EXPECT_EQ(written, folder.path() + QStringLiteral("/publicity-1700000000123000.jpg"));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpegSize(file.readAll()), QSize(1600, 1200));

    // A source file that does not exist throws runtime_error.
    EXPECT_THROW(preparePublicityPhoto(folder.filePath(QStringLiteral("absente.png")), folder.path(), now),
                 std::runtime_error);
}

// A picture with too many pixels, cut short or no picture at all gives no promotion
// photo and no file.
TEST(PublicityJpegTest, APictureTooLargeOrCutShortIsRefusedAndNothingIsWritten)
{
    QTemporaryDir sources;
    QTemporaryDir prepared;
    // Each unusable case is written as its own source file, must throw UnusablePicture, and must
    // leave the output folder empty.
    for (const auto &c : test::unusablePictures()) {
        const QString source = sources.filePath(c.fileName);
        {
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        EXPECT_THROW(preparePublicityPhoto(source, prepared.path(), QDateTime::currentDateTimeUtc()),
                     core::UnusablePicture)
            << c.fileName.toStdString();
        EXPECT_EQ(QDir(prepared.path()).entryList(QDir::Files), QStringList()) << c.fileName.toStdString();
    }
}

// A picture only one pixel across is prepared and shown like any other.
class PublicityThinPhotoTest : public ::testing::TestWithParam<SizeCase>
{
};

// A 30000-pixel strip scaled to 1600 keeps its one-pixel side at 1 rather than 0, and an ordinary
// picture under the limit keeps its size.
TEST_P(PublicityThinPhotoTest, IsPreparedAndShownInThePreview)
{
    const SizeCase &c = GetParam();
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("bande.png"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::pictureBytes(c.input.width(), c.input.height(), c.format));
    }
    const QString prepared = preparePublicityPhoto(source, folder.path(), QDateTime::currentDateTimeUtc());
    QFile file(prepared);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpegSize(file.readAll()), c.expected);

    PhotoPreview preview;
    preview.resize(400, 200);
    preview.setPath(prepared);
    // Waiting for either state ends the wait on an unreadable result too, so the two checks below
    // tell which one was reached.
    ASSERT_TRUE(test::waitUntil([&] { return preview.hasPicture() || preview.isUnreadable(); }));
    EXPECT_TRUE(preview.hasPicture());
    EXPECT_FALSE(preview.isUnreadable());
}

INSTANTIATE_TEST_SUITE_P(Strips, PublicityThinPhotoTest,
                         ::testing::Values(SizeCase{"wide", {30000, 1}, "png", {1600, 1}},
                                           SizeCase{"tall", {1, 30000}, "png", {1, 1600}},
                                           SizeCase{"ordinary", {1200, 900}, "jpeg", {1200, 900}}),
                         [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace korvi::publicity
