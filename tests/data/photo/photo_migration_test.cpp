/*
 * Exercises PhotoMigration, which takes product photos stored as full paths in the older shared
 * photo root, copies them into the current shop's sub-folder, and rewrites photo_path to the bare
 * file name. Each test builds a temporary shop database and a temporary tree holding the root, the
 * shop's folder inside it, and an unrelated user folder. It creates products through
 * ProductsRepository, runs migrate(), and rereads the rows to see which paths changed. The
 * migration has its own clock, separate from the repository's, so a row's updatedAt shows whether
 * the migration rewrote it. freeName is also checked on its own against throwaway directories.
 */
#include "data/photo/photo_migration.h"
#include "data/repositories/catalog/products_repository.h"
#include "support/photo_test_images.h"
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
        // mkpath also creates missing parents, so making folder() creates root() as well.
        // oldFolder() is that same path, and mkpath just returns true again.
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(QDir().mkpath(oldFolder()));
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
    }

    // The program's photo folders: "photos" held every photo in older versions; the
    // shop's own folder lies in it.
    QString root() const { return m_files.filePath(QStringLiteral("photos")); }
    QString folder() const { return m_files.filePath(QStringLiteral("photos/shop-2")); }
    // Old photos lie directly in the root, so oldFile paths are full paths one level above the
    // shop's folder.
    QString oldFolder() const { return root(); }
    QString oldFile(const QString &name) const { return QDir(oldFolder()).filePath(name); }
    // A folder of the user's, which the program never wrote to.
    QString elsewhere() const { return m_files.filePath(QStringLiteral("Documents")); }
    QString otherFile(const QString &name) const { return QDir(elsewhere()).filePath(name); }
    QStringList shopFolderFiles() const { return QDir(folder()).entryList(QDir::Files); }

    // ASSERT_TRUE in a void helper only returns from the helper, so a failed open leaves the
    // calling test running without the file.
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
    // Dereferences the optional from getById, so the row must still be found. The deleted
    // product's check below relies on soft-deleted rows being returned.
    Product reread(const Product &p) { return *await(products.getById(p.id)); }

    // A fresh PhotoMigration per call, with the shop folder as destination and the root as where
    // it may take from. In these tests the count matches distinct source pictures taken, not rows
    // re-pointed: two rows sharing one file count once.
    int migrate() { return await(PhotoMigration(shop.db(), folder(), root(), clock).run()); }

    korvi::test::TempShopDatabase shop;
    // Differs from the repository's clock below, so a restamped updatedAt marks rows the migration
    // rewrote.
    core::Clock clock = [] { return QDateTime(QDate(2024, 7, 1), QTime(9, 0), Qt::UTC); };
    ProductsRepository products{shop.db(), [] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC); }};

private:
    QTemporaryDir m_files;
};

