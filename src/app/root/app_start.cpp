#include "app/root/app_start.h"

#include "app/desktop/desktop_window.h"
#include "app/root/pallimora_app.h"
#include "core/appinfo/app_version.h"
#include "data/account/backend_settings.h"
#include "data/photo/photo_paths.h"
#include "ui/app_theme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>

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

} // namespace

StartedApplication startApplication(QMainWindow &window, AppContainerOptions options)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        throw std::logic_error("The program needs a QApplication");
    ui::applyTheme(*application);
    useFrench(*application);

    setUpDesktopWindow(&window);

    // Neither waits for the other; a failure of either only leaves its default (no photo
    // folder, the version "—").
    QFuture<void> photos = QtConcurrent::run([] { data::PhotoPaths::init(); });
    QFuture<void> version = QtConcurrent::run([] { core::AppVersion::load(); });
    photos.waitForFinished();
    version.waitForFinished();

    if (!options.backend.isConfigured())
        options.backend = data::loadBackendSettings();

    auto *container = new AppContainer(std::move(options));
    auto *root = new PallimoraApp(*container);
    window.setCentralWidget(root);
    // After the root view among the window's children, so it goes after every screen.
    container->setParent(&window);
    return StartedApplication{container, root};
}

} // namespace korvi::app
