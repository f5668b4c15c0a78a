/*
 * Checks AppDatabase from the outside: how a file is created or brought to the schema version when
 * opened, how jobs given to run, transaction and customStatement reach a worker thread and return
 * a value or exception through a QFuture, when tablesChanged is emitted, and how close ends the
 * queue. Each test builds a TempEnv, so every path and the documents folder lie in a throwaway
 * directory. The SchemaLog shared with testSchema records the creation and upgrade steps the
 * schema took. The tests expect nothing on disk until the first job runs, and a failure while
 * opening to be given back by every later job.
 */
#include "data/local/app_database.h"

#include "core/error/shop_upgrade_failed_error.h"
#include "data/local/database_closed_error.h"
#include "data/local/open_shop_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/test_schema.h"
#include "support/shop_db.h"
#include "support/temp_env.h"

#include <sqlite3.h>

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using korvi::data::AppDatabase;
using korvi::data::DatabaseClosedError;
using korvi::data::SqlConnection;
using korvi::data::SqlError;
using namespace korvi::test;

namespace {

// A file prepared by hand at a given version, with the `items` table only.
void prepareFile(const QString &path, int version)
{
    // Opens the file directly, without AppDatabase, so it holds only this table and this
    // user_version and no schema step has touched it.
    auto c = SqlConnection::open(path);
    c->executeScript(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL);"));
    c->setUserVersion(version);
}

// Reads user_version through a separate connection, so after the AppDatabase is released the value
// is what was written to the file.
int versionOnDisk(const QString &path)
{
    return SqlConnection::open(path)->userVersion();
}

TEST(AppDatabaseOpening, CreatesFolderFileAndTablesAtTheFirstStatementOnly)
{
    TempEnv env;
    const QString path = env.filePath(QStringLiteral("docs/shop.sqlite"));
    auto log = std::make_shared<SchemaLog>();
    auto db = AppDatabase::open(path, testSchema(log));

    // Gives a worker that opened eagerly time to act; the file must still be absent after the
    // pause.
    QThread::msleep(50);
    EXPECT_FALSE(QFile::exists(path));

    // This is the first statement: it must create the docs folder, the file and both tables at
    // version 25, with one creation step and no upgrade.
    EXPECT_EQ(tableNames(*db), (QStringList{QStringLiteral("items"), QStringLiteral("notes")}));
    EXPECT_EQ(db->run([](SqlConnection &c) { return c.userVersion(); }).result(), 25);
    EXPECT_EQ(log->creationCount(), 1);
    EXPECT_TRUE(log->upgrades().isEmpty());
}

TEST(AppDatabaseOpening, ShopDatabaseIsNamedFileInDocumentsFolder)
{
    TempEnv env;
    // Under TempEnv the documents location must lie inside the temporary folder, which the
    // assertion checks, so forShop writes nothing outside it; the file name is the shop name plus
    // .sqlite.
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             + QStringLiteral("/pallimora.sqlite");
    ASSERT_TRUE(expected.startsWith(env.path()));
    auto db = AppDatabase::forShop(QStringLiteral("pallimora"));
    EXPECT_EQ(db->filePath(), expected);

    QThread::msleep(50);
    EXPECT_FALSE(QFile::exists(expected));
    EXPECT_EQ(db->run([](SqlConnection &c) { return c.userVersion(); }).result(), 25);
    EXPECT_TRUE(QFile::exists(expected));
}

TEST(AppDatabaseOpening, ShopNameThatLeavesTheDocumentsFolderIsRefused)
{
    TempEnv env;
    // The refusal comes back from the first job rather than from forShop, and no file appears
    // where the .. name points.
    auto db = AppDatabase::forShop(QStringLiteral("../pallimora-x"));
    EXPECT_EQ(failureOf<std::invalid_argument>(db->run([](SqlConnection &) {})),
              "Invalid database name: ../pallimora-x");
    EXPECT_FALSE(QFile::exists(env.filePath(QStringLiteral("home/pallimora-x.sqlite"))));
}

// One row of the version table: the user_version that prepareFile writes, the versions the upgrade
// step is expected to be called from, and the tables expected after opening.
struct VersionCase
{
    const char *name;
    int versionOnDisk;
    QList<int> upgradesFrom;
    QStringList tables;
};

class AppDatabaseVersion : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(AppDatabaseVersion, BringsTheFileToVersion25)
{
    const VersionCase &param = GetParam();
    TempEnv env;
    const QString path = env.filePath(QStringLiteral("shop.sqlite"));
    prepareFile(path, param.versionOnDisk);
    auto log = std::make_shared<SchemaLog>();
    auto db = AppDatabase::open(path, testSchema(log));

