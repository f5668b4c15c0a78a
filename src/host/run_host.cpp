#include "host/run_host.h"

#include "host/host_platform.h"
#include "host/main_window.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>

#ifndef KORVI_VERSION
#define KORVI_VERSION ""
#endif

namespace korvi::host {

void describeApplication()
{
    QApplication::setApplicationName(QStringLiteral("pallimora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvi+"));
    QApplication::setApplicationVersion(QStringLiteral(KORVI_VERSION));
    // Every size rendered at build time, so that no desktop scales one image itself.
    QIcon icon;
    const QDir images(QStringLiteral(":/korvi/icon"));
    for (const QString &image : images.entryList(QDir::Files))
        icon.addFile(images.filePath(image));
    QApplication::setWindowIcon(icon);
    // Where the window's own icon does not reach (the task bar under Wayland), the
    // desktop takes the icon of the installed menu entry, "pallimora.desktop".
    QGuiApplication::setDesktopFileName(QStringLiteral("pallimora"));
}

int runHost(int argc, char *argv[])
{
    prepareProcess();
    int code = 1;
    {
        QApplication application(argc, argv);
        describeApplication();
        QApplication::setQuitOnLastWindowClosed(true);

        MainWindow window;
        if (window.open())
            code = application.exec();
        else
            std::fprintf(stderr, "pallimora: %s\n", qPrintable(window.errorString()));
    }
    releaseProcess();
    return code;
}

} // namespace korvi::host
