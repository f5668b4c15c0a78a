/*
 * Checks isShopDatabaseFile: a path is a shop's SQLite file when its last part ends in .sqlite or
 * its -wal, -shm or -journal companion, in any letter case, with slash or backslash as separator.
 */
#include "core/appinfo/shop_file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(ShopFileName, TellsTheFilesSqliteKeepsForAShop)
{
    const struct
    {
        const char *path;
        bool shopFile;
    } cases[] = {
        {"pallimora.sqlite", true},
        {"/home/a/Documents/boutique-2.sqlite-wal", true},
        {"C:\\Users\\a\\Documents\\B.SQLITE-shm", true},
        {"pallimora.sqlite-journal", true},
        {"sauvegarde.json", false},
        {"pallimora.sqlite.json", false},
        {"pallimora.sqlite-wal.bak", false},
        {"sqlite", false},
        {"/home/a/pallimora.sqlite/notes.txt", false},
        {"", false},
    };
    // A bare sqlite with no dot, any suffix after the extension, and a folder named like a
    // database all fail.
    for (const auto &c : cases)
        EXPECT_EQ(korvi::core::isShopDatabaseFile(QString::fromUtf8(c.path)), c.shopFile) << c.path;
}

} // namespace
