/*
 * Checks PhotoPaths, which remembers the current photo folder across calls, and the free functions
 * that turn stored photo values into file paths. init() prepares and records the base photos
 * folder under the app-data location. useShop and useShopIn switch to a shop's sub-folder, and
 * dir() and root() report what was last prepared. Each test starts with a TempEnv. The later tests
 * show that a refused or failed switch clears the remembered folder rather than keeping the
 * previous one. The last tests run resolvePhotoPath, isPhotoFileName and newPhotoFileName on plain
 * strings.
 */
#include "data/photo/photo_file_name.h"
#include "data/photo/photo_paths.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <stdexcept>

using korvi::data::isPhotoFileName;
using korvi::data::newPhotoFileName;
using korvi::data::PhotoPaths;
using korvi::data::resolvePhotoPath;

namespace {

QString appData()
{
    // Computed at each call rather than kept, so it follows the environment of the running test.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

TEST(PhotoPaths, InitPreparesThePhotosFolderOfTheFirstShop)
{
    korvi::test::TempEnv env;
    const std::optional<QString> folder = PhotoPaths::init();

    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, appData() + QStringLiteral("/photos"));
    EXPECT_TRUE(QFileInfo(*folder).isDir());
    EXPECT_EQ(PhotoPaths::dir(), folder);
}

TEST(PhotoPaths, UseShopPreparesTheShopsSubFolderWhateverItsSlashes)
{
    korvi::test::TempEnv env;
    const QString expected = appData() + QStringLiteral("/photos/3f1c2a9e-77b0-4d2c-9c1e-5b7d0f0a1e22");

    // Doubled, leading and trailing slashes all collapse to the same folder.
    for (const char *relative : {"photos/3f1c2a9e-77b0-4d2c-9c1e-5b7d0f0a1e22",
                                 "photos//3f1c2a9e-77b0-4d2c-9c1e-5b7d0f0a1e22/",
                                 "/photos/3f1c2a9e-77b0-4d2c-9c1e-5b7d0f0a1e22//"}) {
        EXPECT_EQ(PhotoPaths::useShop(QString::fromUtf8(relative)), expected) << relative;
        EXPECT_EQ(PhotoPaths::dir(), expected) << relative;
    }
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(PhotoPaths::root(), appData() + QStringLiteral("/photos"));

    const QString base = env.filePath(QStringLiteral("ailleurs"));
    // useShopIn takes the base explicitly. root() becomes the base plus the first segment of the
    // relative path.
    EXPECT_EQ(PhotoPaths::useShopIn(base, QStringLiteral("photos/abc")), base + QStringLiteral("/photos/abc"));
    EXPECT_EQ(PhotoPaths::dir(), base + QStringLiteral("/photos/abc"));
    EXPECT_EQ(PhotoPaths::root(), base + QStringLiteral("/photos"));
}

TEST(PhotoPaths, ShopFoldersThatCouldLeadElsewhereAreRefused)
{
    korvi::test::TempEnv env;
    // Refused: any . or .. segment, backslashes, a drive letter, a dot inside a segment, and a
    // non-ASCII letter.
    for (const char *relative : {"photos/..", "../photos", "photos/../../etc", "photos/a\\..\\b", "photos/.",
                                 "photos/shop.1", "C:\\photos", "photos/é"}) {
        // Re-initialised before each try, so dir() holds a value that the refusal must clear.
        ASSERT_TRUE(PhotoPaths::init().has_value());
        EXPECT_THROW(PhotoPaths::useShop(QString::fromUtf8(relative)), std::invalid_argument) << relative;
        EXPECT_EQ(PhotoPaths::dir(), std::nullopt) << relative << ": the previous shop's folder is forgotten";
    }
    // The climbing path photos/../../etc left no folder behind.
    EXPECT_FALSE(QFileInfo::exists(appData() + QStringLiteral("/etc")));
}

TEST(PhotoPaths, AFolderThatCannotBeMadeLeavesNone)
{
    korvi::test::TempEnv env;
    // A plain file standing where a folder is needed, so nothing can be made under it.
    const QString blocker = env.filePath(QStringLiteral("fichier"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(PhotoPaths::init().has_value());

    EXPECT_EQ(PhotoPaths::useShopIn(blocker, QStringLiteral("photos")), std::nullopt);
    EXPECT_EQ(PhotoPaths::dir(), std::nullopt);
    EXPECT_EQ(PhotoPaths::root(), std::nullopt);

    // Nor without an application-support folder.
    qputenv("HOME", blocker.toUtf8());
    EXPECT_EQ(PhotoPaths::init(), std::nullopt);
    EXPECT_EQ(PhotoPaths::dir(), std::nullopt);
}

TEST(PhotoPaths, ResolveUsesTheCurrentFolder)
{
    korvi::test::TempEnv env;
    const QString folder = PhotoPaths::useShop(QStringLiteral("photos/shop-2")).value();
    EXPECT_EQ(PhotoPaths::resolve(QStringLiteral("product_1.jpg")), folder + QStringLiteral("/product_1.jpg"));
}

TEST(PhotoFileName, ResolvesStoredValues)
{
    const std::optional<QString> folder = QStringLiteral("/data/photos");
    const std::optional<QString> none;
    // A trimmed bare name resolves against the folder. With no folder or an empty one it gives
    // nothing. A full path is returned trimmed, even with no folder. Refused: blank values, . and
    // .., a .. segment inside a full path, network paths, and .sqlite or -wal database files.
    const struct
    {
        const char *value;
        std::optional<QString> folder;
        std::optional<QString> path;
    } cases[] = {
        {"product_1.jpg", folder, QStringLiteral("/data/photos/product_1.jpg")},
        {"  product_1.jpg\n", folder, QStringLiteral("/data/photos/product_1.jpg")},
        {"product_1.jpg", none, none},
        {"product_1.jpg", QString(), none},
        {"   ", folder, none},
        {"", folder, none},
        {"C:\\Users\\rakoto\\photos\\p.jpg", none, QStringLiteral("C:\\Users\\rakoto\\photos\\p.jpg")},
        {" /home/rakoto/old/p.jpg ", folder, QStringLiteral("/home/rakoto/old/p.jpg")},
        {"..", folder, none},
        {".", folder, none},
        {"../../etc/passwd", folder, none},
        {"/data/photos/../secret.jpg", folder, none},
        {"C:\\photos\\..\\secret.jpg", folder, none},
        {"//serveur/partage/p.jpg", folder, none},
        {"\\\\serveur\\partage\\p.jpg", folder, none},
        {"/home/rakoto/Documents/pallimora.sqlite", folder, none},
        {"C:\\Users\\rakoto\\Documents\\pallimora.sqlite-wal", folder, none},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(resolvePhotoPath(QString::fromUtf8(c.value), c.folder), c.path) << c.value;
    }
}

TEST(PhotoFileName, BareNamesAndNewNames)
{
    // A photo file name must be bare: a slash, a drive path or .. disqualifies it.
    EXPECT_TRUE(isPhotoFileName(QStringLiteral("product_1700000000123.jpg")));
    EXPECT_FALSE(isPhotoFileName(QStringLiteral("photos/product_1.jpg")));
    EXPECT_FALSE(isPhotoFileName(QStringLiteral("C:\\product_1.jpg")));
    EXPECT_FALSE(isPhotoFileName(QStringLiteral("..")));

    EXPECT_EQ(newPhotoFileName(1700000000123, QStringLiteral("jpg")), QStringLiteral("product_1700000000123.jpg"));
    EXPECT_EQ(newPhotoFileName(5, QStringLiteral("png")), QStringLiteral("product_5.png"));
    // An extension that is empty or holds slashes, backslashes, spaces or dots falls back to jpg.
    for (const char *extension : {"", "png\\..\\..\\x", "a/b", "jpg ", ".."}) {
        EXPECT_EQ(newPhotoFileName(5, QString::fromUtf8(extension)), QStringLiteral("product_5.jpg")) << extension;
    }
}
