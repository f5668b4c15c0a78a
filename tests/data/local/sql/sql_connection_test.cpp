/*
 * Exercises SqlConnection against a real SQLite file in a temporary directory. It covers the set
 * of tables written since the last takeWrittenTables, typed value round trips, TransactionGuard
 * rollback and nesting, error text, the bounded statement cache, and the name collation on one
 * thread or two. It also checks how SQLite result codes plus the system's errno map to ErrorCode.
 * SqlConnectionTest opens a fresh connection on t.sqlite and empties the written set before each
 * test. The no-room tests go through a NoRoomDisk that is created before the connection and
 * outlives it.
 */
#include "data/local/sql/sql_connection.h"

#include "support/french_names.h"
#include "support/no_room_disk.h"

#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using korvi::data::SqlConnection;
using korvi::data::SqlError;
using korvi::data::TransactionGuard;

namespace {

// Gives each test its own file, holding table a (id and text v) and table b (id only).
class SqlConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp skips the test body, so no test runs without a usable
        // temporary directory.
        ASSERT_TRUE(dir.isValid());
        db = SqlConnection::open(dir.filePath(QStringLiteral("t.sqlite")));
        db->executeScript(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, v TEXT);"
                                         "CREATE TABLE b (id INTEGER PRIMARY KEY);"));
        // Discards whatever the setup script left in the written set, so the first
        // takeWrittenTables in a test sees only that test's statements.
        db->takeWrittenTables();
    }
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first and the connection closes before the directory
    // is removed.
    std::unique_ptr<SqlConnection> db;
};

TEST_F(SqlConnectionTest, TracksWrittenTablesOfEveryStatementShape)
{
    db->execute(QStringLiteral("INSERT INTO a (v) VALUES (?)"), {QStringLiteral("x")});
    EXPECT_EQ(db->takeWrittenTables(), QSet<QString>{QStringLiteral("a")});

    // The cached statement reports its table again when it runs again.
    db->execute(QStringLiteral("INSERT INTO a (v) VALUES (?)"), {QStringLiteral("y")});
    EXPECT_EQ(db->takeWrittenTables(), QSet<QString>{QStringLiteral("a")});

    // A DELETE with no WHERE clause still counts as a write of a.
    db->execute(QStringLiteral("DELETE FROM a"));
    EXPECT_EQ(db->takeWrittenTables(), QSet<QString>{QStringLiteral("a")});

    // Reading two tables in one statement records neither of them.
    db->select(QStringLiteral("SELECT * FROM a, b"));
    EXPECT_TRUE(db->takeWrittenTables().isEmpty());
}

TEST_F(SqlConnectionTest, ValuesRoundTripWithTheirTypes)
{
    db->executeScript(QStringLiteral("CREATE TABLE c (i INTEGER, r REAL, t TEXT, n TEXT);"));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so it compares equal only
    // if it travels as a 64-bit integer. The text carries a non-ASCII letter, and the empty
    // QVariant binds as NULL.
    db->execute(QStringLiteral("INSERT INTO c VALUES (?, ?, ?, ?)"),
                {QVariant::fromValue<qint64>(Q_INT64_C(9007199254740993)), 2.5, QStringLiteral("Ariary é"), QVariant()});
    const auto rows = db->select(QStringLiteral("SELECT i, r, t, n FROM c"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("i")).toLongLong(), Q_INT64_C(9007199254740993));
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("r")).toDouble(), 2.5);
    EXPECT_EQ(rows[0].value(QStringLiteral("t")).toString(), QStringLiteral("Ariary é"));
    // SQL NULL comes back as an invalid QVariant, not as an empty string.
    EXPECT_FALSE(rows[0].value(QStringLiteral("n")).isValid());
}

