// An open shop keeps SQLite's locks on its file and its log index while the program
// lists the documents folder where they live (a file dialog, a file model, the print
// dialog's output field and chooser), and whatever file the user names: a link to the
// shop file, symbolic or hard, is refused by every picker, reader and writer; and no
// file dialog renames, moves or deletes the folder that holds the shop.

#include "core/appinfo/shop_file_name.h"
#include "l10n/app_localizations.h"
#include "core/document/document.h"
#include "core/error/coded_error.h"
#include "core/export/text_file_export.h"
#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"
#include "data/photo/photo_service.h"
#include "features/publicity/publicity_jpeg.h"
#include "support/temp_env.h"
#include "support/ui_test_support.h"
#include "ui/documents/desktop_document_output.h"
#include "ui/files/file_dialog_guard.h"
#include "ui/files/file_dialogs.h"
#include "ui/files/name_only_icon_provider.h"
#include "ui/product_thumb.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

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

// Answers the next modal dialog of type T once it shows, as a user would, unless none
// shows within `timeoutMs`.
template<typename T>
void whenModalShows(const std::function<void(T *)> &answer, int timeoutMs = 5000)
{
    QTimer::singleShot(0, qApp, [answer, timeoutMs] {
        T *dialog = nullptr;
        if (waitUntil([&] { return (dialog = qobject_cast<T *>(QApplication::activeModalWidget())); }, timeoutMs))
            answer(dialog);
    });
}

// The text of the next message box, which is then closed.
void readNextMessage(QString &text)
{
    whenModalShows<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        box->reject();
    });
}

// A document to print: an empty page.
korvi::core::document::Document smallDocument()
{
    return korvi::core::document::Document(korvi::core::document::PageFormat::a4Portrait(20), {});
}

