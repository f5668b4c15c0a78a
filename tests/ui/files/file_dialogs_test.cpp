/*
 * Tests the program's file dialogs. saveDialogStartPath resolves a suggested name against the
 * documents folder. chooseFileToSave and chooseFileToOpen open Qt's own non-native dialog there
 * with a name-only icon provider. These cases also check that the shop's database files are
 * refused and hidden, that the keyboard returns to the calling page, that listings are in French
 * whatever the system language, and that the dialog's opening size fits its columns. Dialogs block
 * the call that opens them, so whenFileDialogShows arms each answer before that call. Every case
 * builds a TempEnv before touching the documents folder.
 */
#include "support/temp_env.h"
#include "support/ui_test_support.h"
#include "ui/back_keys.h"
#include "ui/files/file_dialog_guard.h"
#include "ui/files/file_dialogs.h"
#include "ui/files/name_only_icon_provider.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

using korvi::test::waitUntil;
using namespace Qt::StringLiterals;

// Answers the next file dialog once it shows, as a user would.
void whenFileDialogShows(const std::function<void(QFileDialog *)> &answer)
{
    // The zero-delay shot runs once an event loop turns, which is the dialog's modal loop.
    // waitUntil then keeps checking until a QFileDialog is the active modal widget, and the answer
    // runs only if that happens.
    QTimer::singleShot(0, qApp, [answer] {
        QFileDialog *dialog = nullptr;
        if (waitUntil([&] { return (dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())); }))
            answer(dialog);
    });
}

QString documentsFolder()
{
    // Made absolute so it compares equal to a dialog's directory().absolutePath().
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath();
}

// One case of the start path; name also becomes the test's name suffix.
struct StartCase
{
    const char *name;
    QString suggested;
    QString expected; // relative to the documents folder unless absolute
};

class SaveDialogStartTest : public ::testing::TestWithParam<StartCase>
{
};

// A relative expectation is resolved against the documents folder. cleanPath drops any trailing
// separator, so an empty name expects the folder itself.
TEST_P(SaveDialogStartTest, StartsInTheDocumentsFolder)
{
    korvi::test::TempEnv env;
    const StartCase &c = GetParam();
    const QString expected
        = QDir::isAbsolutePath(c.expected) ? c.expected : QDir(documentsFolder()).filePath(c.expected);
    EXPECT_EQ(korvi::ui::saveDialogStartPath(c.suggested), QDir::cleanPath(expected)) << c.name;
}

// A bare name goes under the documents folder, no name gives the folder, and an absolute path is
// kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveDialogStartTest,
    ::testing::Values(StartCase{"FileName", QStringLiteral("korvi-ventes.csv"), QStringLiteral("korvi-ventes.csv")},
                      StartCase{"NoName", QString(), QString()},
                      StartCase{"FullPath", QStringLiteral("/srv/partage/a.pdf"),
                                QStringLiteral("/srv/partage/a.pdf")}),
    [](const ::testing::TestParamInfo<StartCase> &param) { return std::string(param.param.name); });

// A rejected dialog returns an empty string. The name field is prefilled, the icon provider is the
// shared NameOnlyIconProvider instance, and the dialog is Qt's own, which the other tests rely on
// to find child widgets by object name.
TEST(FileDialogsTest, ASaveDialogOpensInTheDocumentsFolderWithTheNameFilledIn)
{
    korvi::test::TempEnv env;
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    QString folder;
    QString name;
    bool nameOnly = false;
    bool ownDialog = false;
    whenFileDialogShows([&](QFileDialog *dialog) {
        folder = dialog->directory().absolutePath();
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name = edit->text();
        nameOnly = dialog->iconProvider() == &korvi::ui::NameOnlyIconProvider::instance();
        ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->reject();
    });
    EXPECT_EQ(korvi::ui::chooseFileToSave(nullptr, QStringLiteral("Enregistrer"), QStringLiteral("stock.csv")),
              QString());
    EXPECT_EQ(folder, documentsFolder());
    EXPECT_EQ(name, QStringLiteral("stock.csv"));
    EXPECT_TRUE(nameOnly);
    EXPECT_TRUE(ownDialog);
}

// Typing the shop file's name, or one of its log's, in an open or a save dialog: the
// dialog says why it refuses and stays open, so that nothing reads or overwrites it.
class ShopFileChoiceTest : public ::testing::TestWithParam<bool>
{
};

