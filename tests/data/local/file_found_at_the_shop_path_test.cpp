// What the shop database does with a file it finds at its path: a shop (of any version,
// with or without the mark) or a file that holds nothing yet becomes the shop and bears
// the mark; another program's database is left byte for byte as it was, with nothing
// beside it, and every statement is refused; so is a shop of an earlier version whose
// upgrade fails.

#include "data/local/app_database.h"

#include "core/error/foreign_shop_file_error.h"
#include "core/error/shop_upgrade_failed_error.h"
#include "data/local/tables/shop_schema.h"
#include "support/earlier_shop_file.h"
#include "support/outside_sql.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

using korvi::core::ForeignShopFileError;
using korvi::core::ShopUpgradeFailedError;
using korvi::data::AppDatabase;
using korvi::data::SqlConnection;
using namespace korvi::test;

namespace {

enum class TakenFor { TheShop, AnotherProgramsFile, AShopThatCannotBeUpgraded };

struct FoundFile
{
    const char *name;
    int shopVersion; // a shop of that version is made first, as that version left it; 0 for none
    const char *sql; // then run on the file by another program; with neither, the file is left at 0 bytes
    TakenFor takenFor;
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

// The big-endian 32-bit field of the file's header at `offset`.
qint32 headerField(const QByteArray &file, int offset)
{
    return file.size() < offset + 4 ? 0 : qFromBigEndian<qint32>(file.constData() + offset);
}

// Another program's users and settings, a row each, at `user_version` 1 or 5.
#define OTHER_USERS_AND_SETTINGS                                                                                       \
    "CREATE TABLE users (id INTEGER PRIMARY KEY, login TEXT, pw TEXT);"                                                \
    "CREATE TABLE settings (k TEXT, v TEXT);"                                                                          \
    "INSERT INTO users VALUES (1, 'rova', 'secret'); INSERT INTO settings VALUES ('theme', 'dark');"

// A shop whose own trigger refuses the categories that the upgrade to version 7 adds.
#define NO_NEW_CATEGORY                                                                                                \
    "CREATE TRIGGER no_new_category BEFORE INSERT ON categories BEGIN SELECT RAISE(ABORT, 'fermé'); END;"

class FileFoundAtTheShopPathTest : public ::testing::TestWithParam<FoundFile>
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())); }

    // Every statement fails with `Error` naming the file, and the close writes nothing
    // either: the file is `before`, with nothing left beside it.
    template<class Error>
    void expectRefused(std::unique_ptr<AppDatabase> db, QFuture<std::pair<int, int>> first, const QByteArray &before)
    {
        try {
            first.waitForFinished();
            ADD_FAILURE() << "the file was opened as the shop";
        } catch (const Error &error) {
            EXPECT_EQ(error.path(), path);
        } catch (const std::exception &error) {
            ADD_FAILURE() << "another error: " << error.what();
        }
        EXPECT_THROW(
            db->run([](SqlConnection &c) { c.executeScript(QStringLiteral("CREATE TABLE x (y);")); }).waitForFinished(),
            Error);
        db->close().waitForFinished();
        db.reset();
        EXPECT_EQ(bytesOf(path), before) << "the file is not the one found";
        for (const char *companion : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFile::exists(path + QLatin1String(companion))) << companion << " left beside the file";
    }

    TempEnv env;
    // A folder name with what a file's address must spell out.
    QString path = env.filePath(QStringLiteral("Mes documents #2 ? été/pallimora.sqlite"));
};