    EXPECT_EQ(tableNames(*db), param.tables);
    EXPECT_EQ(log->creationCount(), 0);
    EXPECT_EQ(log->upgrades(), param.upgradesFrom);
    // Releases the database before versionOnDisk opens its own connection to the file.
    db.reset();
    EXPECT_EQ(versionOnDisk(path), 25);
}

// Traced: older writes version 1, the upgrade runs once from 1 and notes appears; newer writes 26,
// an upgrade is still logged from 26 but no notes table appears; current runs no step. The file
// ends at 25 in all three cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppDatabaseVersion,
    ::testing::Values(VersionCase{"current", 25, {}, {QStringLiteral("items")}},
                      VersionCase{"newer", 26, {26}, {QStringLiteral("items")}},
                      VersionCase{"older", 1, {1}, {QStringLiteral("items"), QStringLiteral("notes")}}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(AppDatabaseOpening, FailingStepKeepsTheVersionAndFailsEveryStatementUntilReopened)
{
    TempEnv env;
    const QString path = env.filePath(QStringLiteral("shop.sqlite"));
    prepareFile(path, 1);
    {
        // The extra argument makes the schema's step fail with that message; both jobs get the
        // same wrapped error naming the path and quoting the step's text, so the failed open is
        // kept for every job and not retried.
        auto db = AppDatabase::open(path, testSchema(std::make_shared<SchemaLog>(), QStringLiteral("step failed")));
        // Said to be a failed upgrade of that file, with the step's own error.
        const std::string expected = "the shop file " + path.toStdString()
                                     + " could not be upgraded, and is left as it was: step failed";
        EXPECT_EQ(failureOf<korvi::core::ShopUpgradeFailedError>(db->run([](SqlConnection &) { return 1; })), expected);
        EXPECT_EQ(failureOf<korvi::core::ShopUpgradeFailedError>(db->run([](SqlConnection &) { return 2; })), expected);
    }
    // The failed step left the file at version 1, so a new AppDatabase with a working schema
    // upgrades from 1 as usual.
    EXPECT_EQ(versionOnDisk(path), 1);

    auto log = std::make_shared<SchemaLog>();
    auto db = AppDatabase::open(path, testSchema(log));
    EXPECT_EQ(tableNames(*db), (QStringList{QStringLiteral("items"), QStringLiteral("notes")}));
    EXPECT_EQ(log->upgrades(), QList<int>{1});
}

TEST(AppDatabaseOpening, FileThatIsNotADatabaseFailsWithSqliteErrorEachTime)
{
    TempEnv env;
    const QString path = env.filePath(QStringLiteral("shop.sqlite"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no SQLite header, so opening must fail with SQLite's not a database
    // message, and the second job must get exactly the same text.
    file.write(QByteArray(4096, 'x'));
    file.close();

    auto db = AppDatabase::open(path, testSchema());
    const std::string first = failureOf<SqlError>(db->run([](SqlConnection &) {}));
    EXPECT_NE(first.find("not a database"), std::string::npos) << first;
    EXPECT_EQ(failureOf<SqlError>(db->run([](SqlConnection &) {})), first);
}

TEST(AppDatabaseOpening, TemporaryDirectoryIsSetOnceForTheProcess)
{
    TempEnv env;
    auto first = AppDatabase::open(env.filePath(QStringLiteral("a.sqlite")), testSchema());
    first->run([](SqlConnection &) {}).waitForFinished();
    // sqlite3_temp_directory is a process-wide SQLite global; it is set by the first open, and
    // changing TMPDIR before a second open must not move it.
    ASSERT_NE(sqlite3_temp_directory, nullptr);
    const QByteArray before(sqlite3_temp_directory);

    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", env.filePath(QStringLiteral("elsewhere")).toUtf8());
    auto second = AppDatabase::open(env.filePath(QStringLiteral("b.sqlite")), testSchema());
    second->run([](SqlConnection &) {}).waitForFinished();
    // TMPDIR is restored before the check so that later tests see the old value even if the
    // expectation fails.
    qputenv("TMPDIR", oldTmp);
    EXPECT_EQ(QByteArray(sqlite3_temp_directory), before);
}

// Each test gets a fresh shop.sqlite with the default test schema; items() blocks on the worker
// for the row count, so it also waits for every job queued before it.
class AppDatabaseJobs : public ::testing::Test
{
protected:
    TempEnv env;
    std::unique_ptr<AppDatabase> db = AppDatabase::open(env.filePath(QStringLiteral("shop.sqlite")), testSchema());

    qint64 items()
    {
        return db->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); }).result();
    }
};

TEST_F(AppDatabaseJobs, RunOnTheWorkerInOrderAndReturnTheirValue)
{
    QList<QFuture<Qt::HANDLE>> threads;
    auto order = std::make_shared<QList<int>>(); // touched on the worker only
    // Twenty jobs are queued without waiting; each records its index and returns its thread id.
    for (int i = 0; i < 20; ++i) {
        threads.append(db->run([order, i](SqlConnection &) {
            order->append(i);
            return QThread::currentThreadId();
        }));
    }
    // Queued last, this job sees every earlier append; order needs no lock because all jobs run
    // one at a time on the same thread, which is not the test's thread.
    const QList<int> seen = db->run([order](SqlConnection &) { return *order; }).result();
    QList<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.append(i);
    EXPECT_EQ(seen, expected);
    for (auto &thread : threads) {
        EXPECT_NE(thread.result(), QThread::currentThreadId());
        EXPECT_EQ(thread.result(), threads.first().result());
    }
}

TEST_F(AppDatabaseJobs, ExceptionsReachTheCallerWithTheirTypeAndMessage)
{
    // failureOf waits on the future and catches the named type, so each exception must keep its
    // type and message across the thread; the NOT NULL failure arrives as a SqlError with SQLite's
    // message.
    EXPECT_EQ(failureOf<std::invalid_argument>(db->run([](SqlConnection &) -> int {
                  throw std::invalid_argument("Le montant doit être positif");
              })),
              "Le montant doit être positif");
    EXPECT_EQ(failureOf<std::logic_error>(db->transaction([](SqlConnection &) {
                  throw std::logic_error("Aucune session de caisse ouverte");
              })),
              "Aucune session de caisse ouverte");
    const std::string sqlError = failureOf<SqlError>(
        db->run([](SqlConnection &c) { c.execute(QStringLiteral("INSERT INTO items (name) VALUES (NULL)")); }));
    EXPECT_NE(sqlError.find("NOT NULL"), std::string::npos) << sqlError;
    // The database stays usable after failures.
    EXPECT_EQ(items(), 0);
}

TEST_F(AppDatabaseJobs, FailingTransactionRollsBackEveryEarlierStatementAndNotifiesNothing)
{
    QSignalSpy changes(db.get(), &AppDatabase::tablesChanged);
    // Rows go into two tables, then the third statement fails; both earlier rows must be gone, the
    // connection out of its transaction and no tablesChanged emitted for the failed transaction.
    auto failed = db->transaction([](SqlConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('riz')"));
        c.execute(QStringLiteral("INSERT INTO notes (body) VALUES ('vente')"));
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES (NULL)"));
    });
    const std::string error = failureOf<SqlError>(failed);
    EXPECT_NE(error.find("NOT NULL"), std::string::npos) << error;
    EXPECT_EQ(items(), 0);
    EXPECT_EQ(db->run([](SqlConnection &c) { return countRows(c, QStringLiteral("notes")); }).result(), 0);
    EXPECT_FALSE(db->run([](SqlConnection &c) { return c.inTransaction(); }).result());

    const qint64 id = db->transaction([](SqlConnection &c) {
                            c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('riz')"));
                            c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('huile')"));
                            return c.lastInsertRowId();
                        })
                          .result();
    // The table is empty after the rollback, so the two rows get ids 1 and 2; the one signal names
    // items alone, not notes from the failed transaction.
    EXPECT_EQ(id, 2);
    EXPECT_EQ(items(), 2);
    // The signal arrives asynchronously, so waitUntil polls the spy instead of checking at once.
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_EQ(changes.at(0).at(0).value<QSet<QString>>(), QSet<QString>{QStringLiteral("items")});
}

TEST_F(AppDatabaseJobs, RawStatementNotifiesNothingUnlessAnnounced)
{
    QSignalSpy changes(db.get(), &AppDatabase::tablesChanged);
    // The ? parameters are bound in list order; neither raw statement announces its tables, so the
    // only signal is the one notifyTablesChanged asks for.
    db->customStatement(QStringLiteral("UPDATE items SET name = ? WHERE id > ?"), {QStringLiteral("x"), 0})
        .waitForFinished();
    db->customStatement(QStringLiteral("DELETE FROM notes")).waitForFinished();
    db->notifyTablesChanged({QStringLiteral("notes")});
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_EQ(changes.at(0).at(0).value<QSet<QString>>(), QSet<QString>{QStringLiteral("notes")});
}

TEST_F(AppDatabaseJobs, JobsReceivedBeforeCloseRunAndLaterOnesFail)
{
    auto before = insertItem(*db, QStringLiteral("riz"));
    // A job queued before close still runs; one queued after fails with DatabaseClosedError, which
    // is caught as std::logic_error with the same message from transaction, and a second close
    // returns a future already finished.
    auto closed = db->close();
    auto after = db->run([](SqlConnection &) { return 1; });
    closed.waitForFinished();
    EXPECT_NO_THROW(before.waitForFinished());
    const std::string error = failureOf<DatabaseClosedError>(after);
    EXPECT_NE(error.find("a closed database cannot be reopened"), std::string::npos) << error;
    EXPECT_EQ(failureOf<std::logic_error>(db->transaction([](SqlConnection &) {})), error);
    EXPECT_TRUE(db->close().isFinished());
}

TEST(AppDatabaseOpening, TwoDatabasesRunOnTheirOwnWorkersAndCloseApart)
{
    TempEnv env;
    auto first = AppDatabase::open(env.filePath(QStringLiteral("a.sqlite")), testSchema());
    auto second = AppDatabase::open(env.filePath(QStringLiteral("b.sqlite")), testSchema());
    auto threadOf = [](AppDatabase &db) {
        return db.run([](SqlConnection &) { return QThread::currentThreadId(); }).result();
    };
    // Each AppDatabase has its own worker; closing the first leaves the second running, and
    // reopening a.sqlite finds the one row written before its close.
    EXPECT_NE(threadOf(*first), threadOf(*second));

    insertItem(*first, QStringLiteral("riz")).waitForFinished();
    first->close().waitForFinished();
    insertItem(*second, QStringLiteral("huile")).waitForFinished();
    insertItem(*second, QStringLiteral("sucre")).waitForFinished();
    EXPECT_EQ(second->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); }).result(), 2);
    first.reset();

    auto reopened = AppDatabase::open(env.filePath(QStringLiteral("a.sqlite")), testSchema());
    EXPECT_EQ(reopened->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); }).result(), 1);
}

} // namespace
