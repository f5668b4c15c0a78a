#pragma once

#include "host/platform/platform_plugin.h"

namespace korvi::host {

// Permissions of the device (camera, notifications, ...): a desktop program has what
// its user has, so every permission is granted and asking changes nothing.
class PermissionHandlerPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit PermissionHandlerPlugin(QObject *parent);

    // "granted" for every permission.
    Q_INVOKABLE QString status(const QString &permission) const;
    Q_INVOKABLE QString request(const QString &permission);
};

} // namespace korvi::host
