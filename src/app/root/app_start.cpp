#include "app/root/app_start.h"

#include "app/desktop/desktop_window.h"
#include "app/root/pallimora_app.h"
#include "core/appinfo/app_version.h"
#include "core/error/coded_error.h"
#include "data/account/backend_settings.h"
#include "data/local/instance_lock.h"
#include "data/photo/photo_paths.h"
#include "l10n/user_message.h"
#include "ui/app_theme.h"
#include "ui/enter_presses_button.h"
#include "ui/scanner_input.h"
#include "ui/files/file_dialog_guard.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <exception>

namespace korvi::app {

namespace {

// French everywhere, for our texts and for the built-in controls of Qt.
void useFrench(QApplication &application)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Madagascar));
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// Holds the program's instance lock for as long as the window it is a child of.
class InstanceLockHolder final : public QObject
{
public:
    InstanceLockHolder(std::unique_ptr<QLockFile> lock, QObject *parent)
        : QObject(parent)
        , m_lock(std::move(lock))
    {
    }

private:
    std::unique_ptr<QLockFile> m_lock;
};

// Two copies on one home folder would write the same shop files, and each would show
// stock the other has changed. The lock comes before anything is read or written; a
// second copy says why it stops (on standard error as well, for a start from a
// terminal) and goes no further. Any other failure to take the lock is passed on.
void holdInstanceLock(QMainWindow &window)
{
    std::unique_ptr<QLockFile> lock;
    try {
        lock = data::acquireInstanceLock();
    } catch (const core::CodedError &error) {
        if (error.code() != core::ErrorCode::alreadyRunning)
            throw;
        const QString message = l10n::userMessage(std::current_exception());
        std::fprintf(stderr, "korvi: %s\n", qPrintable(message));
        std::fflush(stderr);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvi+"), message, QMessageBox::Ok);
        box.setObjectName(QStringLiteral("alreadyRunningMessage"));
        box.exec();
        throw;
    }
    new InstanceLockHolder(std::move(lock), &window);
}

} // namespace

StartedApplication startApplication(QMainWindow &window, AppContainerOptions options)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        throw std::logic_error("The program needs a QApplication");
    ui::applyTheme(*application);
    ui::EnterPressesButton::install();
    // A scanner's Enter is told apart from a person's before any key filter acts on it.
    ui::ScannerInput::install();
    useFrench(*application);
    // Before any window: every file listing, Qt's own dialogs included, leaves the open
    // shop's files unread.
    ui::FileDialogGuard::install();
    holdInstanceLock(window);

    setUpDesktopWindow(&window);

    // Neither waits for the other; a failure of either only leaves its default (no photo
    // folder, the version "—").
    QFuture<void> photos = QtConcurrent::run([] { data::PhotoPaths::init(); });
    QFuture<void> version = QtConcurrent::run([] { core::AppVersion::load(); });
    photos.waitForFinished();
    version.waitForFinished();

    if (!options.backend.isConfigured())
        options.backend = data::loadBackendSettings();
    // The key click is the platform's: the data layer cannot reach the Widgets beep.
    if (!options.playClick)
        options.playClick = [] { QApplication::beep(); };

    auto *container = new AppContainer(std::move(options));
    auto *root = new PallimoraApp(*container);
    window.setCentralWidget(root);
    // After the root view among the window's children, so it goes after every screen.
    container->setParent(&window);
    return StartedApplication{container, root};
}

} // namespace korvi::app
