// Changes committed to the file by another connection (an SQL tool, a second database
// of the same file): the database cannot say what they wrote, so it tells its
// companions and live queries that anything may have changed.

#include "data/local/app_database.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/test_schema.h"
#include "support/outside_sql.h"
#include "support/temp_env.h"

#include <QMutex>
#include <QSignalSpy>
#include <gtest/gtest.h>

using korvi::data::AppDatabase;
using korvi::data::ChangeSet;
using korvi::data::ConnectionCompanion;
using korvi::data::SqlConnection;
using namespace korvi::test;

namespace {

// Keeps every change set its connection was told of.
class RecordingCompanion final : public ConnectionCompanion
{
public:
    void onCommitted(const ChangeSet &changes) override
    {
        QMutexLocker lock(&mutex);
        told.append(changes);
    }
    QList<ChangeSet> taken()
    {
        QMutexLocker lock(&mutex);
        return std::exchange(told, {});
    }

private:
    QMutex mutex;
    QList<ChangeSet> told;
};

class OutsideChangesTest : public ::testing::Test
{
protected:
    TempEnv env;
    QString path = env.filePath(QStringLiteral("shop.sqlite"));
    std::unique_ptr<AppDatabase> db = AppDatabase::open(path, testSchema());

    // The companion of the database's connection, made at the first call.
    RecordingCompanion &companion()
    {
        return *db->run([](SqlConnection &c) {
                      return &c.companion<RecordingCompanion>([] { return new RecordingCompanion; });
                  }).result();
    }

    // A statement run by a connection of this test's own, as an SQL tool would.
    void writeFromOutside(const char *sql) { korvi::test::runOutside(path, sql); }
};

TEST_F(OutsideChangesTest, TheNextJobFindsItsCompanionsToldThatEveryTableMayHaveChanged)
{
    RecordingCompanion &told = companion();
    QSignalSpy tablesChanged(db.get(), &AppDatabase::tablesChanged);

    // The connection's own commits are told as they are, and only once.
    // (The job's future finishes before the worker reports its writes: the signal comes after.)
    insertItem(*db, QStringLiteral("riz")).waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return tablesChanged.size() == 1; }));
    QList<ChangeSet> own = told.taken();
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].tables, QSet<QString>{QStringLiteral("items")});

    writeFromOutside("INSERT INTO notes (body) VALUES ('réparé à la main')");
    // The job's body already runs after the notice: what it reads from a companion
    // cannot be from before the outside change.
    const QList<ChangeSet> before = db->run([&told](SqlConnection &) { return told.taken(); }).result();
    ASSERT_EQ(before.size(), 1);
    const ChangeSet &outside = before[0];
    EXPECT_EQ(outside.tables, (QSet<QString>{QStringLiteral("items"), QStringLiteral("notes")}));
    EXPECT_TRUE(outside.datedTables.isEmpty());
    EXPECT_FALSE(outside.productsKnown);
    EXPECT_TRUE(outside.touchesTableOn(QStringLiteral("items"), QDate(2025, 1, 1), QDate(2025, 1, 1)));
    ASSERT_TRUE(waitUntil([&] { return tablesChanged.size() == 2; }));
    EXPECT_EQ(tablesChanged.last().at(0).value<QSet<QString>>(), outside.tables);

    // Told once: the next jobs, with no new outside change, tell nothing more.
    insertItem(*db, QStringLiteral("sucre")).waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return tablesChanged.size() == 3; }));
    own = told.taken();
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].tables, QSet<QString>{QStringLiteral("items")});
}

TEST_F(OutsideChangesTest, ALiveValueFollowsARowWrittenThroughAnotherDatabaseOfTheFile)
{
    auto items
        = db->watch({QStringLiteral("items")}, [](SqlConnection &c) { return countRows(c, QStringLiteral("items")); });
    ASSERT_TRUE(waitUntil([&] { return items->value().hasValue(); }));
    EXPECT_EQ(items->value().value(), 0);

    std::unique_ptr<AppDatabase> other = AppDatabase::open(path, testSchema());
    insertItem(*other, QStringLiteral("riz")).waitForFinished();
    other->close().waitForFinished();

    // No job of its own runs on the first database: its idle check must see the file move.
    EXPECT_TRUE(waitUntil([&] { return items->value().hasValue() && items->value().value() == 1; }, 5000));
}

} // namespace
