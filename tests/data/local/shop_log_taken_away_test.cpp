// The log or its index taken from beside the shop file while the database is open (a
// folder tidied by hand), then a crash: every write confirmed before or after must be in
// the file opened afresh, and another program reading the file meanwhile must see them.
//
// The crash is real: the test program runs itself again as a child process that makes
// the writes, notes each one confirmed in a report file and is then killed.

#include "data/local/app_database.h"

#include "data/local/test_schema.h"
#include "support/temp_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>

using korvi::data::AppDatabase;
using namespace korvi::test;
using namespace Qt::StringLiterals;

namespace {

// Set in the child's environment: the folder of the run (shop file, report, signals).
constexpr const char *kChildFolderVariable = "KORVI_SHOP_LOG_CHILD_FOLDER";
constexpr int kWaitMs = 20000;

enum class Taken {
    Log,       // the log deleted
    LogIndex,  // the log's index deleted
    ForeignLog // the log deleted and another database's log put at its name
};

struct LogCase
{
    const char *name;
    Taken taken;
    // Writes after the deletion; without them, the idle database alone must save the log.
    bool writesAfter;
};

void PrintTo(const LogCase &c, std::ostream *out)
{
    *out << c.name;
}

const QString kShop = QStringLiteral("shop.sqlite");
const QString kReport = QStringLiteral("confirmed.txt");
const QString kForeign = QStringLiteral("foreign-wal");
const QString kGo = QStringLiteral("go");
const QString kReady = QStringLiteral("#ready");
const QString kDone = QStringLiteral("#done");

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool appendLine(const QString &path, const QString &line)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return false;
    file.write((line + u'\n').toUtf8());
    return file.flush();
}

