// What the database does when the file at its path is no longer the one it holds open,
// beyond a sale: live values that keep following the writes, a place that cannot be
// made again, and the read-only copy set aside beside another file.

#include "data/local/app_database.h"

#include "core/appinfo/open_shop_files.h"
#include "core/error/coded_error.h"
#include "core/error/error_of.h"
#include "core/error/shop_file_set_aside_error.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/test_schema.h"
#include "support/outside_sql.h"
#include "support/shop_db.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <cstdio>
#include <gtest/gtest.h>

using korvi::data::AppDatabase;
using korvi::data::ChangeSet;
using korvi::data::LiveDependencies;
using korvi::data::ShopFileIncident;
using korvi::data::SqlConnection;
using namespace korvi::test;

namespace {

// The number of items in the file at `path`, read by a connection of the test's own.
qint64 itemsIn(const QString &path)
{
    auto connection = SqlConnection::open(path);
    return countRows(*connection, QStringLiteral("items"));
}

// The failure `future` ends with (waitForFinished() rethrows it).
template<class T>
std::exception_ptr failureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

class ShopFileKeptInPlaceTest : public ::testing::Test
{
protected:
    TempEnv env;
    QString folder = env.filePath(QStringLiteral("Documents"));
    QString path = QDir(folder).filePath(QStringLiteral("shop.sqlite"));
    std::unique_ptr<AppDatabase> db = AppDatabase::open(path, testSchema());

    void SetUp() override
    {
        insertItem(*db, QStringLiteral("riz")).waitForFinished();
        insertItem(*db, QStringLiteral("sel")).waitForFinished();
    }
};

// A value patched from the changes since it was read must hear of the writes made after
// the file was put back, though they come from a new connection.
TEST_F(ShopFileKeptInPlaceTest, APatchedLiveValueFollowsTheWritesAfterTheFileIsPutBack)
{
    auto items = db->watchPatched(
        LiveDependencies({QStringLiteral("items")}),
        [](SqlConnection &c) { return countRows(c, QStringLiteral("items")); },
        [](SqlConnection &c, const qint64 &held, const ChangeSet &since) -> std::optional<qint64> {
            return since.tables.contains(QStringLiteral("items")) ? countRows(c, QStringLiteral("items")) : held;
        });
    EXPECT_EQ(awaitValue(*items), 2);
    insertItem(*db, QStringLiteral("sucre")).waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return items->value().hasValue() && items->value().value() == 3; }));

    ASSERT_TRUE(QDir(folder).removeRecursively());
    insertItem(*db, QStringLiteral("huile")).waitForFinished();
    EXPECT_TRUE(waitUntil([&] { return items->value().hasValue() && items->value().value() == 4; }))
        << "the value stayed at " << items->value().value();
    EXPECT_EQ(itemsIn(path), 4);
}

// While a file stands where the folder must be made again, a write fails with its own
// code, a read still answers from the file held, and nothing is lost; once the way is
// clear, the next write puts the file back.
TEST_F(ShopFileKeptInPlaceTest, AFolderThatCannotBeMadeAgainFailsTheWriteUntilItCan)
{
    QSignalSpy incidents(db.get(), &AppDatabase::shopFileIncident);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const std::exception_ptr failed = failureOf(insertItem(*db, QStringLiteral("huile")));
    const auto *coded = korvi::core::errorAs<korvi::core::CodedError>(failed);
    ASSERT_NE(coded, nullptr);
    EXPECT_EQ(coded->code(), korvi::core::ErrorCode::shopFileNotPutBack);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/shop.sqlite.copie")));
    EXPECT_EQ(db->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); }).result(), 2)
        << "nothing written, nothing lost";

    ASSERT_TRUE(QFile::remove(folder));
    insertItem(*db, QStringLiteral("huile")).waitForFinished();
    EXPECT_EQ(itemsIn(path), 3);
    EXPECT_TRUE(waitUntil([&] { return incidents.size() == 1; }));
}

// Set aside, the database reads its copy and refuses every write, a statement outside
// any transaction included; the copy is the shop file it holds open from then on.
TEST_F(ShopFileKeptInPlaceTest, TheCopySetAsideIsReadOnlyAndHeldAsTheShopFile)
{
    const QString other = env.filePath(QStringLiteral("other.sqlite"));
    runOutside(other, "CREATE TABLE other (x INTEGER);");
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    QSignalSpy incidents(db.get(), &AppDatabase::shopFileIncident);

    const std::exception_ptr refused = failureOf(insertItem(*db, QStringLiteral("huile")));
    const auto *setAside = korvi::core::errorAs<korvi::core::ShopFileSetAsideError>(refused);
    ASSERT_NE(setAside, nullptr);
    ASSERT_TRUE(waitUntil([&] { return incidents.size() == 1; }));
    const auto incident = incidents.at(0).at(0).value<ShopFileIncident>();
    EXPECT_EQ(incident.kind, ShopFileIncident::Kind::SetAside);
    EXPECT_EQ(setAside->copyPath(), incident.copyPath);
    EXPECT_EQ(setAside->shopPath(), path);

    EXPECT_EQ(db->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); }).result(), 2);
    EXPECT_NE(korvi::core::errorAs<korvi::core::ShopFileSetAsideError>(
                  failureOf(db->run([](SqlConnection &c) { c.execute(QStringLiteral("DELETE FROM items")); }))),
              nullptr);
    EXPECT_TRUE(korvi::core::OpenShopFiles::contains(incident.copyPath));

    db->close().waitForFinished();
    EXPECT_FALSE(korvi::core::OpenShopFiles::contains(incident.copyPath));
    EXPECT_FALSE(QFile::exists(incident.copyPath + QStringLiteral("-wal")));
    EXPECT_EQ(itemsIn(incident.copyPath), 2);
}

} // namespace