// The database file and its "-wal" file are created so the dialog sees real files. Each name is
// typed and accepted in turn. Both must draw a refusal box and the dialog must stay open, in both
// open and save mode. Only the first message is checked word for word.
TEST_P(ShopFileChoiceTest, TheShopFileCannotBeChosen)
{
    korvi::test::TempEnv env;
    const bool save = GetParam();
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(QDir(documentsFolder()).filePath(QStringLiteral("pallimora.sqlite") + suffix));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList refusals;
    bool stayedOpen = false;
    whenFileDialogShows([&](QFileDialog *dialog) {
        dialog->setDirectory(documentsFolder());
        for (const QString &name : {QStringLiteral("pallimora.sqlite"), QStringLiteral("pallimora.sqlite-wal")}) {
            // Queued before accept, because the refusal box is modal and blocks inside accept. The
            // handler records the box's text and closes it so accept can return.
            QTimer::singleShot(0, dialog, [&refusals] {
                QMessageBox *box = nullptr;
                if (waitUntil([&] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())); })) {
                    refusals.append(box->text());
                    box->reject();
                }
            });
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
            QMetaObject::invokeMethod(dialog, "accept");
        }
        // Still visible after both acceptances means neither name was taken.
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    const QString chosen = save
        ? korvi::ui::chooseFileToSave(nullptr, QStringLiteral("Enregistrer"), QStringLiteral("a.json"))
        : korvi::ui::chooseFileToOpen(nullptr, QStringLiteral("Choisir une sauvegarde"));
    EXPECT_EQ(chosen, QString());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals.at(0),
              QStringLiteral("Ce fichier contient les données de la boutique et ne peut pas être "
                             "choisi ici. Choisissez un autre fichier."));
}

// false runs the open dialog, true the save dialog.
INSTANTIATE_TEST_SUITE_P(Dialogs, ShopFileChoiceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return param.param ? std::string("Save") : std::string("Open");
                         });

// A page of a window: a field that has the keyboard, a button that opens a file dialog
// and a back button that Escape presses.
class FileDialogFocusTest : public ::testing::TestWithParam<bool>
{
protected:
    // The page holds a field, a button and a back button; the test presses the button and counts
    // the back button's clicks in backs. Focus is awaited because it arrives through window
    // activation events, not at once.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(documentsFolder()));
        page = new QWidget(&window);
        auto *layout = new QVBoxLayout(page);
        field = new QLineEdit(page);
        open = new QPushButton(QStringLiteral("Choisir"), page);
        back = new QPushButton(QStringLiteral("Retour"), page);
        layout->addWidget(field);
        layout->addWidget(open);
        layout->addWidget(back);
        (new QVBoxLayout(&window))->addWidget(page);
        korvi::ui::addBackKeys(back);
        QObject::connect(back, &QPushButton::clicked, [this] { ++backs; });
        window.resize(640, 480);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        ASSERT_TRUE(waitUntil([this] { return field->hasFocus(); }));
    }

    // Declared first, so it is built before and destroyed after the window.
    korvi::test::TempEnv env;
    QWidget window;
    QWidget *page = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *open = nullptr;
    QPushButton *back = nullptr;
    int backs = 0;
};

// The dialog, accepted or cancelled, must hand the keyboard back to a widget inside the page with
// the window still active. Escape pressed on that widget must then reach the back button exactly
// once.
TEST_P(FileDialogFocusTest, TheKeyboardGoesBackToThePageWhenTheDialogCloses)
{
    const bool accept = GetParam();
    const QString picked = QDir(documentsFolder()).filePath(QStringLiteral("photo.png"));
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString chosen;
    // The page is the connection's context, so the slot runs only while the page exists.
    QObject::connect(open, &QPushButton::clicked, page,
                     [&] { chosen = korvi::ui::chooseFileToOpen(page, QStringLiteral("Ouvrir")); });
    whenFileDialogShows([&](QFileDialog *dialog) {
        if (!accept) {
            dialog->reject();
            return;
        }
        // Selecting the full path then accepting returns exactly that path.
        dialog->selectFile(picked);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The button is pressed with the keyboard, as the dialog is often opened.
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Space);
    EXPECT_EQ(chosen, accept ? picked : QString());

    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
    EXPECT_TRUE(page->isAncestorOf(focus)) << qPrintable(focus->metaObject()->className());
    EXPECT_EQ(QApplication::activeWindow(), &window);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(backs, 1) << "Escape went nowhere";
}

INSTANTIATE_TEST_SUITE_P(Closings, FileDialogFocusTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return param.param ? std::string("Accepted") : std::string("Cancelled");
                         });

