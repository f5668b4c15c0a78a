#pragma once

#include "host/platform/platform_plugin.h"

#include <QStringList>

namespace korvi::host {

// Sharing on the desktop: the shared files are opened with the program the system
// associates with them, from where the user sends them on.
class SharePlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit SharePlugin(QObject *parent);

    // False when a file does not exist or none could be opened.
    Q_INVOKABLE bool shareFiles(const QStringList &paths) const;
};

} // namespace korvi::host
