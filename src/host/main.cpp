#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMainWindow>
#include <cstdio>

namespace {

using StartFn = int (*)(QMainWindow *);

// Loads the application library from "data" beside the program and hands it the
// window. The window still opens when the library is missing, so the user sees
// something rather than nothing.
void startApplication(QMainWindow &window, QLibrary &library)
{
    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    library.setFileName(QDir(dataDir).filePath(QStringLiteral("app")));
    if (!library.load()) {
        std::fprintf(stderr, "korvi: %s\n", qPrintable(library.errorString()));
        return;
    }
    auto start = reinterpret_cast<StartFn>(library.resolve("korvi_app_start"));
    if (!start) {
        std::fprintf(stderr, "korvi: entry point missing in %s\n", qPrintable(library.fileName()));
        return;
    }
    start(&window);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Korvi+"));
    window.resize(1280, 720);
    window.move(10, 10);

    QLibrary library;
    startApplication(window, library);
    window.show();
    return application.exec();
}
