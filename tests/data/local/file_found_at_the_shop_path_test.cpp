// What the shop database does with a file it finds at its path: a shop (of any version)
// or a file that holds nothing yet becomes the shop; another program's database is left
// byte for byte as it was, with nothing beside it, and every statement is refused.

#include "data/local/app_database.h"

#include "core/error/foreign_shop_file_error.h"
#include "data/local/tables/shop_schema.h"
#include "support/outside_sql.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using korvi::core::ForeignShopFileError;
using korvi::data::AppDatabase;
using korvi::data::SqlConnection;
using namespace korvi::test;

namespace {

struct FoundFile
{
    const char *name;
    const char *sql; // run on the file by another program; none leaves it at 0 bytes
    bool isShop;     // to be opened as the shop
};

void PrintTo(const FoundFile &c, std::ostream *out)
{
    *out << c.name;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileFoundAtTheShopPathTest : public ::testing::TestWithParam<FoundFile>
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())); }

    TempEnv env;
    // A folder name with what a file's address must spell out.
    QString path = env.filePath(QStringLiteral("Mes documents #2 ? été/pallimora.sqlite"));
};

TEST_P(FileFoundAtTheShopPathTest, OnlyAShopOrAnEmptyFileIsWritten)
{
    if (GetParam().sql) {
        runOutside(path, GetParam().sql);
    } else {
        QFile empty(path);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const QByteArray before = bytesOf(path);

    std::unique_ptr<AppDatabase> db = AppDatabase::open(path, korvi::data::shopSchema());
    auto shape = db->run([](SqlConnection &c) {
        return std::pair(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                                      "AND name NOT LIKE 'sqlite_%'"))
                             .toInt(),
                         c.selectValue(QStringLiteral("PRAGMA user_version")).toInt());
    });

    if (GetParam().isShop) {
        EXPECT_EQ(shape.result(), std::pair(17, korvi::data::schemaVersion));
        return;
    }
    try {
        shape.waitForFinished();
        ADD_FAILURE() << "another program's file was opened as the shop";
    } catch (const ForeignShopFileError &error) {
        EXPECT_EQ(error.path(), path);
    }
    // A later statement is refused in the same way, and the close writes nothing either.
    EXPECT_THROW(
        db->run([](SqlConnection &c) { c.executeScript(QStringLiteral("CREATE TABLE x (y);")); }).waitForFinished(),
        ForeignShopFileError);
    db->close().waitForFinished();
    db.reset();
    EXPECT_EQ(bytesOf(path), before) << "the file is not the one found";
    for (const char *companion : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(path + QLatin1String(companion))) << companion << " left beside the file";
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileFoundAtTheShopPathTest,
    ::testing::Values(
        FoundFile{"AnotherProgramsDatabase", "CREATE TABLE clients (nom TEXT); INSERT INTO clients VALUES ('Rova');",
                  false},
        // Read without a log and its index made beside it, which would be played into it.
        FoundFile{"AnotherProgramsDatabaseInWriteAheadLogMode",
                  "PRAGMA journal_mode = WAL; CREATE TABLE clients (nom TEXT); INSERT INTO clients VALUES ('Rova');",
                  false},
        FoundFile{"TablesNamedLikeAShopsButNoVersion",
                  "CREATE TABLE users (id TEXT); CREATE TABLE settings (id TEXT); INSERT INTO users VALUES ('u');",
                  false},
        FoundFile{"AVersionButNotAShopsTables", "PRAGMA user_version = 3; CREATE TABLE items (id INTEGER);", false},
        FoundFile{"AnEmptyFile", nullptr, true},
        FoundFile{"AnSQLiteFileWithoutTables", "CREATE TABLE gone (x); DROP TABLE gone;", true},
        FoundFile{"AShopOfTheFirstVersion",
                  "CREATE TABLE users (id TEXT NOT NULL, created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER "
                  "NOT NULL DEFAULT 0, is_synced INTEGER NOT NULL DEFAULT 0, deleted_at INTEGER NULL, name TEXT NOT "
                  "NULL, role TEXT NOT NULL, pin_hash TEXT NOT NULL, phone TEXT NULL, active INTEGER NOT NULL "
                  "DEFAULT 1, PRIMARY KEY (id));"
                  "CREATE TABLE settings (id TEXT NOT NULL, created_at INTEGER NOT NULL DEFAULT 0, updated_at "
                  "INTEGER NOT NULL DEFAULT 0, is_synced INTEGER NOT NULL DEFAULT 0, deleted_at INTEGER NULL, "
                  "shop_name TEXT NOT NULL, shop_phone TEXT NULL, mm_mvola TEXT NULL, mm_orange TEXT NULL, "
                  "mm_airtel TEXT NULL, receipt_footer TEXT NULL, default_low_stock_threshold INTEGER NOT NULL "
                  "DEFAULT 5, PRIMARY KEY (id));"
                  "PRAGMA user_version = 1;",
                  true}),
    [](const ::testing::TestParamInfo<FoundFile> &tested) { return std::string(tested.param.name); });

} // namespace