// Whatever the computer's language, a file dialog lists in the program's French (the
// default locale): type names, sizes and modification times; and it leaves the shop's
// database files out. The same for the program's dialogs and for those Qt builds.
class FrenchListingTest : public ::testing::TestWithParam<bool>
{
protected:
    // Sets French as the default locale, installs the guard and loads Qt's French texts if they
    // are found. It then writes the database file with its three companions, a 29-byte text file,
    // a 220 KiB file and a folder. Every file gets the same modification time, so the date column
    // is predictable.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Madagascar));
        korvi::ui::FileDialogGuard::install();
        // Qt's own French texts, as the program loads them at start-up.
        if (translator.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&translator);
        const QDir documents(documentsFolder());
        ASSERT_TRUE(documents.mkpath(QStringLiteral("photos")));
        for (const QString &suffix :
             {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            write(QStringLiteral("pallimora.sqlite") + suffix, 4096);
        write(QStringLiteral("notes.txt"), 29);
        write(QStringLiteral("grand.bin"), 220 * 1024);
    }

    // Restores the locale captured in before and removes the translator, so later tests run
    // unchanged.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(before);
    }

    // A file of `size` bytes, last changed on 15 December 2026 at 09:05.
    static void write(const QString &name, qint64 size)
    {
        QFile file(QDir(documentsFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Flushed before setting the time; otherwise data written out at close would move the
        // modification time past the one set here.
        file.write(QByteArray(size, 'a'));
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(9, 5)), QFileDevice::FileModificationTime));
    }

    korvi::test::TempEnv env;
    // Captures the default locale at construction, before SetUp changes it.
    QLocale before;
    QTranslator translator;
};

// The same check runs on the program's dialog and on one Qt builds through getSaveFileName, so the
// guard must cover both. Rows are keyed by name, with column 1 as size, 2 as type and 3 as date.
// Exactly three rows must remain once the four database files are hidden.
TEST_P(FrenchListingTest, TheListingIsInFrenchWithoutTheShopFiles)
{
    const bool builtByQt = GetParam();
    QMap<QString, QStringList> rows; // name: size, type, date
    QStringList cutTitles;
    whenFileDialogShows([&](QFileDialog *dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        const QAbstractItemModel *model = view->model();
        // QFileSystemModel fills rows and type names asynchronously, so the wait goes on until at
        // least three rows exist and the first has its type.
        waitUntil([&] {
            const QModelIndex root = view->rootIndex();
            return model->rowCount(root) >= 3 && !model->index(0, 2, root).data().toString().isEmpty();
        });
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const auto text = [&](int column) { return model->index(row, column, root).data().toString(); };
            rows.insert(text(0), {text(1), text(2), text(3)});
        }
        const QHeaderView *header = view->header();
        for (int column = 1; column < header->count(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            // The name column is skipped. Any other column narrower than the width of its title
            // counts as cut.
            if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(title))
                cutTitles << title;
        }
        // Resized before grabbing so every picture has the same size.
        dialog->resize(1280, 720);
        korvi::ui::test::grabForLooking(
            dialog, builtByQt ? QStringLiteral("file_dialog_qt_french") : QStringLiteral("file_dialog_french"));
        dialog->reject();
    });
    if (builtByQt)
        QFileDialog::getSaveFileName(nullptr, QStringLiteral("Imprimer dans un fichier"), documentsFolder());
    else
        korvi::ui::chooseFileToSave(nullptr, QStringLiteral("Enregistrer"), QStringLiteral("export.csv"));

    EXPECT_EQ(rows.keys(),
              QStringList({QStringLiteral("grand.bin"), QStringLiteral("notes.txt"), QStringLiteral("photos")}));
    EXPECT_EQ(rows.value(QStringLiteral("notes.txt")),
              QStringList({QStringLiteral("29 octets"), QStringLiteral("document texte brut"),
                           QStringLiteral("15/12/2026 09:05")}));
    // 220 × 1024 bytes is shown as 220 kibibytes with a French decimal comma.
    EXPECT_EQ(rows.value(QStringLiteral("grand.bin")).value(0), QStringLiteral("220,00 Kio"));
    EXPECT_EQ(rows.value(QStringLiteral("photos")).value(1), QStringLiteral("Dossier"));
    EXPECT_TRUE(cutTitles.isEmpty()) << "columns narrower than their title: " << qPrintable(cutTitles.join(u", "));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FrenchListingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return param.param ? std::string("BuiltByQt") : std::string("Program");
                         });

// A folder of the documents holding a few files of the usual kinds.
void fillDocuments()
{
    // One folder and four one-byte files make the five rows whenListed waits for.
    const QDir documents(documentsFolder());
    ASSERT_TRUE(documents.mkpath(QStringLiteral("photos")));
    for (const char *name : {"notes.txt", "recu_42.pdf", "ventes.csv", "logo.png"}) {
        QFile file(documents.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a");
    }
}

// Shows the program's save dialog on the documents folder in its detail view and hands
// it over once every row is listed and typed.
void whenListed(const std::function<void(QFileDialog *, QTreeView *)> &look)
{
    // Waits for at least five rows, each with its type filled in, hands the dialog to look, then
    // rejects it so chooseFileToSave returns.
    whenFileDialogShows([look](QFileDialog *dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        waitUntil([&] {
            const QModelIndex root = view->rootIndex();
            if (view->model()->rowCount(root) < 5)
                return false;
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                if (view->model()->index(row, 2, root).data().toString().isEmpty())
                    return false;
            }
            return true;
        });
        look(dialog, view);
        dialog->reject();
    });
    korvi::ui::chooseFileToSave(nullptr, QStringLiteral("Enregistrer"), QStringLiteral("export.csv"));
}

