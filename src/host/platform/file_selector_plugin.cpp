#include "host/platform/file_selector_plugin.h"

#include <QFileDialog>

namespace korvi::host {

FileSelectorPlugin::FileSelectorPlugin(QWidget *window)
    : PlatformPlugin(QStringLiteral("file_selector"), window)
    , m_window(window)
{
}

QString FileSelectorPlugin::openFile(const QString &title, const QString &filter) const
{
    return QFileDialog::getOpenFileName(m_window, title, QString(), filter);
}

QString FileSelectorPlugin::saveFile(const QString &title, const QString &suggestedPath, const QString &filter) const
{
    return QFileDialog::getSaveFileName(m_window, title, suggestedPath, filter);
}

} // namespace korvi::host
