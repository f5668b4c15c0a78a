/*
 * Answers permission queries on the "permission_handler" channel; request only returns status, so
 * every permission reads as "granted".
 */
#include "host/platform/permission_handler_plugin.h"

namespace korvi::host {

PermissionHandlerPlugin::PermissionHandlerPlugin(QObject *parent)
    : PlatformPlugin(QStringLiteral("permission_handler"), parent)
{
}

QString PermissionHandlerPlugin::status(const QString &) const
{
    return QStringLiteral("granted");
}

QString PermissionHandlerPlugin::request(const QString &permission)
{
    return status(permission);
}

} // namespace korvi::host