// Puts the print dialog on its PDF printer, writing to `path`.
void printToFile(QPrintDialog *dialog, const QString &path)
{
    if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
        printers->setCurrentIndex(printers->count() - 1);
    if (auto *output = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
        output->setText(path);
}

// Where the shop file is reached from under an ordinary name.
enum class LinkKind { symbolic, hard };

std::string linkKindName(LinkKind kind)
{
    return kind == LinkKind::symbolic ? "SymbolicLink" : "HardLink";
}

class ShopFileLocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifndef __linux__
        GTEST_SKIP() << "the locks are read from /proc/locks";
#endif
        // As the program's start-up does, before any dialog.
        korvi::ui::FileDialogGuard::install();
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

    // `name` in the shop's folder, made a link of `kind` to the shop file.
    QString linkToShopFile(LinkKind kind, const QString &name) const
    {
        const QString link = QDir(folder).filePath(name);
#ifdef __linux__
        if (kind == LinkKind::symbolic)
            EXPECT_TRUE(QFile::link(shopFile, link));
        else
            EXPECT_EQ(::link(QFile::encodeName(shopFile).constData(), QFile::encodeName(link).constData()), 0);
#else
        (void)kind;
#endif
        return link;
    }

    // True when the shop file is the same file as before and the shop still answers.
    ::testing::AssertionResult shopIsWhole(const QByteArray &before) const
    {
        if (identity() != before)
            return ::testing::AssertionFailure() << "the shop file was replaced";
        try {
            database->customStatement(QStringLiteral("PRAGMA user_version")).waitForFinished();
        } catch (const std::exception &error) {
            return ::testing::AssertionFailure() << "the shop fails: " << error.what();
        }
        return ::testing::AssertionSuccess();
    }

    // The shop file's device and inode.
    QByteArray identity() const
    {
#ifdef __linux__
        struct stat info = {};
        if (::stat(QFile::encodeName(shopFile).constData(), &info) != 0)
            return {};
        return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
#else
        return {};
#endif
    }

    // Waits until `model` lists and types each shop file.
    bool shopFilesTypedIn(QFileSystemModel *model) const
    {
        return model && waitUntil([&] {
                   for (const QString &suffix : shopFileSuffixes) {
                       const QModelIndex row = model->index(shopFile + suffix);
                       if (!row.isValid() || model->type(row).isEmpty())
                           return false;
                       model->data(row, Qt::DecorationRole);
                   }
                   return true;
               });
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

// The print dialog's "…" button opens a chooser that Qt builds itself; listing the
// shop's folder there reads nothing of the shop files either, nor shows them.
TEST_F(ShopFileLocksTest, ThePrintDialogsChooserListingTheShopFolderLeavesTheLocksInPlace)
{
    bool listed = false;
    bool shown = true;
    ::testing::AssertionResult whileOpen = ::testing::AssertionFailure() << "the chooser never showed";
    whenModalShows<QPrintDialog>([&](QPrintDialog *dialog) {
        printToFile(dialog, QDir(folder).filePath(QStringLiteral("recu.pdf")));
        whenModalShows<QFileDialog>([&](QFileDialog *chooser) {
            listed = shopFilesTypedIn(chooser->findChild<QFileSystemModel *>());
            whileOpen = locksAreIntact();
            // What the chooser shows: its view's rows.
            const auto *view = chooser->findChild<QAbstractItemView *>(QStringLiteral("listView"));
            const QAbstractItemModel *rows = view->model();
            const QModelIndex root = view->rootIndex();
            shown = false;
            for (int row = 0; row < rows->rowCount(root); ++row)
                shown = shown || rows->index(row, 0, root).data().toString().startsWith(u"pallimora.sqlite");
            chooser->resize(1280, 720);
            korvi::ui::test::grabForLooking(chooser, QStringLiteral("print_dialog_chooser"));
            chooser->reject();
        });
        dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"))->click();
        dialog->reject();
    });
    korvi::ui::DesktopDocumentOutput output(nullptr);
    EXPECT_FALSE(output.print(smallDocument(), QStringLiteral("recu")));
    EXPECT_TRUE(listed) << "the chooser did not list and type the shop files";
    EXPECT_TRUE(whileOpen);
    EXPECT_FALSE(shown) << "the chooser shows the shop files";
    EXPECT_TRUE(locksAreIntact());
}

// Typing a path in the print dialog's output field completes it from a file model of
// the folder typed so far.
TEST_F(ShopFileLocksTest, ThePrintDialogsOutputFieldCompletingInTheShopFolderLeavesTheLocksInPlace)
{
    QFile other(QDir(folder).filePath(QStringLiteral("palmier.pdf")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const auto suggested = [](const QAbstractItemModel *model) {
        QStringList names;
        for (int row = 0; model && row < model->rowCount(); ++row)
            names << QFileInfo(model->index(row, 0).data().toString()).fileName();
        return names;
    };
    QStringList suggestions;
    bool listed = false;
    ::testing::AssertionResult whileOpen = ::testing::AssertionFailure() << "the print dialog never showed";
    whenModalShows<QPrintDialog>([&](QPrintDialog *dialog) {
        printToFile(dialog, QString());
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        field->setFocus();
        QTest::keyClicks(field, QDir(folder).filePath(QStringLiteral("pal")));
        QFileSystemModel *model = nullptr;
        for (QAbstractItemModel *shown = field->completer() ? field->completer()->model() : nullptr; shown;) {
            model = qobject_cast<QFileSystemModel *>(shown);
            auto *proxy = qobject_cast<QAbstractProxyModel *>(shown);
            shown = proxy ? proxy->sourceModel() : nullptr;
        }
        listed = shopFilesTypedIn(model);
        whileOpen = locksAreIntact();
        // What the field suggests: the other file, never the shop's.
        const QAbstractItemModel *shown = field->completer()->completionModel();
        waitUntil([&] { return suggested(shown).contains(QStringLiteral("palmier.pdf")); });
        suggestions = suggested(shown);
        dialog->reject();
    });
    korvi::ui::DesktopDocumentOutput output(nullptr);
    EXPECT_FALSE(output.print(smallDocument(), QStringLiteral("recu")));
    EXPECT_TRUE(listed) << "the output field's completer did not list and type the shop files";
    EXPECT_TRUE(whileOpen);
    EXPECT_TRUE(locksAreIntact());
    EXPECT_EQ(suggestions, QStringList{QStringLiteral("palmier.pdf")});
}

// The shop file, or a link to it under a PDF's name, as the print dialog's output: the
// dialog says why it refuses and stays open; nothing opens or writes the file.
class ShopFileLocksPrintOutputTest
    : public ShopFileLocksTest
    , public ::testing::WithParamInterface<std::optional<LinkKind>>
{
};

TEST_P(ShopFileLocksPrintOutputTest, TheShopFileIsNeverThePrintOutput)
{
    const QByteArray before = identity();
    const QString target = GetParam() ? linkToShopFile(*GetParam(), QStringLiteral("recu.pdf")) : shopFile;
    QString refusal;
    bool stayedOpen = false;
    whenModalShows<QPrintDialog>([&](QPrintDialog *dialog) {
        printToFile(dialog, target);
        readNextMessage(refusal);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    korvi::ui::DesktopDocumentOutput output(nullptr);
    EXPECT_FALSE(output.print(smallDocument(), QStringLiteral("recu")));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refusal,
              QStringLiteral("Ce fichier contient les données de la boutique et ne peut pas être choisi "
                             "ici. Choisissez un autre fichier."));
    EXPECT_TRUE(locksAreIntact());
    EXPECT_TRUE(shopIsWhole(before));
}

INSTANTIATE_TEST_SUITE_P(Targets, ShopFileLocksPrintOutputTest,
                         ::testing::Values(std::nullopt, LinkKind::symbolic, LinkKind::hard),
                         [](const ::testing::TestParamInfo<std::optional<LinkKind>> &param) {
                             return param.param ? linkKindName(*param.param) : std::string("ShopFile");
                         });

// One way the program reads or writes a file that the user names, given a link to the
// shop file; true when it refused the file.
struct FileUse
{
    const char *name;
    const char *linkName;
    std::function<bool(const QString &link)> refuses;
};

bool refusedAsShopFile(const std::function<void()> &use)
{
    try {
        use();
    } catch (const korvi::core::CodedError &error) {
        return error.code() == korvi::core::ErrorCode::shopFileRefused;
    }
    return false;
}

// Picks `link` in the next file dialog; true when the dialog refused it with the reason
// and gave no file.
bool dialogRefuses(const QString &link, const std::function<QString()> &ask)
{
    QString refusal;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        readNextMessage(refusal);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(link);
        QMetaObject::invokeMethod(dialog, "accept");
        dialog->reject();
    });
    const QString chosen = ask();
    return chosen.isEmpty() && refusal == korvi::l10n::AppLocalizations::of().fileDialogShopFileRefused();
}

const FileUse fileUses[] = {
    {"OpenDialog", "produits.csv",
     [](const QString &link) {
         return dialogRefuses(link, [] { return korvi::ui::chooseFileToOpen(nullptr, QStringLiteral("Importer")); });
     }},
    {"SaveDialog", "sauvegarde.json",
     [](const QString &link) {
         return dialogRefuses(link, [] {
             return korvi::ui::chooseFileToSave(nullptr, QStringLiteral("Enregistrer"), QStringLiteral("a.json"));
         });
     }},
    {"CsvOrBackupFile", "ventes.csv",
     [](const QString &link) {
         return refusedAsShopFile([&] { korvi::core::exporting::writeTextFile(link, QStringLiteral("a;b\n")); });
     }},
    {"PdfFile", "recu.pdf",
     [](const QString &link) {
         return refusedAsShopFile([&] { korvi::ui::DesktopDocumentOutput::savePdf(QByteArray("%PDF-1.4"), link); });
     }},
    {"ProductPhoto", "photo.jpg",
     [](const QString &link) {
         return korvi::ui::ProductThumb::readPhoto(link).isNull()
             && refusedAsShopFile([&] { korvi::data::PhotoService().pick(link).waitForFinished(); });
     }},
    {"PromotionPhoto", "promo.png",
     [](const QString &link) {
         return refusedAsShopFile(
             [&] { korvi::publicity::preparePublicityPhoto(link, QDir::tempPath(), QDateTime::currentDateTimeUtc()); });
     }},
};

class ShopFileLocksLinkTest
    : public ShopFileLocksTest
    , public ::testing::WithParamInterface<std::tuple<LinkKind, FileUse>>
{
};

TEST_P(ShopFileLocksLinkTest, ALinkToTheShopFileIsRefused)
{
    const auto &[kind, use] = GetParam();
    const QByteArray before = identity();
    const QString link = linkToShopFile(kind, QString::fromLatin1(use.linkName));
    EXPECT_TRUE(korvi::core::isShopDatabaseFile(link));
    EXPECT_TRUE(use.refuses(link));
    EXPECT_TRUE(locksAreIntact());
    EXPECT_TRUE(shopIsWhole(before));
}

INSTANTIATE_TEST_SUITE_P(Uses, ShopFileLocksLinkTest,
                         ::testing::Combine(::testing::Values(LinkKind::symbolic, LinkKind::hard),
                                            ::testing::ValuesIn(fileUses)),
                         [](const ::testing::TestParamInfo<std::tuple<LinkKind, FileUse>> &param) {
                             return std::string(std::get<1>(param.param).name) + "Through"
                                 + linkKindName(std::get<0>(param.param));
                         });

// What a user may try on the folder that holds the shop, from a file dialog opened on
// its parent folder: rename it, delete it, drag it into another folder, drag a file
// into it.
enum class FolderChange {
    renameFromMenu,
    renameWithKey,
    deleteFromMenu,
    deleteWithKey,
    dragIntoAnotherFolder,
    dragAFileIntoIt,
};

std::string folderChangeName(FolderChange change)
{
    switch (change) {
    case FolderChange::renameFromMenu:
        return "RenameFromTheMenu";
    case FolderChange::renameWithKey:
        return "RenameWithF2";
    case FolderChange::deleteFromMenu:
        return "DeleteFromTheMenu";
    case FolderChange::deleteWithKey:
        return "DeleteWithTheDeleteKey";
    case FolderChange::dragIntoAnotherFolder:
        return "DragItIntoAnotherFolder";
    case FolderChange::dragAFileIntoIt:
        return "DragAFileIntoIt";
    }
    return std::string();
}

void PrintTo(FolderChange change, std::ostream *out)
{
    *out << folderChangeName(change);
}

// A deletion asks first, at once: the user says yes.
void answerYesToTheNextQuestion()
{
    whenModalShows<QMessageBox>(
        [](QMessageBox *box) {
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
        },
        500);
}

// Right-clicks `row` of `view` and picks the action of the context menu that Qt's
// dialog names `name` ("qt_rename_action"), as a user would, when the menu shows it and
// it can be clicked; false when it cannot.
bool pickFromContextMenu(QAbstractItemView *view, const QModelIndex &row, const char *name)
{
    QAction *picked = nullptr;
    bool shown = false;
    QTimer::singleShot(0, qApp, [&] {
        QMenu *menu = nullptr;
        shown = waitUntil([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String(name) && action->isVisible() && action->isEnabled())
                picked = action;
        }
        menu->close();
    });
    const QPoint at = view->visualRect(row).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &click);
    EXPECT_TRUE(shown) << "no context menu";
    if (!picked)
        return false;
    answerYesToTheNextQuestion();
    picked->trigger();
    return true;
}

// Drags `dragged` onto `target`, two rows of `view`, and drops it there as a move. The
// dialog's views move their own rows only, and hand such a drop to their model as here;
// it comes even where the listing says the row takes no drop: it must refuse it too.
void dragAndDrop(QAbstractItemView *view, const QModelIndex &dragged, const QModelIndex &target)
{
    QAbstractItemModel *rows = view->model();
    const std::unique_ptr<QMimeData> files(rows->mimeData({dragged}));
    ASSERT_TRUE(files && files->hasUrls()) << "nothing to drag";
    rows->dropMimeData(files.get(), Qt::MoveAction, -1, -1, target);
}

using UseDialog = std::function<void(QFileDialog *)>;

// A file dialog of the program, opened as the program opens it on `folder`; `use` gets
// it once it shows, and closes it. What some code may do to it once it lists a folder,
// if anything, is `meddle`.
struct DialogOpening
{
    const char *name;
    void (*open)(const QString &folder, const UseDialog &use);
    void (*meddle)(QFileDialog *dialog) = nullptr;
};

void openSaveDialog(const QString &, const UseDialog &use)
{
    whenModalShows<QFileDialog>(use);
    korvi::ui::chooseFileToSave(nullptr, QStringLiteral("Exporter en Excel"), QStringLiteral("ventes.xlsx"));
}

void PrintTo(const DialogOpening &opening, std::ostream *out)
{
    *out << opening.name;
}

const DialogOpening dialogOpenings[] = {
    // Qt builds and sets up this one itself, as QFileDialog::getSaveFileName(...,
    // DontConfirmOverwrite), from the print dialog's "…" beside its output file.
    {"PrintDialogsChooser",
     [](const QString &folder, const UseDialog &use) {
         whenModalShows<QPrintDialog>([&](QPrintDialog *dialog) {
             printToFile(dialog, QDir(folder).filePath(QStringLiteral("recu.pdf")));
             whenModalShows<QFileDialog>(use);
             dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"))->click();
             dialog->reject();
         });
         korvi::ui::DesktopDocumentOutput(nullptr).print(smallDocument(), QStringLiteral("recu"));
     }},
    {"OpenDialog",
     [](const QString &, const UseDialog &use) {
         whenModalShows<QFileDialog>(use);
         korvi::ui::chooseFileToOpen(nullptr, QStringLiteral("Importer"));
     }},
    {"SaveDialog", openSaveDialog},
    {"DocumentSaveDialog",
     [](const QString &, const UseDialog &use) {
         whenModalShows<QFileDialog>(use);
         korvi::ui::DesktopDocumentOutput(nullptr).share(QByteArray("%PDF-1.4"), QStringLiteral("recu.pdf"));
     }},
    // A dialog stays read-only while it shows, whatever code sets its options again or
    // makes its file model writable once it lists its folder.
    {"SaveDialogWithItsOptionsSetAgain", openSaveDialog,
     [](QFileDialog *dialog) { dialog->setOptions(QFileDialog::DontConfirmOverwrite); }},
    {"SaveDialogWithItsFileModelMadeWritable", openSaveDialog,
     [](QFileDialog *dialog) { dialog->findChild<QFileSystemModel *>()->setReadOnly(false); }},
};

// The row named `name` in what `view` shows of its folder, once listed. It stays that
// row while the listing goes on coming in around it.
QPersistentModelIndex listedRow(const QAbstractItemView *view, const QString &name)
{
    QPersistentModelIndex found;
    waitUntil([&] {
        const QAbstractItemModel *rows = view->model();
        for (int at = 0; at < rows->rowCount(view->rootIndex()); ++at) {
            const QModelIndex row = rows->index(at, 0, view->rootIndex());
            if (row.data().toString() == name)
                found = row;
        }
        return found.isValid();
    });
    return found;
}

// What a folder holds, by name.
std::string entriesOf(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name).join(u", ").toStdString();
}

// Whatever dialog shows (the program's own, or one that Qt builds and sets up itself)
// and whatever the user tries on the folder that holds the open shop, the folder, the
// shop files and what they hold stay in place, and "Nouveau dossier" is greyed.
class FileDialogsStayReadOnlyTest
    : public ShopFileLocksTest
    , public ::testing::WithParamInterface<std::tuple<DialogOpening, FolderChange>>
{
};

TEST_P(FileDialogsStayReadOnlyTest, NothingRenamesMovesOrDeletesTheShopsFolder)
{
    const auto &[opening, change] = GetParam();
    database->customStatement(QStringLiteral("INSERT INTO categories (id, name) VALUES ('own', 'Quincaillerie')"))
        .waitForFinished();
    const QByteArray before = identity();
    const QString home = QFileInfo(folder).absolutePath();
    const QString shopFolder = QFileInfo(folder).fileName();
    const QString archives = QDir(home).filePath(QStringLiteral("Archives"));
    ASSERT_TRUE(QDir().mkpath(archives));
    QFile loose(QDir(home).filePath(QStringLiteral("facture.pdf")));
    ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
    loose.close();
    const std::string homeBefore = entriesOf(home);
    const std::string shopFolderBefore = entriesOf(folder);
    const std::string archivesBefore = entriesOf(archives);

    bool found = false;
    bool newFolderGreyed = false;
    opening.open(folder, [&](QFileDialog *dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(home);
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        const QPersistentModelIndex shopRow = listedRow(view, shopFolder);
        const QPersistentModelIndex archivesRow = listedRow(view, QStringLiteral("Archives"));
        const QPersistentModelIndex fileRow = listedRow(view, QStringLiteral("facture.pdf"));
        found = shopRow.isValid() && archivesRow.isValid() && fileRow.isValid();
        if (!found) {
            dialog->reject();
            return;
        }
        if (opening.meddle)
            opening.meddle(dialog);
        QApplication::setActiveWindow(dialog);
        view->setFocus();
        view->setCurrentIndex(shopRow);
        switch (change) {
        case FolderChange::renameFromMenu:
        case FolderChange::deleteFromMenu:
            pickFromContextMenu(view, shopRow,
                                change == FolderChange::renameFromMenu ? "qt_rename_action" : "qt_delete_action");
            break;
        // Keys through the window, as the shortcuts of the dialog's views take them.
        case FolderChange::renameWithKey:
            QTest::keyClick(dialog->windowHandle(), Qt::Key_F2);
            break;
        case FolderChange::deleteWithKey:
            answerYesToTheNextQuestion();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Delete);
            break;
        case FolderChange::dragIntoAnotherFolder:
            dragAndDrop(view, shopRow, archivesRow);
            break;
        case FolderChange::dragAFileIntoIt:
            dragAndDrop(view, fileRow, shopRow);
            break;
        }
        // Where the name turned into a field, the user types the new one.
        if (auto *editor = view->viewport()->findChild<QLineEdit *>(); editor && editor->isVisible()) {
            editor->setText(QStringLiteral("Docs2"));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QTest::qWait(50);
        const auto *newFolder = dialog->findChild<QAbstractButton *>(QStringLiteral("newFolderButton"));
        newFolderGreyed = newFolder && !newFolder->isEnabled();
        dialog->reject();
    });
    ASSERT_TRUE(found) << "the dialog did not list the shop's folder and its neighbours";
    EXPECT_TRUE(newFolderGreyed) << "\"Nouveau dossier\" can be clicked";
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the shop's folder is gone";
    EXPECT_EQ(entriesOf(home), homeBefore);
    EXPECT_EQ(entriesOf(archives), archivesBefore);
    EXPECT_EQ(entriesOf(folder), shopFolderBefore);
    EXPECT_TRUE(locksAreIntact());
    EXPECT_TRUE(shopIsWhole(before));
    // The shop opens again from its file, with what it held.
    database->close().waitForFinished();
    database = AppDatabase::forShop(QStringLiteral("pallimora"));
    const auto category = [](korvi::data::SqlConnection &connection) {
        return connection.selectValue(QStringLiteral("SELECT name FROM categories WHERE id = 'own'")).toString();
    };
    EXPECT_EQ(database->run(category).result(), QStringLiteral("Quincaillerie"));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FileDialogsStayReadOnlyTest,
    ::testing::Combine(::testing::ValuesIn(dialogOpenings),
                       ::testing::Values(FolderChange::renameFromMenu, FolderChange::renameWithKey,
                                         FolderChange::deleteFromMenu, FolderChange::deleteWithKey,
                                         FolderChange::dragIntoAnotherFolder, FolderChange::dragAFileIntoIt)),
    [](const ::testing::TestParamInfo<std::tuple<DialogOpening, FolderChange>> &param) {
        return std::string(std::get<0>(param.param).name) + "_" + folderChangeName(std::get<1>(param.param));
    });

// A link that leads, relative step by relative step, to a companion of the shop file
// that does not exist at the time: whatever is written through it would be created
// beside the shop under that name, and taken for the shop's log or journal. The
// journal does not exist while the shop keeps a write-ahead log; the log does not exist
// once the shop is switched back to a rollback journal.
class ShopFileLocksDanglingLinkTest
    : public ShopFileLocksTest
    , public ::testing::WithParamInterface<std::tuple<const char *, FileUse>>
{
};

TEST_P(ShopFileLocksDanglingLinkTest, ALinkToAMissingCompanionIsRefused)
{
#ifdef __linux__
    const auto &[suffix, use] = GetParam();
    const QString companion = shopFile + QLatin1String(suffix);
    const bool keepsLog = QLatin1String(suffix) != QLatin1String("-wal");
    if (!keepsLog)
        database->customStatement(QStringLiteral("PRAGMA journal_mode=DELETE")).waitForFinished();
    ASSERT_FALSE(QFileInfo::exists(companion));
    const QByteArray before = identity();
    // home/liens/<name> -> relais -> ../Documents/pallimora.sqlite<suffix>
    const QDir links(QFileInfo(folder).absolutePath() + QStringLiteral("/liens"));
    ASSERT_TRUE(links.mkpath(QStringLiteral(".")));
    const QString link = links.filePath(QString::fromLatin1(use.linkName));
    const QByteArray target = "../" + QFile::encodeName(QFileInfo(folder).fileName()) + "/pallimora.sqlite" + suffix;
    ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(links.filePath(QStringLiteral("relais"))).constData()),
              0);
    ASSERT_EQ(::symlink("relais", QFile::encodeName(link).constData()), 0);

    EXPECT_TRUE(korvi::core::isShopDatabaseFile(link));
    EXPECT_TRUE(use.refuses(link));
    EXPECT_FALSE(QFileInfo::exists(companion)) << "something was written beside the shop";
    if (keepsLog) {
        EXPECT_TRUE(locksAreIntact());
    }
    EXPECT_TRUE(shopIsWhole(before));
#endif
}

INSTANTIATE_TEST_SUITE_P(Uses, ShopFileLocksDanglingLinkTest,
                         ::testing::Combine(::testing::Values("-journal", "-wal"), ::testing::ValuesIn(fileUses)),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, FileUse>> &param) {
                             const std::string suffix = std::get<0>(param.param);
                             return std::string(std::get<1>(param.param).name) + "To"
                                 + (suffix == "-wal" ? "MissingLog" : "MissingJournal");
                         });

// Once the shop is closed its files are plain files again, links included.
TEST_F(ShopFileLocksTest, TheRecordOfOpenShopFilesEndsWithTheShop)
{
    const QString link = linkToShopFile(LinkKind::hard, QStringLiteral("copie.bin"));
    EXPECT_TRUE(korvi::core::isShopDatabaseFile(link));
    database->close().waitForFinished();
    EXPECT_FALSE(korvi::core::isShopDatabaseFile(link));
    EXPECT_TRUE(korvi::core::isShopDatabaseFile(shopFile)) << "by its name, always";
}

} // namespace