TEST_F(PhotoMigrationTest, MovesOldPhotosUnderAFreeNameAndPointsEveryProductAtIt)
{
    const QByteArray picture = korvi::test::pictureBytes(40, 30, "jpeg");
    write(oldFile(QStringLiteral("pic.jpg")), picture);
    // pic.jpg and pic-1.jpg are already taken in the shop folder, so the copy must land as
    // pic-2.jpg.
    write(QDir(folder()).filePath(QStringLiteral("pic.jpg")), "taken");
    write(QDir(folder()).filePath(QStringLiteral("pic-1.jpg")), "taken");

    const Product first = product(QStringLiteral("Savon"), oldFile(QStringLiteral("pic.jpg")));
    // Spaces before the same full path are trimmed before matching, so both rows end up on the one
    // copy.
    const Product second = product(QStringLiteral("Savon bis"), QStringLiteral("  ") + oldFile(QStringLiteral("pic.jpg")));
    const Product deleted = product(QStringLiteral("Ancien"), std::nullopt);
    write(oldFile(QStringLiteral("gone.png")), korvi::test::pictureBytes(10, 10));
    // The path is set by SQL before the soft delete, so a deleted product still carries an old
    // full path. The migration re-points it anyway.
    await(shop.db().run([&](SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE products SET photo_path = ? WHERE id = ?"), {oldFile(QStringLiteral("gone.png")), deleted.id});
    }));
    await(products.softDelete(deleted.id));
    // Already a bare name, so it is left alone and keeps the repository's timestamp.
    const Product bare = product(QStringLiteral("Déjà là"), QStringLiteral("product_1.jpg"));
    // A full path to a file that does not exist is kept as it is and copies nothing.
    const Product missing = product(QStringLiteral("Perdu"), oldFile(QStringLiteral("nowhere.jpg")));

    // Two pictures are taken, pic.jpg and gone.png, and the three rows using them are re-pointed.
    EXPECT_EQ(migrate(), 2);
    EXPECT_EQ(reread(first).photoPath, QStringLiteral("pic-2.jpg"));
    EXPECT_EQ(reread(second).photoPath, QStringLiteral("pic-2.jpg"));
    EXPECT_EQ(reread(deleted).photoPath, QStringLiteral("gone.png"));
    EXPECT_EQ(reread(bare).photoPath, QStringLiteral("product_1.jpg"));
    EXPECT_EQ(reread(missing).photoPath, oldFile(QStringLiteral("nowhere.jpg")));

    QFile copied(QDir(folder()).filePath(QStringLiteral("pic-2.jpg")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), picture);
    // Another shop of the device may still show the original.
    EXPECT_TRUE(QFile::exists(oldFile(QStringLiteral("pic.jpg"))));
    // Re-pointed products wait for the synchronisation, stamped with the migration's time.
    EXPECT_FALSE(reread(first).isSynced);
    EXPECT_EQ(reread(first).updatedAt, clock());
    // The untouched row keeps the repository's time, so only rewritten rows are restamped.
    EXPECT_EQ(reread(bare).updatedAt, QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC));

    EXPECT_EQ(migrate(), 0); // nothing left to move
}

// An absolute path already inside the shop's folder is rewritten to its bare name without a copy.
// The folder still holds only pic.jpg, with no pic-1.jpg beside it.
TEST_F(PhotoMigrationTest, APictureAlreadyInTheShopsFolderIsOnlyPointedAt)
{
    const QByteArray picture = korvi::test::pictureBytes(20, 20, "jpeg");
    const QString inPlace = QDir(folder()).filePath(QStringLiteral("pic.jpg"));
    write(inPlace, picture);
    const Product absolute = product(QStringLiteral("Savon"), inPlace);
    const Product bare = product(QStringLiteral("Savon bis"), QStringLiteral("pic.jpg"));

    EXPECT_EQ(migrate(), 1);
    EXPECT_EQ(reread(absolute).photoPath, QStringLiteral("pic.jpg"));
    EXPECT_EQ(reread(bare).photoPath, QStringLiteral("pic.jpg"));
    EXPECT_EQ(shopFolderFiles(), QStringList{QStringLiteral("pic.jpg")});
}

// Every path that names something the program must not take: the product keeps its
// path, nothing lands in the shop's folder and the file is untouched.
TEST_F(PhotoMigrationTest, OnlyPicturesOfTheProgramsOwnFoldersAreTaken)
{
    const QByteArray picture = korvi::test::pictureBytes(40, 30, "jpeg");
    // A file in the old folder that is not a picture.
    write(oldFile(QStringLiteral("notes.txt")), "mots de passe");
    write(otherFile(QStringLiteral("vacances.jpg")), picture);
    // A link in the photo folders that leads out of them.
    ASSERT_TRUE(QFile::link(otherFile(QStringLiteral("vacances.jpg")), oldFile(QStringLiteral("lien.jpg"))));
    // Begins with the root, but once the .. step is resolved it points into the user's folder.
    const QString climbing = root() + QStringLiteral("/../Documents/vacances.jpg");

    const QStringList paths{oldFile(QStringLiteral("notes.txt")), otherFile(QStringLiteral("vacances.jpg")),
                            oldFile(QStringLiteral("lien.jpg")), climbing};
    QList<Product> refused;
    for (const QString &path : paths)
        refused.append(product(QStringLiteral("Piège"), path));

    // None of the four paths yields a picture to take.
    EXPECT_EQ(migrate(), 0);
    for (qsizetype i = 0; i < paths.size(); ++i)
        EXPECT_EQ(reread(refused[i]).photoPath, paths[i]) << paths[i].toStdString();
    EXPECT_TRUE(shopFolderFiles().isEmpty());
    QFile original(otherFile(QStringLiteral("vacances.jpg")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), picture);
    EXPECT_TRUE(QFile::exists(oldFile(QStringLiteral("notes.txt"))));
}

