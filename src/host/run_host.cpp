#include "host/run_host.h"

#include "host/host_platform.h"
#include "host/main_window.h"

#include <QApplication>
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
