#pragma once

#include <QLibrary>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QString>

namespace korvi::host {

// Where the host opens its window, in logical pixels at 96 DPI; Qt scales logical
// pixels by the screen's DPI (at 144 DPI the window covers 1920 × 1080 pixels at
// (15, 15)).
inline constexpr QPoint kWindowOrigin{10, 10};
inline constexpr QSize kWindowSize{1280, 720};

// The program's one window: it loads the application library, hands itself to the
// application and shows itself once the application has drawn its first frame.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow();

    // Hidden, titled "Korvi+", at the origin and size above; registers the platform
    // plugins, then starts the application from "<dataFolder>/app" (the shared library
    // beside the program in "data" by default). False, with the reason in
    // errorString(), when the native window cannot be made or the library cannot be
    // loaded or started.
    bool open(const QString &dataFolder = {});

    QString errorString() const { return m_error; }

private:
    QLibrary m_library;
    QString m_error;
};

// "<folder of the program>/data".
QString defaultDataFolder();

} // namespace korvi::host
