/*
 * Tests that localTextFile builds a file path inside the application data folder, making the
 * folder but not the file. It must reject names that would leave that folder, and fail when no
 * folder can be made. It also checks that writeTextFile and readTextFile store and return UTF-8
 * text exactly.
 */
#include "data/local/prefs/local_text_file.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <stdexcept>

using korvi::data::localTextFile;
using korvi::data::readTextFile;
using korvi::data::writeTextFile;

TEST(LocalTextFile, BuildsThePathInTheApplicationSupportFolderWithoutCreatingTheFile)
{
    korvi::test::TempEnv env;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The rest of the test relies on the platform data folder lying under the temporary
    // environment.
    ASSERT_TRUE(folder.startsWith(env.path())) << folder.toStdString();

    const QString path = localTextFile(QStringLiteral("account.json"));

    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("account.json"));
    EXPECT_TRUE(QDir(folder).exists()) << "the folder is created when missing";
    EXPECT_FALSE(QFile::exists(path));
}

TEST(LocalTextFile, RefusesNamesThatLeaveTheFolder)
{
    korvi::test::TempEnv env;
    // Empty and dot names, parent steps, either slash and absolute paths each throw
    // invalid_argument.
    for (const char *name : {"", ".", "..", "../key_sound.txt", "a/b", "a\\b", "/etc/passwd"}) {
        EXPECT_THROW(localTextFile(QString::fromUtf8(name)), std::invalid_argument) << name;
    }
}

TEST(LocalTextFile, FailsWhenTheFolderCannotBeMade)
{
    korvi::test::TempEnv env;
    // A home that is a plain file leaves the platform no folder to give.
    const QString blocker = env.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // With HOME and XDG_DATA_HOME under a plain file no data folder can be created, so
    // runtime_error is expected rather than invalid_argument.
    qputenv("HOME", blocker.toUtf8());
    qputenv("XDG_DATA_HOME", (blocker + QStringLiteral("/share")).toUtf8());

    EXPECT_THROW(localTextFile(QStringLiteral("key_sound.txt")), std::runtime_error);
}

TEST(TextFile, WriteReplacesTheWholeContentWithoutALineEndAndReadsItBack)
{
    korvi::test::TempEnv env;
    const QString path = env.filePath(QStringLiteral("note.txt"));

    // A missing file reads as nullopt rather than throwing.
    EXPECT_EQ(readTextFile(path), std::nullopt);
    writeTextFile(path, QStringLiteral("une longue première valeur"));
    // The shorter second write must leave nothing of the first, and no line end is appended.
    writeTextFile(path, QStringLiteral("été"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the UTF-8 bytes of the value.
    EXPECT_EQ(file.readAll(), QByteArray("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(readTextFile(path), QStringLiteral("été"));
}

TEST(TextFile, ReadRefusesBytesThatAreNotUtf8)
{
    korvi::test::TempEnv env;
    const QString path = env.filePath(QStringLiteral("latin1.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A lone \xe9 byte is not valid UTF-8, so the read must throw.
    file.write("caf\xe9");
    file.close();

    EXPECT_THROW(readTextFile(path), std::runtime_error);
}
