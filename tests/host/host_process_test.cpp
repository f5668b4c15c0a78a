/*
 * Starts the built program as a separate process on a temporary home folder and reads its merged
 * output for the start-up log line that names the first screen. The tests cover a first start and
 * a later one once a user exists, a damaged account file, a second copy refused by the lock file,
 * a missing application library, and an install with CMake. SQLite is opened directly to check
 * what the first start created.
 */
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/settings/users_repository.h"
#include "support/shop_db.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace korvi::host {
namespace {

// The program itself, started as a user would on a home folder of its own, under the
// offscreen platform. It tells the first screen it shows on its start-up log.
class HostProcessTest : public ::testing::Test
{
protected:
    QString home() const { return m_home.path(); }
    QString documents() const { return QDir(home()).filePath(QStringLiteral("Documents")); }
    QString support() const { return QDir(home()).filePath(QStringLiteral(".local/share/pallimora")); }

    // Home, data and config folders all point into the temporary home, so no real user files are
    // read or written. The offscreen platform needs no display, the logging rule enables the
    // start-up category whose line firstScreen waits for, and the backend variables are removed.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home()).filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home()).filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("korvi.startup.info=true"));
        env.remove(QStringLiteral("KORVI_BACKEND_URL"));
        env.remove(QStringLiteral("KORVI_BACKEND_KEY"));
        return env;
    }

    // Starts `program`, waits for the first screen, stops it, and returns that screen's
    // location (empty when none was shown in time).
    QString firstScreen(const QString &program = QStringLiteral(KORVI_PALLIMORA))
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        // Merged so that the start-up log, which Qt logging writes to stderr, is matched together
        // with standard output.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {});
        static const QRegularExpression shown(QStringLiteral("first screen shown: (\\S+)"));
        QString location;
        QByteArray output;
        // Polls in 50 ms steps for up to 20 s, stopping once the line matches or the process
        // exits; the whole accumulated output is matched each time because the line may arrive
        // split across reads.
        for (int waited = 0; location.isEmpty() && waited < 20000 && process.state() != QProcess::NotRunning;
             waited += 50) {
            process.waitForReadyRead(50);
            output += process.readAll();
            const QRegularExpressionMatch match = shown.match(QString::fromUtf8(output));
            if (match.hasMatch())
                location = match.captured(1);
        }
        // The program is stopped whether or not a screen was shown, and its last output is kept
        // for failure messages.
        process.terminate();
        process.waitForFinished(5000);
        m_output = QString::fromUtf8(output + process.readAll());
        return location;
    }

    QString output() const { return m_output; }

    // SQL answered by a shop file, read with SQLite directly.
    static QString query(const QString &file, const char *sql)
    {
        sqlite3 *db = nullptr;
        QString answer;
        // Opened read-write without the create flag, so a missing file is not created; an open
        // failure, a failed statement or no row all give an empty string, and only the first
        // column of the first row is read.
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW)
                answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            // SQLite accepts null in finalize and close, so both run even when opening or
            // preparing failed.
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return answer;
    }

private:
    // A fresh home folder for each test, removed with the fixture.
    QTemporaryDir m_home;
    QString m_output;
};