TEST_F(PhotoMigrationTest, APulledProductsPathTakesAndDeletesNothing)
{
    const QByteArray picture = korvi::test::pictureBytes(40, 30, "jpeg");
    write(oldFile(QStringLiteral("prive.jpg")), picture);
    const Product pulled = product(QStringLiteral("Venu d'ailleurs"), oldFile(QStringLiteral("prive.jpg")));
    // A synced row stands for a product received through the synchronisation, so its full path
    // belongs to another device.
    await(shop.db().run([id = pulled.id](SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE \"products\" SET \"is_synced\" = 1 WHERE \"id\" = ?"), {id});
    }));

    EXPECT_EQ(migrate(), 0);
    EXPECT_EQ(reread(pulled).photoPath, oldFile(QStringLiteral("prive.jpg")));
    EXPECT_TRUE(shopFolderFiles().isEmpty());
    QFile original(oldFile(QStringLiteral("prive.jpg")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), picture);

    // Edited here after the pull, it waits to be sent again, but its path is still the
    // other device's: a shop that has received products moves none.
    await(products.updateProduct(pulled.id, ProductFields{.name = QStringLiteral("Renommé"),
                                                          .photoPath = oldFile(QStringLiteral("prive.jpg"))}));
    await(shop.db().run([](SqlConnection &c) {
        // A products cursor in sync_state marks the shop as having received products. With it,
        // even an unsynced row with an old path is left alone.
        c.execute(QStringLiteral("INSERT INTO \"sync_state\" (\"entity\", \"cursor\") VALUES ('products', '12')"));
    }));
    ASSERT_FALSE(reread(pulled).isSynced);
    EXPECT_EQ(migrate(), 0);
    EXPECT_EQ(reread(pulled).photoPath, oldFile(QStringLiteral("prive.jpg")));
    EXPECT_TRUE(shopFolderFiles().isEmpty());
}

TEST_F(PhotoMigrationTest, FreeNamesNumberTheStem)
{
    struct Case
    {
        const char *path;
        QStringList taken;
        const char *expected;
    };
    // freeName keeps the last path segment and numbers the part before its last dot, counting up
    // from 1 until a name is free. A taken archive.tar.gz gives archive.tar-1.gz, and a name
    // without a dot gets -1 appended. A leading-dot name such as .profile is all stem. Backslash
    // paths are cut at their last backslash too.
    const Case cases[] = {
        {"C:\\Users\\Lova\\pic.jpg", {}, "pic.jpg"},
        {"/old/pic.jpg", {"pic.jpg", "pic-1.jpg"}, "pic-2.jpg"},
        {"/old/archive.tar.gz", {"archive.tar.gz"}, "archive.tar-1.gz"},
        {"/old/photo", {"photo"}, "photo-1"},
        {"/old/.profile", {".profile", ".profile-1"}, ".profile-2"},
    };
    for (const Case &c : cases) {
        // A fresh empty directory per case, so one case's taken names do not leak into the next.
        QTemporaryDir dir;
        for (const QString &name : c.taken)
            write(dir.filePath(name), "x");
        EXPECT_EQ(PhotoMigration::freeName(dir.path(), QString::fromLatin1(c.path)), QString::fromLatin1(c.expected))
            << c.path;
    }
}

} // namespace
} // namespace korvi::data
