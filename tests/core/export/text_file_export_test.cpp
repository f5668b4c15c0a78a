/*
 * Checks how exported text reaches a file the user picks. RecordingOutput answers each save
 * request with a set path, a cancel or a failure, and it records the title and suggested name it
 * was given. shareCsvFile and exportTextFile ask it for a path and write the text there as UTF-8.
 * They return ExportSaved with that path or ExportCancelled, and they throw std::runtime_error
 * when saving fails. writeTextFile must leave an existing file untouched when a write fails
 * partway. exportStamp turns a local time into a minute-precision stamp.
 */
#include "core/export/text_file_export.h"
#include "support/recording_output.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace korvi::core::exporting;
using korvi::test::RecordingOutput;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so it never matches an expected empty
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An ASSERT inside this void helper only leaves the helper; the calling test keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TextFileExportTest : public ::testing::Test
{
protected:
    // Each test gets its own fresh temporary directory, removed when the fixture is destroyed.
    QTemporaryDir dir;
    RecordingOutput output;
};

TEST_F(TextFileExportTest, WritesTheTextAsUtf8WhereTheUserChose)
{
    // Typed without an extension in the dialog: written under exactly that name.
    output.savePath = dir.filePath(QStringLiteral("mouvements"));
    // The BOM character and the "é" must come out as the UTF-8 bytes EF BB BF and C3 A9.
    const QString csv = QString(QChar(0xFEFF)) + QStringLiteral("Produit;Quantité\r\nRiz;1,5\r\n");

    const ExportOutcome outcome = shareCsvFile(output, csv, QStringLiteral("korvi-mouvements-20260305-0907.csv"));
    EXPECT_EQ(outcome, ExportOutcome(ExportSaved{output.savePath}));
    ASSERT_EQ(output.saveAsked.size(), 1);
    EXPECT_EQ(output.saveAsked.first().title, QStringLiteral("Enregistrer l'export"));
    EXPECT_EQ(output.saveAsked.first().suggestedFileName, QStringLiteral("korvi-mouvements-20260305-0907.csv"));
    EXPECT_EQ(fileBytes(output.savePath), QByteArray("\xEF\xBB\xBFProduit;Quantit\xC3\xA9\r\nRiz;1,5\r\n"));
    // The folder must then hold only the chosen name: no extension added and no extra file left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mouvements")});
}

TEST_F(TextFileExportTest, ReplacesAnExistingFileWholeAndWritesEmptyContent)
{
    output.savePath = dir.filePath(QStringLiteral("sauvegarde.json"));
    // The 4096 bytes already there must vanish entirely, not just have their start overwritten.
    writeBytes(output.savePath, QByteArray(4096, 'x'));
    EXPECT_EQ(exportTextFile(output, QStringLiteral("{}"), QStringLiteral("s.json"), QStringLiteral("Enregistrer la sauvegarde")),
              ExportOutcome(ExportSaved{output.savePath}));
    EXPECT_EQ(fileBytes(output.savePath), QByteArray("{}"));
    EXPECT_EQ(output.saveAsked.first().title, QStringLiteral("Enregistrer la sauvegarde"));

    // An empty text still counts as saved and leaves a zero-byte file.
    EXPECT_EQ(exportTextFile(output, QString(), QStringLiteral("s.json"), QStringLiteral("t")),
              ExportOutcome(ExportSaved{output.savePath}));
    EXPECT_EQ(fileBytes(output.savePath), QByteArray());
}

TEST_F(TextFileExportTest, ACancelledDialogWritesNothing)
{
    output.answer = RecordingOutput::Answer::Cancel;
    output.savePath = dir.filePath(QStringLiteral("x.csv"));
    // When the dialog is cancelled, nothing may be created at the path it would have used.
    EXPECT_EQ(shareCsvFile(output, QStringLiteral("a"), QStringLiteral("x.csv")), ExportOutcome(ExportCancelled{}));
    EXPECT_FALSE(QFile::exists(output.savePath));
}

TEST_F(TextFileExportTest, FailuresReachTheCaller)
{
    // A path inside a missing folder cannot be written, and that error must surface as
    // std::runtime_error. So must a failed dialog.
    output.savePath = dir.filePath(QStringLiteral("no-such-folder/x.csv"));
    EXPECT_THROW(shareCsvFile(output, QStringLiteral("a"), QStringLiteral("x.csv")), std::runtime_error);

    output.answer = RecordingOutput::Answer::Fail;
    EXPECT_THROW(shareCsvFile(output, QStringLiteral("a"), QStringLiteral("x.csv")), std::runtime_error);
}

// A disk that fills up during the write (here a cap on the size of written files)
// must leave the file being replaced as it was.
TEST_F(TextFileExportTest, AWriteThatFailsHalfwayKeepsThePreviousFile)
{
    const QString path = dir.filePath(QStringLiteral("export.csv"));
    writeBytes(path, QByteArray("ancien contenu\r\n"));

    // The file-size limit is capped at 64 KiB. SIGXFSZ is ignored so that going past the cap makes
    // the write fail rather than end the process.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit capped = previous;
    capped.rlim_cur = 64 * 1024;
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    bool threw = false;
    try {
        // 200 × 1024 ASCII characters are 200 KiB in UTF-8, well past the cap.
        writeTextFile(path, QString(200 * 1024, u'a'));
    } catch (const std::runtime_error &) {
        threw = true;
    }
    // The limit and the signal handler are restored before any check, so a failed expectation
    // cannot leave later tests capped.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_TRUE(threw);
    EXPECT_EQ(fileBytes(path), QByteArray("ancien contenu\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")}) << "no leftover";
}

TEST(ExportStampTest, WritesTheLocalTimeAsYearMonthDayHourMinute)
{
    EXPECT_EQ(exportStamp(QDateTime(QDate(2026, 3, 5), QTime(9, 7))), QStringLiteral("20260305-0907"));
    // Seconds are dropped: 23:59:59 gives "2359".
    EXPECT_EQ(exportStamp(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))), QStringLiteral("20251231-2359"));
    EXPECT_EQ(exportStamp(QDateTime(QDate(2026, 1, 2), QTime(12, 0))), QStringLiteral("20260102-1200"));
}

} // namespace
