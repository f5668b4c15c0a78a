// The shop file taken from its place while open, then the database closed without
// another write (the program quits): what it held must be written back at its place, or
// beside the file that took it, before it is let go.

#include "data/local/app_database.h"

#include "data/local/test_schema.h"
#include "support/outside_sql.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>

using korvi::data::AppDatabase;
using korvi::data::ShopFileIncident;
using namespace korvi::test;

namespace {

enum class Went { FolderDeleted, FolderRenamed, FileReplaced };

struct WentCase
{
    const char *name;
    Went how;
};

void PrintTo(const WentCase &c, std::ostream *out)
{
    *out << c.name;
}

// The number of rows of `table` in the file at `path`, read as the next start would;
// -1 when there is no such file or table.
qint64 rowsIn(const QString &path, const char *table)
{
    if (!QFile::exists(path))
        return -1;
    sqlite3 *db = nullptr;
    qint64 count = -1;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

class ShopClosedAfterItsFileWentTest : public ::testing::TestWithParam<WentCase>
{
protected:
    TempEnv env;
    QString folder = env.filePath(QStringLiteral("Documents"));
    QString path = QDir(folder).filePath(QStringLiteral("shop.sqlite"));
};

TEST_P(ShopClosedAfterItsFileWentTest, TheCloseWritesTheShopBackFirst)
{
    std::unique_ptr<AppDatabase> db = AppDatabase::open(path, testSchema());
    for (const QString &name : {QStringLiteral("riz"), QStringLiteral("sel"), QStringLiteral("huile")})
        insertItem(*db, name).waitForFinished();
    QSignalSpy incidents(db.get(), &AppDatabase::shopFileIncident);

    switch (GetParam().how) {
    case Went::FolderDeleted:
        ASSERT_TRUE(QDir(folder).removeRecursively());
        break;
    case Went::FolderRenamed:
        ASSERT_TRUE(QDir().rename(folder, env.filePath(QStringLiteral("Documents synchronisés"))));
        break;
    case Went::FileReplaced: {
        const QString other = env.filePath(QStringLiteral("other.sqlite"));
        runOutside(other, "CREATE TABLE other (x INTEGER); INSERT INTO other VALUES (7);");
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        break;
    }
    }

    db->close().waitForFinished();

    if (GetParam().how == Went::FileReplaced) {
        EXPECT_EQ(rowsIn(path, "other"), 1) << "the file that took the place is left as it was";
        EXPECT_EQ(rowsIn(path, "items"), -1);
        const QStringList copies = QDir(folder).entryList({QStringLiteral("shop copie du *.sqlite")}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(rowsIn(QDir(folder).filePath(copies.first()), "items"), 3);
    } else {
        EXPECT_EQ(rowsIn(path, "items"), 3);
    }
    // The notice comes after the close, harmlessly, and says what was done.
    ASSERT_TRUE(waitUntil([&] { return incidents.size() == 1; }));
    const auto incident = incidents.at(0).at(0).value<ShopFileIncident>();
    EXPECT_EQ(incident.kind,
              GetParam().how == Went::FileReplaced ? ShopFileIncident::Kind::SetAside
                                                   : ShopFileIncident::Kind::PutBack);
    db.reset();
}

INSTANTIATE_TEST_SUITE_P(Closes, ShopClosedAfterItsFileWentTest,
                         ::testing::Values(WentCase{"FolderDeleted", Went::FolderDeleted},
                                           WentCase{"FolderRenamed", Went::FolderRenamed},
                                           WentCase{"FileReplaced", Went::FileReplaced}),
                         [](const ::testing::TestParamInfo<WentCase> &tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
