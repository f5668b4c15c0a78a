/*
 * Tests PhotoService::pick and PhotoService::discard. pick reads a chosen picture, shrinks it to a
 * JPEG, and stores it in the current photo folder under a name built from the service's
 * millisecond clock. discard deletes a stored photo given by bare name. SetUp clears PhotoPaths,
 * so every test starts with no folder; pick prepares the folder itself on first use. The fixture's
 * clock returns one fixed value, so every pick in a test yields the same file name. Results are
 * read with QFuture::result(), which rethrows the exception a failed future carries.
 */
#include "core/picture/unusable_picture.h"
#include "data/photo/photo_paths.h"
#include "data/photo/photo_service.h"

#include "support/photo_test_images.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <stdexcept>

using korvi::data::PhotoPaths;
using korvi::data::PhotoService;

namespace {

class PhotoServicePick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No folder prepared yet, as at start-up.
        PhotoPaths::useShopIn(QString(), QString());
        ASSERT_EQ(PhotoPaths::dir(), std::nullopt);
    }

    QString pickedFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_env.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QByteArray stored(const QString &name)
    {
        // Reads from whatever folder PhotoPaths holds at that moment; value() throws if none is
        // prepared.
        QFile file(PhotoPaths::dir().value() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    korvi::test::TempEnv m_env;
    // The stored name is product_, then this number, then .jpg.
    PhotoService m_service{[] { return qint64(1700000000123); }};
};

} // namespace

TEST_F(PhotoServicePick, StoresAShrunkJpegInThePhotoFolder)
{
    const QString picked = pickedFile(QStringLiteral("IMG_2041.png"), korvi::test::pictureBytes(2000, 1500));

    const std::optional<QString> name = m_service.pick(picked).result();

    EXPECT_EQ(name, QStringLiteral("product_1700000000123.jpg"));
    ASSERT_TRUE(PhotoPaths::dir().has_value()) << "the first pick prepares the folder";
    EXPECT_TRUE(PhotoPaths::dir()->endsWith(QStringLiteral("/photos")));
    // 2000×1500 is scaled to 480 wide, keeping the 4:3 ratio, which gives 480×360.
    EXPECT_EQ(QImage::fromData(stored(name.value()), "JPEG").size(), QSize(480, 360));
}

TEST_F(PhotoServicePick, PicturesTooLargeOrCutShortAreRefusedAndNothingIsStored)
{
    using korvi::core::ErrorCode;
    // Each refused picture must leave the prepared photo folder without any file.
    for (const auto &c : korvi::test::unusablePictures()) {
        const QString picked = pickedFile(c.fileName, c.bytes);
        try {
            m_service.pick(picked).result();
            ADD_FAILURE() << c.fileName.toStdString() << " was stored";
        } catch (const korvi::core::UnusablePicture &refused) {
            EXPECT_EQ(refused.code(), c.tooLarge ? ErrorCode::pictureTooLarge : ErrorCode::pictureDamaged)
                << c.fileName.toStdString();
        }
        ASSERT_TRUE(PhotoPaths::dir().has_value());
        EXPECT_EQ(QDir(*PhotoPaths::dir()).entryList(QDir::Files), QStringList()) << c.fileName.toStdString();
    }
}

TEST_F(PhotoServicePick, TheSameMillisecondGivesTheSameNameAndTheLastPictureWins)
{
    const QString first = pickedFile(QStringLiteral("a.png"), korvi::test::pictureBytes(100, 50));
    const QString second = pickedFile(QStringLiteral("b.png"), korvi::test::pictureBytes(50, 100));

    const QString name = m_service.pick(first).result().value();
    EXPECT_EQ(m_service.pick(second).result(), name);
    // Both picks write to the same name, so the second, 50×100, overwrites the first.
    EXPECT_EQ(QImage::fromData(stored(name)).size(), QSize(50, 100));
}

TEST_F(PhotoServicePick, NothingPickedOrNoFolderGivesNone)
{
    EXPECT_EQ(m_service.pick(std::nullopt).result(), std::nullopt);

    const QString picked = pickedFile(QStringLiteral("a.png"), korvi::test::pictureBytes(100, 50));
    qputenv("HOME", picked.toUtf8()); // no application-support folder can be made
    EXPECT_EQ(m_service.pick(picked).result(), std::nullopt);
}

TEST_F(PhotoServicePick, AFileThatCannotBeReadFailsTheFuture)
{
    // A missing source file gives a failed future, not a none result.
    QFuture<std::optional<QString>> future = m_service.pick(m_env.filePath(QStringLiteral("disparu.jpg")));
    EXPECT_THROW(future.result(), std::runtime_error);
}

TEST_F(PhotoServicePick, AFolderThatRefusesTheWriteFailsTheFuture)
{
    const QString folder = PhotoPaths::init().value();
    // A folder stands where the photo file would go.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/product_1700000000123.jpg/x")));
    const QString picked = pickedFile(QStringLiteral("a.png"), korvi::test::pictureBytes(100, 50));

    EXPECT_THROW(m_service.pick(picked).result(), std::runtime_error);
}

TEST_F(PhotoServicePick, DiscardRemovesOnlyABareNameInThePhotoFolder)
{
    const QString picked = pickedFile(QStringLiteral("a.png"), korvi::test::pictureBytes(100, 50));
    const QString name = m_service.pick(picked).result().value();
    const QString outside = pickedFile(QStringLiteral("kept.jpg"), QByteArray("x"));

    EXPECT_FALSE(PhotoService::discard(outside)) << "a full path may be shared with other rows";
    // A relative path with .. is refused as well, and kept.jpg survives.
    EXPECT_FALSE(PhotoService::discard(QStringLiteral("../kept.jpg")));
    EXPECT_FALSE(PhotoService::discard(QString()));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(PhotoService::discard(name));
    EXPECT_FALSE(QFile::exists(PhotoPaths::dir().value() + u'/' + name));
    EXPECT_FALSE(PhotoService::discard(name)) << "already gone";
}
