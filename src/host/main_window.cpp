#include "host/main_window.h"

#include "host/host_platform.h"
#include "host/platform/register_platform_plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWindow>

namespace korvi::host {

namespace {

using StartFn = int (*)(QMainWindow *);

} // namespace

QString defaultDataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("KORVI_MAIN_WINDOW"));
}

bool MainWindow::open(const QString &dataFolder)
{
    setWindowTitle(QStringLiteral("Korvi+"));
    setGeometry(QRect(kWindowOrigin, kWindowSize));
    // The native window, still hidden.
    winId();
    if (!windowHandle()) {
        m_error = QStringLiteral("the main window cannot be created");
        return false;
    }
    followSystemTheme(*this);
    registerPlatformPlugins(*this);

    const QString folder = dataFolder.isEmpty() ? defaultDataFolder() : dataFolder;
    m_library.setFileName(QDir(folder).filePath(QStringLiteral("app")));
    if (!m_library.load()) {
        m_error = QStringLiteral("the application library cannot be loaded: ") + m_library.errorString();
        return false;
    }
    auto start = reinterpret_cast<StartFn>(m_library.resolve("korvi_app_start"));
    if (!start) {
        m_error = QStringLiteral("the application library has no entry point: ") + m_library.fileName();
        return false;
    }
    if (start(this) != 0) {
        m_error = QStringLiteral("the application did not start");
        return false;
    }
    // The window appears with the application's first frame, drawn on the next turn
    // of the event loop, never empty before it (the application may show it sooner).
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            showNormal();
    });
    return true;
}

} // namespace korvi::host
