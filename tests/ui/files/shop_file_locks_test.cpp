// An open shop keeps SQLite's locks on its file and its log index while the program
// lists the documents folder where they live (a file dialog, a file model).

#include "data/local/app_database.h"
#include "support/temp_env.h"
#include "ui/files/file_dialogs.h"
#include "ui/files/name_only_icon_provider.h"
#include "ui/product_thumb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using korvi::data::AppDatabase;
using korvi::test::waitUntil;

// SQLite's lock bytes (unix VFS): every connection holds a read lock on the shared range
// of the database file while it is in write-ahead-log mode, and on the "still in use"
// byte of the index; a process that can write-lock them believes it is the last user.
constexpr qint64 sharedRangeStart = 0x40000002;
constexpr qint64 sharedRangeLength = 510;
constexpr qint64 indexInUseByte = 128;

const QStringList shopFileSuffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

class ShopFileLocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifndef __linux__
        GTEST_SKIP() << "the locks are read from /proc/locks";
#endif
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        ASSERT_TRUE(QDir().mkpath(folder));
        database = AppDatabase::forShop(QStringLiteral("pallimora"));
        database->customStatement(QStringLiteral("SELECT 1")).waitForFinished();
        shopFile = QDir(folder).filePath(QStringLiteral("pallimora.sqlite"));
        for (const QString &suffix : shopFileSuffixes)
            ASSERT_TRUE(QFileInfo::exists(shopFile + suffix)) << "no " << qPrintable(shopFile + suffix);
        ASSERT_TRUE(locksAreIntact()) << "the open shop holds its locks before any listing";
    }

    void TearDown() override
    {
        if (database)
            database->close().waitForFinished();
    }

    // True when this process still holds locks on the shop file and its index, and
    // another process cannot take either from it.
    ::testing::AssertionResult locksAreIntact() const
    {
        for (const QString &path : QStringList{shopFile, shopFile + QStringLiteral("-shm")}) {
            if (!holdsLocksOn(path))
                return ::testing::AssertionFailure() << "this process holds no lock on " << qPrintable(path);
        }
        const int onFile = probe(shopFile, sharedRangeStart, sharedRangeLength);
        if (onFile != 1)
            return ::testing::AssertionFailure() << "another process took the shop file (probe " << onFile << ")";
        const int onIndex = probe(shopFile + QStringLiteral("-shm"), indexInUseByte, 1);
        if (onIndex != 1)
            return ::testing::AssertionFailure() << "another process took the log index (probe " << onIndex << ")";
        return ::testing::AssertionSuccess();
    }

    // Lists the folder with a file model using `provider`, until every shop file is
    // listed and typed, as a dialog's view asks.
    void listFolderWith(QAbstractFileIconProvider *provider)
    {
        QFileSystemModel model;
        model.setIconProvider(provider);
        const QModelIndex root = model.setRootPath(folder);
        const bool listed = waitUntil([&] {
            for (const QString &suffix : shopFileSuffixes) {
                const QModelIndex row = model.index(shopFile + suffix);
                if (!row.isValid() || row.parent() != root || model.type(row).isEmpty())
                    return false;
                model.data(row, Qt::DecorationRole);
            }
            return true;
        });
        ASSERT_TRUE(listed) << "the model did not list and type the shop files";
    }

    korvi::test::TempEnv env;
    QString folder;
    QString shopFile;
    std::unique_ptr<AppDatabase> database;

private:
    static bool holdsLocksOn(const QString &path)
    {
#ifdef __linux__
        struct stat info = {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return false;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 1073741826 1073742335"
        const QString pid = QString::number(::getpid());
        const QString inode = u':' + QString::number(info.st_ino);
        for (const QByteArray &line : locks.readAll().split('\n')) {
            const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
            if (fields.size() >= 6 && fields.at(1) == u"POSIX" && fields.at(4) == pid && fields.at(5).endsWith(inode))
                return true;
        }
#else
        (void)path;
#endif
        return false;
    }

    // The probe's exit status: 1 when it was refused the lock, 0 when granted.
    static int probe(const QString &path, qint64 offset, qint64 length)
    {
        QProcess process;
        process.start(QStringLiteral(KORVI_LOCK_PROBE), {path, QString::number(offset), QString::number(length)});
        if (!process.waitForFinished(10000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

TEST_F(ShopFileLocksTest, AFileModelListingTheShopFolderLeavesTheLocksInPlace)
{
    listFolderWith(&korvi::ui::NameOnlyIconProvider::instance());
    EXPECT_TRUE(locksAreIntact());
    // The shop goes on writing into the same log afterwards.
    EXPECT_NO_THROW(database->customStatement(QStringLiteral("PRAGMA user_version")).waitForFinished());
}

TEST_F(ShopFileLocksTest, ASaveDialogOpenOnTheShopFolderLeavesTheLocksInPlace)
{
    bool listed = false;
    ::testing::AssertionResult whileOpen = ::testing::AssertionFailure() << "the dialog never showed";
    QTimer::singleShot(0, qApp, [&] {
        QFileDialog *dialog = nullptr;
        waitUntil([&] { return (dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())); });
        if (!dialog)
            return;
        auto *model = dialog->findChild<QFileSystemModel *>();
        listed = model && waitUntil([&] {
                     for (const QString &suffix : shopFileSuffixes) {
                         const QModelIndex row = model->index(shopFile + suffix);
                         if (!row.isValid() || model->type(row).isEmpty())
                             return false;
                     }
                     return true;
                 });
        whileOpen = locksAreIntact();
        dialog->reject();
    });
    const QString chosen
        = korvi::ui::chooseFileToSave(nullptr, QStringLiteral("Enregistrer"), QStringLiteral("export.csv"));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(listed) << "the dialog did not list and type the shop files";
    EXPECT_TRUE(whileOpen);
    EXPECT_TRUE(locksAreIntact());
}

// A product's photo path comes with synchronised rows too: one that names the shop file
// or its log index is never read as a picture.
TEST_F(ShopFileLocksTest, APhotoPathNamingTheShopFileReadsNothing)
{
    for (const QString &suffix : shopFileSuffixes)
        EXPECT_TRUE(korvi::ui::ProductThumb::readPhoto(shopFile + suffix).isNull());
    EXPECT_TRUE(locksAreIntact());
}

} // namespace
