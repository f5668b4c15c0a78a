#pragma once

#include "host/platform/platform_plugin.h"

namespace korvi::host {

// Incoming application links. A desktop program is not opened by links: there is never
// an initial link and none arrives later.
class AppLinksPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit AppLinksPlugin(QObject *parent);

    Q_INVOKABLE QString initialLink() const;

signals:
    void linkReceived(const QString &link);
};

} // namespace korvi::host
