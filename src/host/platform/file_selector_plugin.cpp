/*
 * Offers the desktop's open and save dialogs on the "file_selector" channel, each over the window
 * given at construction, which is also the plugin's parent and so outlives it.
 */
#include "host/platform/file_selector_plugin.h"

#include "ui/files/file_dialogs.h"

#include <QWidget>

namespace korvi::host {

FileSelectorPlugin::FileSelectorPlugin(QWidget *window)
    : PlatformPlugin(QStringLiteral("file_selector"), window)
    , m_window(window)
{
}

QString FileSelectorPlugin::openFile(const QString &title, const QString &filter) const
{
    return ui::chooseFileToOpen(m_window, title, filter);
}

QString FileSelectorPlugin::saveFile(const QString &title, const QString &suggestedPath, const QString &filter) const
{
    return ui::chooseFileToSave(m_window, title, suggestedPath, filter);
}

} // namespace korvi::host
