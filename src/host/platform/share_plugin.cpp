/*
 * Shares files on the "share" channel by opening each one with the program the system associates
 * with it.
 */
#include "host/platform/share_plugin.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace korvi::host {

SharePlugin::SharePlugin(QObject *parent)
    : PlatformPlugin(QStringLiteral("share"), parent)
{
}

bool SharePlugin::shareFiles(const QStringList &paths) const
{
    if (paths.isEmpty())
        return false;
    // Every path is checked before any is opened, so one missing file means nothing is opened.
    for (const QString &path : paths) {
        if (!QFileInfo(path).isFile())
            return false;
    }
    bool opened = false;
    for (const QString &path : paths)
        opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path)) || opened;
    return opened;
}

} // namespace korvi::host