// Global because a Qt message handler is a plain function that cannot capture. While it is null,
// the handler drops every message.
QStringList *caughtWarnings = nullptr;

// Only warnings are kept; other message types are discarded while this handler is installed.
void catchWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (caughtWarnings && type == QtWarningMsg)
        caughtWarnings->append(message);
}

// Every listed file has a picture: drawing the listing warns of no empty one.
TEST(FileDialogsTest, ListingAFolderWarnsOfNoEmptyPicture)
{
    // The handler is installed only around the listing and the previous one restored afterwards.
    // Any caught warning that mentions a pixmap fails the test.
    korvi::test::TempEnv env;
    korvi::ui::FileDialogGuard::install();
    fillDocuments();
    QStringList warnings;
    caughtWarnings = &warnings;
    const QtMessageHandler before = qInstallMessageHandler(catchWarning);
    whenListed([](QFileDialog *dialog, QTreeView *view) {
        view->setIconSize(QSize(16, 16));
        // grab paints the whole dialog, so every row's icon is drawn at the 16 × 16 size set
        // above.
        dialog->grab();
    });
    qInstallMessageHandler(before);
    caughtWarnings = nullptr;
    EXPECT_TRUE(warnings.filter(QStringLiteral("pixmap"), Qt::CaseInsensitive).isEmpty())
        << qPrintable(warnings.join(u'\n'));
}

// On a 1280 × 720 screen a file dialog opens wide enough for its four columns: nothing
// to scroll sideways, no text cut, and the dialog within the screen's available area.
// Run again in a program of its own on such a screen when the tests' screen differs.
TEST(FileDialogsTest, AFileDialogOpensWideEnoughForItsColumns)
{
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    // On any other screen size, a non-offscreen platform skips the test. Offscreen reruns just
    // this test in a child copy of this program, whose offscreen screen is configured to 1280 ×
    // 720, and the child's result decides.
    if (QGuiApplication::primaryScreen()->size() != QSize(1280, 720)) {
        if (QGuiApplication::platformName() != u"offscreen")
            GTEST_SKIP() << "needs a 1280 × 720 screen";
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("ecran.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": 1280, "height": 720,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform reads its screen layout from the given config file.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), u"offscreen:configfile="_s + config.fileName());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FileDialogsTest.AFileDialogOpensWideEnoughForItsColumns")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
        // An exit code of 0 would also follow a filter that matched nothing; the passed line
        // proves the test actually ran.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(output);
        return;
    }
    korvi::test::TempEnv env;
    korvi::ui::FileDialogGuard::install();
    fillDocuments();
    bool scrolls = true;
    QStringList cut;
    QRect frame;
    whenListed([&](QFileDialog *dialog, QTreeView *view) {
        // Lets pending layout settle before the geometry is measured.
        QCoreApplication::processEvents();
        frame = dialog->frameGeometry();
        scrolls = view->horizontalScrollBar()->isVisible();
        const QHeaderView *header = view->header();
        const QFontMetrics metrics(view->font());
        const QModelIndex root = view->rootIndex();
        // Each cell's text gets a margin on both sides of the style's focus-frame margin plus one.
        // With a margin of 2, for example, a cell needs 6 pixels more than its text.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            for (int column = 0; column < header->count(); ++column) {
                const QString text = view->model()->index(row, column, root).data().toString();
                // The first column also draws the icon and a 4-pixel gap before the name.
                const int icon = column == 0 ? view->iconSize().width() + 4 : 0;
                if (metrics.horizontalAdvance(text) + margins + icon > header->sectionSize(column))
                    cut << text;
            }
        }
        // A title also counts as cut when its column is hidden or lies partly outside the
        // viewport.
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column) || header->sectionViewportPosition(column) < 0
                || header->sectionViewportPosition(column) + header->sectionSize(column) > view->viewport()->width())
                cut << view->model()->headerData(column, Qt::Horizontal).toString();
        }
        korvi::ui::test::grabForLooking(dialog, QStringLiteral("file_dialog_opening_size"));
    });
    EXPECT_FALSE(scrolls) << "the detail view scrolls sideways";
    EXPECT_TRUE(cut.isEmpty()) << "cut: " << qPrintable(cut.join(u", "));
    // The whole frame must stay inside the screen's available area, measured before the dialog
    // opened.
    EXPECT_TRUE(screenArea.contains(frame)) << "the dialog leaves the screen";
}

} // namespace
