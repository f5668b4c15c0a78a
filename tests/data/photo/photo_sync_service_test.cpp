/*
 * Tests PhotoSyncService, which for one shop uploads local photos of live products that the remote
 * lacks and downloads those missing locally. It records each photo handled in photo_uploads, so
 * later runs skip it. MemoryPhotoRemote acts as the storage: it keeps objects in a hash keyed by
 * shop and name, logs every request in order, and can fail every call as if offline. Each sync()
 * builds a new service over the shared database, remote and folder, then runs it for kShop and
 * waits. Tests compare the request log, the bytes on both sides and the recorded names.
 */
#include "core/live/failed_future.h"
#include "core/live/ready_future.h"
#include "data/photo/photo_sync_service.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/sync/photo_remote.h"
#include "support/photo_test_images.h"
#include "support/shop_db.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace korvi::data {
namespace {

using korvi::test::await;

const QString kShop = QStringLiteral("8a0d5a8e-3a55-4f55-9d1e-0d6c1e0b7a11");

// The storage held in memory; "shop/name" → bytes, with every request recorded.
class MemoryPhotoRemote final : public PhotoRemote
{
public:
    // Keyed by shopId/fileName. Tests preload it with pictures that come from another till.
    QHash<QString, QByteArray> objects;
    // Logged before the offline check, so failed attempts appear too.
    QStringList requests;
    bool offline = false;

    QFuture<void> upload(const QString &shopId, const QString &fileName, const QByteArray &bytes) override
    {
        requests.append(QStringLiteral("upload ") + fileName);
        if (offline)
            return core::failedFuture<void>(std::make_exception_ptr(std::runtime_error("offline")));
        objects.insert(shopId + u'/' + fileName, bytes);
        return core::finishedFuture();
    }
    QFuture<std::optional<QByteArray>> download(const QString &shopId, const QString &fileName) override
    {
        requests.append(QStringLiteral("download ") + fileName);
        if (offline)
            return core::failedFuture<std::optional<QByteArray>>(std::make_exception_ptr(std::runtime_error("offline")));
        const auto found = objects.constFind(shopId + u'/' + fileName);
        // A missing object is a successful empty result, not a failure.
        return core::readyFuture(found == objects.constEnd() ? std::nullopt : std::optional(*found));
    }
};

class PhotoSyncServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder())); }

    QString folder() const { return m_files.filePath(QStringLiteral("photos")); }
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile in(path);
        // A missing or unreadable file gives empty bytes, so a comparison fails instead of
        // throwing.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    Product product(const QString &name, const std::optional<QString> &photo)
    {
        return await(products.createProduct(ProductFields{.name = name, .photoPath = photo}, 1));
    }

    QStringList uploadedNames()
    {
        return await(shop.db().run([](SqlConnection &c) {
            QStringList names;
            // Sorted by name, so comparisons do not depend on the order rows were written.
            for (const SqlRow &row : c.select(QStringLiteral("SELECT \"name\" FROM \"photo_uploads\" ORDER BY 1")))
                names.append(row.at(0).toString());
            return names;
        }));
    }

    void sync()
    {
        PhotoSyncService service(shop.db(), remote, folder());
        QFuture<PhotoSyncReport> done = service.run(kShop);
        // A failed ASSERT here ends only sync(), not the calling test.
        ASSERT_TRUE(korvi::test::waitUntil([&done] { return done.isFinished(); }, 20000));
        done.waitForFinished();
    }

    korvi::test::TempShopDatabase shop;
    ProductsRepository products{shop.db(), [] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC); }};
    MemoryPhotoRemote remote;

private:
    QTemporaryDir m_files;
};