TEST_F(SqlConnectionTest, RolledBackTransactionUndoesAndForgetsItsWrites)
{
    {
        // The guard is never committed, so leaving the block rolls the transaction back.
        TransactionGuard guard(*db);
        db->execute(QStringLiteral("INSERT INTO a (v) VALUES ('x')"));
        // The failing statement throws, yet the guard still undoes the earlier insert when the
        // scope ends.
        EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO nope VALUES (1)")), SqlError);
    }
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT COUNT(*) FROM a")).toInt(), 0);
    // Tables written inside a rolled-back transaction leave the set, so nothing is reported as
    // changed.
    EXPECT_TRUE(db->takeWrittenTables().isEmpty());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(SqlConnectionTest, NestedGuardRollsBackOnlyItsPart)
{
    TransactionGuard outer(*db);
    db->execute(QStringLiteral("INSERT INTO a (v) VALUES ('kept')"));
    {
        // This inner guard ends uncommitted while the outer one is still open, so only the insert
        // into b is undone.
        TransactionGuard inner(*db);
        db->execute(QStringLiteral("INSERT INTO b DEFAULT VALUES"));
    }
    outer.commit();
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT COUNT(*) FROM a")).toInt(), 1);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT COUNT(*) FROM b")).toInt(), 0);
    // Only a stays in the written set, because the rolled-back part takes b with it.
    EXPECT_EQ(db->takeWrittenTables(), QSet<QString>{QStringLiteral("a")});
}

TEST_F(SqlConnectionTest, ErrorsCarrySqliteMessage)
{
    try {
        db->execute(QStringLiteral("SELEC 1"));
        // Reached only if execute did not throw.
        FAIL();
    } catch (const SqlError &error) {
        // Checked by substring, so the message may wrap SQLite's own wording in other text.
        EXPECT_NE(std::string(error.what()).find("syntax error"), std::string::npos);
    }
}

} // namespace

namespace {

TEST_F(SqlConnectionTest, StatementCacheKeepsTheMostRecentlyUsedUpToItsBound)
{
    db->setStatementCacheCapacity(3);
    // Each n gives a different SQL text, and so a different cached statement. Table a is empty, so
    // the only row comes from the second branch and the value is n.
    const auto select = [this](int n) {
        return db->selectValue(QStringLiteral("SELECT %1 FROM a UNION ALL SELECT %1").arg(n)).toInt();
    };
    for (int n = 1; n <= 3; ++n)
        select(n);
    select(1); // now the most recent: 2 is the least recently used
    select(4);
    // Adding 4 to the full cache evicts one entry, so the size stays at the bound of 3 instead of
    // reaching 4.
    EXPECT_EQ(db->statementCacheSize(), 3);
    // Thirty-six more distinct statements cycle through the cache, and each must still return its
    // own n after all the evictions.
    for (int n = 5; n <= 40; ++n)
        EXPECT_EQ(select(n), n);
    EXPECT_EQ(db->statementCacheSize(), 3);
    // A statement that was let go of is prepared again, with its written tables.
    db->execute(QStringLiteral("INSERT INTO a (v) VALUES ('x')"));
    // Five new statements push the insert out of a cache that holds three.
    for (int n = 41; n <= 45; ++n)
        select(n);
    // Clears the a recorded by the first insert, so the check below sees only the re-prepared
    // statement.
    db->takeWrittenTables();
    db->execute(QStringLiteral("INSERT INTO a (v) VALUES ('x')"));
    EXPECT_EQ(db->takeWrittenTables(), QSet<QString>{QStringLiteral("a")});
}

} // namespace

