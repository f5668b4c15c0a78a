#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::settings {

// Asks for one file to open over the window of `parent`: the path, or none when the
// dialog was cancelled.
using OpenFileChooser =
    std::function<std::optional<QString>(QWidget *parent, const QString &title, const QString &filter)>;

// The platform's open dialog, unless another chooser was set for `container` (tests
// name the file themselves). An empty filter offers every file.
std::optional<QString> chooseFileToOpen(app::AppContainer &container, QWidget *parent, const QString &title,
                                        const QString &filter = {});

// Replaces the open dialog for the settings actions of `container`; an empty chooser
// brings the dialog back.
void setOpenFileChooser(app::AppContainer &container, OpenFileChooser chooser);

} // namespace korvi::settings