TEST_F(PhotoSyncServiceTest, UploadsNewPicturesOnceShrinkingLargeOnesAndDownloadsMissingOnes)
{
    const QByteArray small = korvi::test::pictureBytes(100, 80, "png");
    write(file(QStringLiteral("petit.png")), small);
    write(file(QStringLiteral("grand.jpg")), korvi::test::pictureBytes(1200, 900, "jpeg"));
    const QByteArray fromOtherTill = korvi::test::pictureBytes(60, 40, "jpeg");
    remote.objects.insert(kShop + QStringLiteral("/ailleurs.jpg"), fromOtherTill);
    // The spaces are trimmed, so both Savon rows share petit.png and it is uploaded once.
    product(QStringLiteral("Savon"), QStringLiteral(" petit.png "));
    product(QStringLiteral("Savon bis"), QStringLiteral("petit.png"));
    product(QStringLiteral("Riz"), QStringLiteral("grand.jpg"));
    // Only on the remote, so it is downloaded.
    product(QStringLiteral("Huile"), QStringLiteral("ailleurs.jpg"));
    // On neither side: the download finds nothing and nothing is recorded, so every run asks
    // again.
    product(QStringLiteral("Absent"), QStringLiteral("nulle-part.jpg"));

    sync();

    EXPECT_EQ(remote.requests, (QStringList{QStringLiteral("upload petit.png"), QStringLiteral("upload grand.jpg"),
                                            QStringLiteral("download ailleurs.jpg"),
                                            QStringLiteral("download nulle-part.jpg")}));
    EXPECT_EQ(remote.objects.value(kShop + QStringLiteral("/petit.png")), small) << "a small photo goes unchanged";
    const QImage shrunk = korvi::test::decodeRaw(read(file(QStringLiteral("grand.jpg"))));
    // 1200×900 is shrunk to 480 wide. The local file is replaced, and those same bytes go to the
    // remote.
    EXPECT_EQ(shrunk.width(), 480) << "the large photo was replaced on the device";
    EXPECT_EQ(remote.objects.value(kShop + QStringLiteral("/grand.jpg")), read(file(QStringLiteral("grand.jpg"))));
    EXPECT_EQ(read(file(QStringLiteral("ailleurs.jpg"))), fromOtherTill);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("nulle-part.jpg"))));
    // Downloaded names are recorded beside uploaded ones; the absent one is not.
    EXPECT_EQ(uploadedNames(), (QStringList{QStringLiteral("ailleurs.jpg"), QStringLiteral("grand.jpg"),
                                           QStringLiteral("petit.png")}));

    // Everything is in place: the next run asks nothing but the still missing photo.
    remote.requests.clear();
    sync();
    EXPECT_EQ(remote.requests, QStringList{QStringLiteral("download nulle-part.jpg")});
}

TEST_F(PhotoSyncServiceTest, APhotoCutShortIsSentAsItIsAndNeverReplacedByAGreyCopy)
{
    const QByteArray jpeg = korvi::test::pictureBytes(1200, 900, "jpeg");
    const QStringList names{QStringLiteral("coupee-10.jpg"), QStringLiteral("coupee-50.jpg"),
                            QStringLiteral("coupee-90.jpg")};
    const int percents[] = {10, 50, 90};
    for (int i = 0; i < names.size(); ++i) {
        // A truncated JPEG cannot be shrunk, so it is uploaded byte for byte, and the local file
        // stays as it was.
        write(file(names[i]), korvi::test::cutShort(jpeg, percents[i]));
        product(names[i], names[i]);
    }

    sync();

    for (int i = 0; i < names.size(); ++i) {
        const QByteArray cut = korvi::test::cutShort(jpeg, percents[i]);
        EXPECT_EQ(read(file(names[i])), cut) << names[i].toStdString() << ": the file on the device is kept";
        EXPECT_EQ(remote.objects.value(kShop + u'/' + names[i]), cut) << names[i].toStdString();
    }
    // names is already in sorted order, matching uploadedNames.
    EXPECT_EQ(uploadedNames(), names);
}

TEST_F(PhotoSyncServiceTest, SendsNothingButTheProgramsOwnPicturesOfLiveProducts)
{
    write(file(QStringLiteral("notes.txt")), "mot de passe");
    write(file(QStringLiteral("supprime.jpg")), korvi::test::pictureBytes(50, 50, "jpeg"));
    // Refused, in order: a non-picture file, a relative path with .., a Windows full path, and
    // below a picture whose product has deleted_at set.
    product(QStringLiteral("Texte"), QStringLiteral("notes.txt"));
    product(QStringLiteral("Chemin"), QStringLiteral("../secret.jpg"));
    product(QStringLiteral("Windows"), QStringLiteral("C:\\photos\\a.jpg"));
    const Product gone = product(QStringLiteral("Supprimé"), QStringLiteral("supprime.jpg"));
    await(shop.db().run([id = gone.id](SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE \"products\" SET \"deleted_at\" = 1 WHERE \"id\" = ?"), {id});
    }));

    sync();

    EXPECT_TRUE(remote.requests.isEmpty()) << remote.requests.join(u',').toStdString();
    EXPECT_TRUE(uploadedNames().isEmpty());
}

TEST_F(PhotoSyncServiceTest, FailedUploadIsTriedAgainAtTheNextRun)
{
    write(file(QStringLiteral("a.png")), korvi::test::pictureBytes(20, 20, "png"));
    product(QStringLiteral("Savon"), QStringLiteral("a.png"));
    // The failed upload is not recorded, so the next run tries it again.
    remote.offline = true;
    sync();
    EXPECT_TRUE(uploadedNames().isEmpty());
    remote.offline = false;
    sync();
    EXPECT_EQ(uploadedNames(), QStringList{QStringLiteral("a.png")});
}

} // namespace
} // namespace korvi::data