TEST_F(HostProcessTest, ANewUserSeesTheWelcomeThenThePinSignInOnceTheShopHasAUser)
{
    EXPECT_EQ(firstScreen(), QStringLiteral("/welcome")) << output().toStdString();

    const QString shop = QDir(documents()).filePath(QStringLiteral("pallimora.sqlite"));
    // The first start must create the shop file in Documents with 17 tables besides SQLite's own,
    // at schema version 25.
    EXPECT_EQ(query(shop, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"),
              QStringLiteral("17"));
    EXPECT_EQ(query(shop, "PRAGMA user_version"), QStringLiteral("25"));
    EXPECT_TRUE(QFile::exists(QDir(support()).filePath(QStringLiteral("account.json"))));
    EXPECT_TRUE(QFileInfo(QDir(support()).filePath(QStringLiteral("photos"))).isDir());

    {
        // The user is added through the program's own database layer, and the database is closed
        // and waited on before the program starts again on the same file.
        auto db = data::AppDatabase::open(shop, data::shopSchema());
        korvi::test::await(data::UsersRepository(*db).createUser(QStringLiteral("Patron"), QStringLiteral("1234"),
                                                                 QStringLiteral("admin")));
        db->close().waitForFinished();
    }
    EXPECT_EQ(firstScreen(), QStringLiteral("/login")) << output().toStdString();
}

TEST_F(HostProcessTest, ADamagedAccountFileDoesNotStopTheStart)
{
    ASSERT_TRUE(QDir().mkpath(support()));
    ASSERT_TRUE(QDir().mkpath(documents()));
    QFile damaged(QDir(support()).filePath(QStringLiteral("account.json")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Bytes that cannot be parsed as JSON.
    damaged.write("\x00\x01{{{", 5);
    damaged.close();
    QFile other(QDir(documents()).filePath(QStringLiteral("pallimora-other.sqlite")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("a shop of the device");
    other.close();

    EXPECT_EQ(firstScreen(), QStringLiteral("/welcome")) << output().toStdString();
    EXPECT_TRUE(QFile::exists(QDir(documents()).filePath(QStringLiteral("pallimora-other.sqlite"))));
    // The damaged file must be moved aside exactly once, under a name with this prefix.
    EXPECT_EQ(QDir(support()).entryList({QStringLiteral("account.json.illisible-*")}, QDir::Files).size(), 1);
}

// Every file under `folder` (the first copy, still running, may change their contents).
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Hidden entries are included, and the sorted result lets two listings compare equal whatever
    // the iteration order.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(HostProcessTest, ASecondCopyOnTheSameHomeFolderSaysSoAndTouchesNothing)
{
    // Started by hand and left running, because firstScreen would stop it.
    QProcess first;
    first.setProcessEnvironment(environment());
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(KORVI_PALLIMORA), {});
    QByteArray firstOutput;
    for (int waited = 0; !firstOutput.contains("first screen shown") && waited < 20000; waited += 50) {
        first.waitForReadyRead(50);
        firstOutput += first.readAll();
    }
    ASSERT_TRUE(firstOutput.contains("first screen shown")) << firstOutput.toStdString();
    // The first copy settles first (its window's place is saved a moment after it opens).
    for (QElapsedTimer settling; !settling.isValid() || settling.elapsed() < 1000;) {
        if (!settling.isValid())
            settling.start();
        first.waitForReadyRead(50);
        firstOutput += first.readAll();
    }
    const QStringList before = filesUnder(home());
    const QString lock = QDir(support()).filePath(QStringLiteral("korvi.lock"));
    const QByteArray firstsLock = contentOf(lock);
    // The running copy must have written to the lock; its bytes are kept to show that the second
    // copy leaves them alone.
    ASSERT_FALSE(firstsLock.isEmpty());

    QProcess second;
    second.setProcessEnvironment(environment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(KORVI_PALLIMORA), {});
    QByteArray secondOutput;
    // The refusal the second copy must print, as UTF-8 so that it matches the raw output.
    const QByteArray refusal = QStringLiteral("Korvi+ est déjà ouvert sur cet ordinateur.").toUtf8();
    for (int waited = 0; !secondOutput.contains(refusal) && waited < 20000
                         && second.state() != QProcess::NotRunning;
         waited += 50) {
        second.waitForReadyRead(50);
        secondOutput += second.readAll();
    }
    // Time for anything it would wrongly go on doing.
    second.waitForFinished(500);
    secondOutput += second.readAll();
    EXPECT_TRUE(secondOutput.contains(refusal)) << secondOutput.toStdString();
    EXPECT_FALSE(secondOutput.contains("first screen shown")) << secondOutput.toStdString();
    // The listing compares paths only; the lock is the one file whose contents are compared.
    EXPECT_EQ(filesUnder(home()), before);
    EXPECT_EQ(contentOf(lock), firstsLock);
    second.terminate();
    second.waitForFinished(5000);

    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(5000);
    // The lock of a copy that ended is taken over: the program starts again.
    EXPECT_EQ(firstScreen(), QStringLiteral("/welcome")) << output().toStdString();
}

TEST_F(HostProcessTest, WithoutItsApplicationLibraryTheProgramSaysSoAndEndsWithOne)
{
    // A copy of the program in an empty folder has no application library beside it, so it must
    // end with code 1 and a message on standard error.
    QTemporaryDir alone;
    const QString program = alone.filePath(QStringLiteral("pallimora"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVI_PALLIMORA), program));
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, {});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                    .contains(QStringLiteral("the application library cannot be loaded")));
}

// The lines "key=value" of a desktop entry.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Lines with no '=' or one that starts with '=' are skipped, such as a [Desktop Entry]
        // header; a repeated key keeps its last value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            entry.insert(line.left(equals), line.mid(equals + 1));
    }
    return entry;
}

// A shop's computer gets the program with `cmake --install`: started from the link in
// the folder of programs, it finds its library, and the desktop lists it with its icon.
TEST_F(HostProcessTest, InstalledWithCMakeItStartsFromItsLinkAndIsListedWithItsIcon)
{
    QTemporaryDir prefix;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Runs cmake --install on the build folder into a temporary prefix, allowing two minutes.
    install.start(
        QStringLiteral(KORVI_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(KORVI_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QDir root(prefix.path());
    // The program lives in its own folder under the library folder together with its data folder,
    // and the link in the bin folder points to it.
    const QString programDir = root.filePath(QStringLiteral(KORVI_INSTALL_LIBDIR "/pallimora"));
    const QFileInfo program(QDir(programDir).filePath(QStringLiteral("pallimora")));
    EXPECT_TRUE(program.isExecutable()) << program.filePath().toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("data/libapp.so"))));
    const QFileInfo link(root.filePath(QStringLiteral(KORVI_INSTALL_BINDIR "/pallimora")));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.canonicalFilePath(), program.canonicalFilePath());
    // Relative, so that the installed tree can be staged elsewhere and moved (DESTDIR).
    EXPECT_TRUE(std::filesystem::read_symlink(link.filePath().toStdString()).is_relative());

    const QDir share(root.filePath(QStringLiteral(KORVI_INSTALL_DATADIR)));
    for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
        const QImage icon(share.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/pallimora.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    EXPECT_TRUE(QFileInfo::exists(share.filePath(QStringLiteral("icons/hicolor/scalable/apps/pallimora.svg"))));
    const QMap<QString, QString> entry = desktopEntry(share.filePath(QStringLiteral("applications/pallimora.desktop")));
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Korvi+"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral("pallimora"));
    // Only the first word of Exec is compared; it must be the link's file name.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0), link.fileName());
    EXPECT_TRUE(entry.value(QStringLiteral("Categories")).split(QLatin1Char(';')).contains(QStringLiteral("Office")));
    EXPECT_FALSE(entry.value(QStringLiteral("Comment")).isEmpty());

    // Started through the link, the program must still find its library and reach the welcome
    // screen.
    EXPECT_EQ(firstScreen(link.filePath()), QStringLiteral("/welcome")) << output().toStdString();
}

} // namespace
} // namespace korvi::host