TEST_P(FileFoundAtTheShopPathTest, OnlyAShopOrAnEmptyFileIsWritten)
{
    if (GetParam().shopVersion > 0)
        makeEarlierShopFile(path, GetParam().shopVersion);
    if (GetParam().sql) {
        runOutside(path, GetParam().sql);
    } else if (GetParam().shopVersion == 0) {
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

    switch (GetParam().takenFor) {
    case TakenFor::TheShop: {
        EXPECT_EQ(shape.result(), std::pair(17, korvi::data::schemaVersion));
        db->close().waitForFinished();
        db.reset();
        // Closed, the file alone says that it is a shop of this version.
        const QByteArray after = bytesOf(path);
        EXPECT_EQ(headerField(after, 60), korvi::data::schemaVersion) << "user_version";
        EXPECT_EQ(headerField(after, 68), korvi::data::shopFileMark) << "application_id";
        break;
    }
    case TakenFor::AnotherProgramsFile:
        expectRefused<ForeignShopFileError>(std::move(db), shape, before);
        break;
    case TakenFor::AShopThatCannotBeUpgraded:
        expectRefused<ShopUpgradeFailedError>(std::move(db), shape, before);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileFoundAtTheShopPathTest,
    ::testing::Values(
        FoundFile{"AnotherProgramsDatabase", 0, "CREATE TABLE clients (nom TEXT); INSERT INTO clients VALUES ('Rova');",
                  TakenFor::AnotherProgramsFile},
        // Read without a log and its index made beside it, which would be played into it.
        FoundFile{"AnotherProgramsDatabaseInWriteAheadLogMode", 0,
                  "PRAGMA journal_mode = WAL; CREATE TABLE clients (nom TEXT); INSERT INTO clients VALUES ('Rova');",
                  TakenFor::AnotherProgramsFile},
        FoundFile{"TablesNamedLikeAShopsButNoVersion", 0,
                  "CREATE TABLE users (id TEXT); CREATE TABLE settings (id TEXT); INSERT INTO users VALUES ('u');",
                  TakenFor::AnotherProgramsFile},
        FoundFile{"AVersionButNotAShopsTables", 0, "PRAGMA user_version = 3; CREATE TABLE items (id INTEGER);",
                  TakenFor::AnotherProgramsFile},
        // A shop's table names, not its columns.
        FoundFile{"AnotherProgramsUsersAndSettingsAtVersion1", 0, OTHER_USERS_AND_SETTINGS "PRAGMA user_version = 1;",
                  TakenFor::AnotherProgramsFile},
        FoundFile{"AnotherProgramsUsersAndSettingsAtVersion5", 0, OTHER_USERS_AND_SETTINGS "PRAGMA user_version = 5;",
                  TakenFor::AnotherProgramsFile},
        // Version 20 gave customers their tax number.
        FoundFile{"AShopOfVersion20LackingAColumnOfIt", 20, "ALTER TABLE customers DROP COLUMN nif;",
                  TakenFor::AnotherProgramsFile},
        FoundFile{"AShopsTablesMarkedByAnotherProgram", 25, "PRAGMA application_id = 1234567;",
                  TakenFor::AnotherProgramsFile},
        FoundFile{"AnEmptyFile", 0, nullptr, TakenFor::TheShop},
        FoundFile{"AnSQLiteFileWithoutTables", 0, "CREATE TABLE gone (x); DROP TABLE gone;", TakenFor::TheShop},
        FoundFile{"AShopOfTheFirstVersion", 0,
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
                  TakenFor::TheShop},
        // Shops written before the mark, the later ones in write-ahead-log mode.
        FoundFile{"AShopOfVersion13WithoutTheMark", 13, nullptr, TakenFor::TheShop},
        FoundFile{"AShopOfVersion24WithoutTheMark", 24, "PRAGMA journal_mode = WAL;", TakenFor::TheShop},
        FoundFile{"AShopOfTheCurrentVersionWithoutTheMark", 25, "PRAGMA journal_mode = WAL;", TakenFor::TheShop},
        FoundFile{"AShopWhoseUpgradeFails", 6, NO_NEW_CATEGORY, TakenFor::AShopThatCannotBeUpgraded},
        FoundFile{"AShopInWriteAheadLogModeWhoseUpgradeFails", 6, "PRAGMA journal_mode = WAL;" NO_NEW_CATEGORY,
                  TakenFor::AShopThatCannotBeUpgraded}),
    [](const ::testing::TestParamInfo<FoundFile> &tested) { return std::string(tested.param.name); });

} // namespace