namespace {

// ORDER BY ... COLLATE korvi_name, on a connection of its own and on one opened on
// another thread (each has its own collator).
class NameCollationTest : public SqlConnectionTest
{
protected:
    // Orders by the collation and then by id, so rows the collation treats as equal still come out
    // in a fixed order.
    static QStringList namesOf(SqlConnection &connection)
    {
        QStringList names;
        for (const korvi::data::SqlRow &row :
             connection.select(QStringLiteral("SELECT v FROM a ORDER BY v COLLATE korvi_name, id")))
            names.append(row.at(0).toString());
        return names;
    }
};

TEST_F(NameCollationTest, SortsAsAFrenchReaderThenByIdWhereOnlyCaseDiffers)
{
    for (const QString &name : korvi::test::kUnsortedNames)
        db->execute(QStringLiteral("INSERT INTO a (v) VALUES (?)"), {name});
    EXPECT_EQ(namesOf(*db), korvi::test::kNamesInFrenchOrder);

    // Equal but for case: the id settles it, both ways round.
    db->execute(QStringLiteral("DELETE FROM a"));
    db->execute(QStringLiteral("INSERT INTO a (id, v) VALUES (1, 'soa'), (2, 'Soa'), (3, 'SOA')"));
    // soa, Soa and SOA compare equal under the collation, so id order 1, 2, 3 decides.
    EXPECT_EQ(namesOf(*db), (QStringList{QStringLiteral("soa"), QStringLiteral("Soa"), QStringLiteral("SOA")}));
    db->execute(QStringLiteral("UPDATE a SET v = CASE id WHEN 1 THEN 'SOA' WHEN 3 THEN 'soa' ELSE v END"));
    // After the values of ids 1 and 3 are swapped, the output follows the ids again, which shows
    // case plays no part in the order.
    EXPECT_EQ(namesOf(*db), (QStringList{QStringLiteral("SOA"), QStringLiteral("Soa"), QStringLiteral("soa")}));
}

TEST_F(NameCollationTest, EveryConnectionHasItsOwnOnAnyThread)
{
    for (const QString &name : korvi::test::kUnsortedNames)
        db->execute(QStringLiteral("INSERT INTO a (v) VALUES (?)"), {name});
    QStringList fromWorker;
    // The worker opens a second connection on the same file. The inserts above ran outside any
    // transaction, so they are already visible to it.
    std::thread worker([&] {
        // An exception escaping a std::thread function would call std::terminate. Here it is
        // turned into the result list instead, where it fails the comparison below.
        try {
            auto other = SqlConnection::open(dir.filePath(QStringLiteral("t.sqlite")));
            fromWorker = namesOf(*other);
        } catch (const std::exception &error) {
            fromWorker = QStringList{QString::fromUtf8(error.what())};
        }
    });
    const QStringList here = namesOf(*db);
    // Joins before fromWorker is read, because the worker thread writes it.
    worker.join();
    EXPECT_EQ(here, korvi::test::kNamesInFrenchOrder);
    EXPECT_EQ(fromWorker, korvi::test::kNamesInFrenchOrder);
}

} // namespace

