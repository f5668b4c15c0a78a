#pragma once

#include "host/platform/platform_plugin.h"

namespace korvi::host {

// Whether the machine reaches a network, and when that changes. Without a backend to
// ask, the machine counts as online.
class ConnectivityPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit ConnectivityPlugin(QObject *parent);

    Q_INVOKABLE bool isOnline() const;

signals:
    void onlineChanged(bool online);
};

} // namespace korvi::host
