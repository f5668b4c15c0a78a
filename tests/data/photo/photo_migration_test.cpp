#include "data/photo/photo_migration.h"
#include "data/repositories/catalog/products_repository.h"
#include "photo_test_images.h"
#include "support/shop_db.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace korvi::data {
namespace {

using korvi::test::await;

class PhotoMigrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(QDir().mkpath(oldFolder()));
    }

    QString folder() const { return m_files.filePath(QStringLiteral("photos")); }
    QString oldFolder() const { return m_files.filePath(QStringLiteral("ancien")); }
    QString oldFile(const QString &name) const { return QDir(oldFolder()).filePath(name); }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    Product product(const QString &name, const std::optional<QString> &photo)
    {
        return await(products.createProduct(ProductFields{.name = name, .photoPath = photo}, 1));
    }
    Product reread(const Product &p) { return *await(products.getById(p.id)); }

    int migrate() { return await(PhotoMigration(shop.db(), folder(), clock).run()); }

    korvi::test::TempShopDatabase shop;
    core::Clock clock = [] { return QDateTime(QDate(2024, 7, 1), QTime(9, 0), Qt::UTC); };
    ProductsRepository products{shop.db(), [] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC); }};

private:
    QTemporaryDir m_files;
};

TEST_F(PhotoMigrationTest, MovesOldPhotosUnderAFreeNameAndPointsEveryProductAtIt)
{
    const QByteArray picture = korvi::test::pictureBytes(40, 30, "jpeg");
    write(oldFile(QStringLiteral("pic.jpg")), picture);
    write(QDir(folder()).filePath(QStringLiteral("pic.jpg")), "taken");
    write(QDir(folder()).filePath(QStringLiteral("pic-1.jpg")), "taken");

    const Product first = product(QStringLiteral("Savon"), oldFile(QStringLiteral("pic.jpg")));
    const Product second = product(QStringLiteral("Savon bis"), QStringLiteral("  ") + oldFile(QStringLiteral("pic.jpg")));
    const Product deleted = product(QStringLiteral("Ancien"), std::nullopt);
    write(oldFile(QStringLiteral("gone.png")), korvi::test::pictureBytes(10, 10));
    await(shop.db().run([&](SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE products SET photo_path = ? WHERE id = ?"), {oldFile(QStringLiteral("gone.png")), deleted.id});
    }));
    await(products.softDelete(deleted.id));
    const Product bare = product(QStringLiteral("Déjà là"), QStringLiteral("product_1.jpg"));
    const Product missing = product(QStringLiteral("Perdu"), oldFile(QStringLiteral("nowhere.jpg")));

    EXPECT_EQ(migrate(), 2);
    EXPECT_EQ(reread(first).photoPath, QStringLiteral("pic-2.jpg"));
    EXPECT_EQ(reread(second).photoPath, QStringLiteral("pic-2.jpg"));
    EXPECT_EQ(reread(deleted).photoPath, QStringLiteral("gone.png"));
    EXPECT_EQ(reread(bare).photoPath, QStringLiteral("product_1.jpg"));
    EXPECT_EQ(reread(missing).photoPath, oldFile(QStringLiteral("nowhere.jpg")));

    QFile copied(QDir(folder()).filePath(QStringLiteral("pic-2.jpg")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), picture);
    // Re-pointed products wait for the synchronisation, stamped with the migration's time.
    EXPECT_FALSE(reread(first).isSynced);
    EXPECT_EQ(reread(first).updatedAt, clock());
    EXPECT_EQ(reread(bare).updatedAt, QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC));

    EXPECT_EQ(migrate(), 0); // nothing left to move
}

TEST_F(PhotoMigrationTest, APathToAnythingButAPictureIsLeftAlone)
{
    write(oldFile(QStringLiteral("notes.txt")), "mots de passe");
    const Product p = product(QStringLiteral("Piège"), oldFile(QStringLiteral("notes.txt")));
    EXPECT_EQ(migrate(), 0);
    EXPECT_EQ(reread(p).photoPath, oldFile(QStringLiteral("notes.txt")));
    EXPECT_TRUE(QDir(folder()).isEmpty());
    EXPECT_TRUE(QFile::exists(oldFile(QStringLiteral("notes.txt"))));
}

TEST_F(PhotoMigrationTest, APulledProductsPathTakesAndDeletesNothing)
{
    const QByteArray picture = korvi::test::pictureBytes(40, 30, "jpeg");
    write(oldFile(QStringLiteral("prive.jpg")), picture);
    const Product pulled = product(QStringLiteral("Venu d'ailleurs"), oldFile(QStringLiteral("prive.jpg")));
    await(shop.db().run([id = pulled.id](SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE \"products\" SET \"is_synced\" = 1 WHERE \"id\" = ?"), {id});
    }));

    EXPECT_EQ(migrate(), 0);
    EXPECT_EQ(reread(pulled).photoPath, oldFile(QStringLiteral("prive.jpg")));
    EXPECT_TRUE(QDir(folder()).isEmpty());
    QFile original(oldFile(QStringLiteral("prive.jpg")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), picture);
}

TEST_F(PhotoMigrationTest, FreeNamesNumberTheStem)
{
    struct Case
    {
        const char *path;
        QStringList taken;
        const char *expected;
    };
    const Case cases[] = {
        {"C:\\Users\\Lova\\pic.jpg", {}, "pic.jpg"},
        {"/old/pic.jpg", {"pic.jpg", "pic-1.jpg"}, "pic-2.jpg"},
        {"/old/archive.tar.gz", {"archive.tar.gz"}, "archive.tar-1.gz"},
        {"/old/photo", {"photo"}, "photo-1"},
        {"/old/.profile", {".profile", ".profile-1"}, ".profile-2"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        for (const QString &name : c.taken)
            write(dir.filePath(name), "x");
        EXPECT_EQ(PhotoMigration::freeName(dir.path(), QString::fromLatin1(c.path)), QString::fromLatin1(c.expected))
            << c.path;
    }
}

} // namespace
} // namespace korvi::data