namespace {

using korvi::core::ErrorCode;
using korvi::test::NoRoomDisk;

// One case: SQLite's result code, the errno the system reported, and the ErrorCode that SqlError
// must give.
struct FailureCase
{
    const char *name;
    int sqliteCode;
    int systemErrno;
    ErrorCode expected;
};

class SqlFailureCodeTest : public ::testing::TestWithParam<FailureCase>
{
};

// A write refused for want of room is told apart from the failures that a retry may
// get past: retrying cannot work until room is made.
TEST_P(SqlFailureCodeTest, AFullDiskIsToldApart)
{
    const FailureCase &c = GetParam();
    // Only the codes matter; the message text is arbitrary.
    EXPECT_EQ(SqlError(QStringLiteral("x"), c.sqliteCode, c.systemErrno).errorCode(), c.expected);
}

// Full disk is reported in two ways: as SQLITE_FULL, or as a write or sync I/O error whose errno
// is ENOSPC or EDQUOT. Any other errno, or a bare SQLITE_IOERR, stays a general failure. A non-I/O
// code keeps its own mapping even when a stale ENOSPC is present. Each case is named by its name
// field.
INSTANTIATE_TEST_SUITE_P(
    Codes, SqlFailureCodeTest,
    ::testing::Values(FailureCase{"Full", SQLITE_FULL, 0, ErrorCode::diskFull},
                      FailureCase{"WriteWithNoSpaceLeft", SQLITE_IOERR_WRITE, ENOSPC, ErrorCode::diskFull},
                      FailureCase{"SyncPastTheQuota", SQLITE_IOERR_FSYNC, EDQUOT, ErrorCode::diskFull},
                      FailureCase{"WriteFailedOtherwise", SQLITE_IOERR_WRITE, EIO, ErrorCode::databaseFailure},
                      FailureCase{"IoErrorOfNoKnownCause", SQLITE_IOERR, 0, ErrorCode::databaseFailure},
                      // The system's error of an earlier call says nothing of this one.
                      FailureCase{"BusyAfterANoSpace", SQLITE_BUSY, ENOSPC, ErrorCode::databaseBusy},
                      FailureCase{"Constraint", SQLITE_CONSTRAINT_UNIQUE, 0, ErrorCode::databaseFailure}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// What a statement refused for want of room throws, on a connection of its own.
ErrorCode refusalOf(SqlConnection &db, const QString &sql)
{
    try {
        db.execute(sql);
    } catch (const SqlError &error) {
        return error.errorCode();
    }
    // invalidData matches none of the codes the callers expect, so a write that was not refused
    // also fails their comparison.
    ADD_FAILURE() << "the write was not refused";
    return ErrorCode::invalidData;
}

TEST_F(SqlConnectionTest, AFileHeldToItsSizeRefusesAGrowingWriteAsAFullDisk)
{
    db->selectValue(QStringLiteral("PRAGMA max_page_count = 1")); // as many pages as it has
    // A 100000-byte blob needs new pages, so SQLite reports the database full.
    EXPECT_EQ(refusalOf(*db, QStringLiteral("INSERT INTO a (v) VALUES (zeroblob(100000))")), ErrorCode::diskFull);
    // Raising the limit makes room, and the same insert then succeeds, which shows the refusal
    // left the connection usable.
    db->selectValue(QStringLiteral("PRAGMA max_page_count = 1000"));
    db->execute(QStringLiteral("INSERT INTO a (v) VALUES (zeroblob(100000))"));
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT COUNT(*) FROM a")).toInt(), 1);
}

// A disk with no room left, as the system reports it: SQLite's full disk, or an I/O
// error whose cause the system gives as ENOSPC.
class NoRoomConnectionTest : public ::testing::TestWithParam<NoRoomDisk::Refusal>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = SqlConnection::open(dir.filePath(QStringLiteral("t.sqlite")));
        db->executeScript(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, v TEXT);"));
    }
    // Closes the connection explicitly while the disk it writes through still exists.
    void TearDown() override { db.reset(); }

    NoRoomDisk disk; // before the connection, which opens its files through it
    QTemporaryDir dir;
    std::unique_ptr<SqlConnection> db;
};

TEST_P(NoRoomConnectionTest, AWriteRefusedForWantOfRoomIsAFullDiskAndPassesOnceRoomIsMade)
{
    // Makes the disk refuse writes in the way the parameter picks.
    disk.setFull(true, GetParam());
    EXPECT_EQ(refusalOf(*db, QStringLiteral("INSERT INTO a (v) VALUES ('vente')")), ErrorCode::diskFull);
    // A count above zero shows the refusal came from the disk layer, not from a limit inside
    // SQLite.
    EXPECT_GT(disk.refusedWrites(), 0);
    // With room back, the same statement must succeed on the same connection, with no reopening.
    disk.setFull(false);
    db->execute(QStringLiteral("INSERT INTO a (v) VALUES ('vente')"));
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT COUNT(*) FROM a")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Refusals, NoRoomConnectionTest,
                         ::testing::Values(NoRoomDisk::Refusal::full, NoRoomDisk::Refusal::ioErrorNoSpace),
                         [](const auto &testCase) {
                             // Gives the two cases readable names in the test output.
                             return std::string(testCase.param == NoRoomDisk::Refusal::full ? "Full"
                                                                                            : "IoErrorNoSpace");
                         });

} // namespace
