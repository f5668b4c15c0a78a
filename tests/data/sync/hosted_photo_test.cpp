// Product photos going from one till to another through the hosted backend stand-in.

#include "data/local/tables/products_table.h"
#include "data/photo/photo_sync_service.h"
#include "data/sync/backend_photo_remote.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/photo_test_images.h"
#include "support/shop_db.h"
#include "support/sync_device.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvi::test {
namespace {

using HostedPhotoTest = hosted::HostedBackendTest;

// Builds a photo remote and service over the device's own client and database, runs one photo sync
// for its shop folder, and waits up to 30000 ms for it to finish.
void syncPhotos(SyncDevice &device, const QString &folder)
{
    data::BackendPhotoRemote remote(device.client());
    data::PhotoSyncService service(device.db(), remote, folder);
    QFuture<data::PhotoSyncReport> done = service.run(device.shopId());
    ASSERT_TRUE(waitUntil([&done] { return done.isFinished(); }, 30000));
    done.waitForFinished();
}

// Till a's product row carries only the file name. Rows are synced before photos on each till, so
// b learns of the product before fetching its bytes into its own folder.
TEST_F(HostedPhotoTest, APhotoAddedOnOneTillAppearsOnTheOther)
{
    const hosted::HostedAccount account = backend().createAccount();
    SyncDevice a(backend(), account);
    SyncDevice b(backend(), account);
    QTemporaryDir photosA;
    QTemporaryDir photosB;
    const QByteArray picture = pictureBytes(64, 48, "jpeg");
    {
        QFile file(photosA.filePath(QStringLiteral("riz.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(picture);
    }
    await(a.db().run([](data::SqlConnection &c) {
        data::Product product;
        product.id = QStringLiteral("7d3c1b2a-0000-4000-8000-00000000f0a1");
        product.name = QStringLiteral("Riz");
        product.createdAt = product.updatedAt = QDateTime::currentDateTime();
        product.salePrice = 2500;
        product.photoPath = QStringLiteral("riz.jpg");
        data::ProductsTable::insert(c, product);
    }));

    ASSERT_EQ(a.sync(), "");
    syncPhotos(a, photosA.path());
    ASSERT_EQ(b.sync(), "");
    syncPhotos(b, photosB.path());

    QFile arrived(photosB.filePath(QStringLiteral("riz.jpg")));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrived.readAll(), picture);
}

// Downloading an absent object yields nullopt rather than a failure, while uploading a name
// containing ".." fails.
TEST_F(HostedPhotoTest, AMissingObjectIsNoneAndABadNameIsRefused)
{
    const hosted::HostedAccount account = backend().createAccount();
    SyncDevice a(backend(), account);
    data::BackendPhotoRemote remote(a.client());
    QFuture<std::optional<QByteArray>> missing = remote.download(a.shopId(), QStringLiteral("absent.jpg"));
    ASSERT_TRUE(waitUntil([&missing] { return missing.isFinished(); }, 30000));
    EXPECT_EQ(missing.result(), std::nullopt);
    EXPECT_NE(failureOf(remote.upload(a.shopId(), QStringLiteral("../x.jpg"), "x")), "");
}

} // namespace
} // namespace korvi::test
