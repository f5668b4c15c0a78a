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

using korvi::data::AppDatabase;
using korvi::data::ShopFileIncident;
using namespace korvi::test;

namespace {

// The three ways the shop file leaves its path while the database holds it open; the same test
// runs once for each through the switch below.
enum class Went { FolderDeleted, FolderRenamed, FileReplaced };

struct WentCase
{
    const char *name;
    Went how;
};

// Lets GoogleTest name a failing case by its name field instead of dumping the struct's bytes.
void PrintTo(const WentCase &c, std::ostream *out)
{
    *out << c.name;
}

class ShopClosedAfterItsFileWentTest : public ::testing::TestWithParam<WentCase>
{
protected:
    TempEnv env;
    QString folder = env.filePath(QStringLiteral("Documents"));
    // The file sits inside its own folder, so deleting or renaming that folder takes the file away
    // with it.
    QString path = QDir(folder).filePath(QStringLiteral("shop.sqlite"));
};

TEST_P(ShopClosedAfterItsFileWentTest, TheCloseWritesTheShopBackFirst)
{
    // Each insert is waited for, so all three rows are confirmed before the file goes.
    std::unique_ptr<AppDatabase> db = AppDatabase::open(path, testSchema());
    for (const QString &name : {QStringLiteral("riz"), QStringLiteral("sel"), QStringLiteral("huile")})
        insertItem(*db, name).waitForFinished();
    // Made before the file goes, so the notice sent during or after the close is caught.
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
        // A different database is built elsewhere, then renamed over the shop path so the open
        // file loses its name to it; std::rename is used because QFile::rename will not overwrite
        // an existing file.
        runOutside(other, "CREATE TABLE other (x INTEGER); INSERT INTO other VALUES (7);");
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        break;
    }
    }

    // The close is the only step after the file went: no write comes between to notice it first.
    db->close().waitForFinished();

    if (GetParam().how == Went::FileReplaced) {
        EXPECT_EQ(rowsInFile(path, "other"), 1) << "the file that took the place is left as it was";
        // rowsInFile gives -1 here: the shop's table was not written into the file that took the
        // place.
        EXPECT_EQ(rowsInFile(path, "items"), -1);
        // Exactly one copy named after this pattern must appear beside it, holding all three rows.
        const QStringList copies = QDir(folder).entryList({QStringLiteral("shop copie du *.sqlite")}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(rowsInFile(QDir(folder).filePath(copies.first()), "items"), 3);
    } else {
        EXPECT_EQ(rowsInFile(path, "items"), 3);
    }
    // The notice comes after the close, harmlessly, and says what was done.
    ASSERT_TRUE(waitUntil([&] { return incidents.size() == 1; }));
    const auto incident = incidents.at(0).at(0).value<ShopFileIncident>();
    EXPECT_EQ(incident.kind,
              GetParam().how == Went::FileReplaced ? ShopFileIncident::Kind::SetAside
                                                   : ShopFileIncident::Kind::PutBack);
    // Released only after the spy's checks, so the signal's sender lives through the wait.
    db.reset();
}

INSTANTIATE_TEST_SUITE_P(Closes, ShopClosedAfterItsFileWentTest,
                         ::testing::Values(WentCase{"FolderDeleted", Went::FolderDeleted},
                                           WentCase{"FolderRenamed", Went::FolderRenamed},
                                           WentCase{"FileReplaced", Went::FileReplaced}),
                         [](const ::testing::TestParamInfo<WentCase> &tested) {
                             // Test names come from the case's name field.
                             return std::string(tested.param.name);
                         });

} // namespace