bool pollUntil(const std::function<bool()> &done, int timeoutMs = kWaitMs)
{
    for (int waited = 0; !done(); waited += 10) {
        if (waited >= timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// A plain SQLite connection of the test's own, as another program (or the next start)
// would open the file.
class OutsideReader
{
public:
    explicit OutsideReader(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            sqlite3_busy_timeout(m_db, 5000);
    }
    ~OutsideReader() { sqlite3_close(m_db); }
    OutsideReader(const OutsideReader &) = delete;
    OutsideReader &operator=(const OutsideReader &) = delete;

    // The values of the first column, or the error as the only entry.
    QStringList column(const char *sql)
    {
        QStringList values;
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                values.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            values = {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
        sqlite3_finalize(stmt);
        return values;
    }

private:
    sqlite3 *m_db = nullptr;
};

QString fullTestName()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name());
}

// Writes another database's log, with pages of its own, at `target`.
void writeForeignLog(const QString &folder, const QString &target)
{
    const QString other = QDir(folder).filePath(QStringLiteral("other.sqlite"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE other (x TEXT); INSERT INTO other VALUES ('not the shop');"
                           "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO items (name) VALUES ('foreign');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFile::copy(other + QStringLiteral("-wal"), target));
    sqlite3_close(db);
}

class ShopLogTakenAwayTest : public ::testing::TestWithParam<LogCase>
{
protected:
    // The child's part: writes, the deletion, more writes (or an idle wait), then it
    // waits to be killed.
    void runChild(const QString &folder)
    {
        const QString path = QDir(folder).filePath(kShop);
        const QString report = QDir(folder).filePath(kReport);
        std::unique_ptr<AppDatabase> db = AppDatabase::open(path, testSchema());
        const auto write = [&](const QString &name) {
            insertItem(*db, name).waitForFinished(); // throws when not confirmed
            ASSERT_TRUE(appendLine(report, name));
        };
        write(QStringLiteral("before-1"));
        write(QStringLiteral("before-2"));
        if (HasFailure())
            return;
        ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
        ASSERT_TRUE(QFile::exists(path + QStringLiteral("-shm")));

        if (GetParam().taken == Taken::LogIndex) {
            ASSERT_TRUE(QFile::remove(path + QStringLiteral("-shm")));
        } else {
            ASSERT_TRUE(QFile::remove(path + QStringLiteral("-wal")));
            if (GetParam().taken == Taken::ForeignLog) {
                ASSERT_TRUE(QFile::copy(QDir(folder).filePath(kForeign), path + QStringLiteral("-wal")));
            }
        }

        if (GetParam().writesAfter) {
            write(QStringLiteral("after-1"));
            if (HasFailure())
                return;
            // Another program opens the file now and reads again after the next writes.
            ASSERT_TRUE(appendLine(report, kReady));
            ASSERT_TRUE(pollUntil([&] { return QFile::exists(QDir(folder).filePath(kGo)); }));
            write(QStringLiteral("after-2"));
            write(QStringLiteral("after-3"));
            if (HasFailure())
                return;
        } else {
            // No job comes: the idle check alone starts a new log, which then has its name.
            pollUntil([&] { return QFile::exists(path + u"-wal"_s); }, 5000);
        }
        ASSERT_TRUE(appendLine(report, kDone));
        // Killed long before this ends; bounded so that no child outlives a parent that
        // was itself stopped.
        QThread::sleep(60);
        std::_Exit(1);
    }
};

TEST_P(ShopLogTakenAwayTest, EveryConfirmedWriteOutlivesACrash)
{
    const QByteArray childFolder = qgetenv(kChildFolderVariable);
    if (!childFolder.isEmpty()) {
        runChild(QString::fromLocal8Bit(childFolder));
        return;
    }

    TempEnv env;
    const QString folder = env.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(kShop);
    const QString report = QDir(folder).filePath(kReport);
    if (GetParam().taken == Taken::ForeignLog)
        writeForeignLog(env.path(), QDir(folder).filePath(kForeign));
    if (HasFatalFailure())
        return;

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolderVariable), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setStandardOutputFile(env.filePath(QStringLiteral("child.log")));
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + fullTestName()});
    ASSERT_TRUE(child.waitForStarted());
    const auto childSaid = [&](const QString &line) {
        return pollUntil([&] { return linesOf(report).contains(line) || child.state() == QProcess::NotRunning; })
            && linesOf(report).contains(line);
    };
    const auto childLog = [&] {
        QFile log(env.filePath(QStringLiteral("child.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    };

    QStringList seenMeanwhile;
    if (GetParam().writesAfter) {
        ASSERT_TRUE(childSaid(kReady)) << childLog();
        OutsideReader reader(path);
        reader.column("SELECT name FROM items");
        QFile go(QDir(folder).filePath(kGo));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        ASSERT_TRUE(childSaid(kDone)) << childLog();
        seenMeanwhile = reader.column("SELECT name FROM items ORDER BY id");
    } else {
        ASSERT_TRUE(childSaid(kDone)) << childLog();
    }
    // The crash: no close, no checkpoint.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());

    QStringList confirmed = linesOf(report);
    confirmed.removeAll(kReady);
    confirmed.removeAll(kDone);
    ASSERT_EQ(confirmed.size(), GetParam().writesAfter ? 5 : 2) << childLog();
    const auto text = [](const QStringList &values) { return values.join(u", "_s).toStdString(); };
    if (GetParam().writesAfter) {
        EXPECT_EQ(text(seenMeanwhile), text(confirmed)) << "what another program read while the shop was open";
    }

    OutsideReader reopened(path);
    EXPECT_EQ(text(reopened.column("PRAGMA integrity_check")), "ok");
    EXPECT_EQ(text(reopened.column("SELECT name FROM items ORDER BY id")), text(confirmed));

    if (GetParam().taken == Taken::ForeignLog) {
        // Kept, under a name that is no log's, as it was.
        const QStringList kept
            = QDir(folder).entryList({kShop + QStringLiteral("-wal.*")}, QDir::Files | QDir::Hidden, QDir::Name);
        ASSERT_EQ(kept.size(), 1) << kept.join(u", "_s).toStdString();
        QFile original(QDir(folder).filePath(kForeign));
        QFile setAside(QDir(folder).filePath(kept.first()));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
        EXPECT_EQ(setAside.readAll(), original.readAll());
    }
}

INSTANTIATE_TEST_SUITE_P(Companions, ShopLogTakenAwayTest,
                         ::testing::Values(LogCase{"LogDeletedThenWrites", Taken::Log, true},
                                           LogCase{"LogIndexDeletedThenWrites", Taken::LogIndex, true},
                                           LogCase{"ForeignLogAtItsNameThenWrites", Taken::ForeignLog, true},
                                           LogCase{"LogDeletedThenIdle", Taken::Log, false}),
                         [](const ::testing::TestParamInfo<LogCase> &tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
