/*
 * Keeps one replaceable open-file chooser per container, in the container's entry for
 * OpenFileChoice, which starts empty on first request. chooseFileToOpen calls that chooser when
 * one is set. Otherwise it opens the platform dialog and turns an empty path into none.
 */
#include "features/settings/file_choice.h"

#include "runtime/container/app_container.h"
#include "ui/files/file_dialogs.h"

#include <QWidget>

namespace korvi::settings {

namespace {

struct OpenFileChoice
{
    OpenFileChooser chooser;
};

OpenFileChoice &choiceOf(app::AppContainer &container)
{
    return container.processEntry<OpenFileChoice>(
        [](app::AppContainer &) { return std::make_unique<OpenFileChoice>(); });
}

} // namespace

std::optional<QString> chooseFileToOpen(app::AppContainer &container, QWidget *parent, const QString &title,
                                        const QString &filter)
{
    // An empty std::function tests false, so the platform dialog comes back once
    // setOpenFileChooser stores an empty chooser.
    if (const OpenFileChooser &chooser = choiceOf(container).chooser)
        return chooser(parent, title, filter);
    const QString path = ui::chooseFileToOpen(parent, title, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void setOpenFileChooser(app::AppContainer &container, OpenFileChooser chooser)
{
    choiceOf(container).chooser = std::move(chooser);
}

} // namespace korvi::settings
