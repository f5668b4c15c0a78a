/*
 * App-links plugin on the "app_links" channel; initialLink always returns an empty string.
 */
#include "host/platform/app_links_plugin.h"

namespace korvi::host {

AppLinksPlugin::AppLinksPlugin(QObject *parent)
    : PlatformPlugin(QStringLiteral("app_links"), parent)
{
}

QString AppLinksPlugin::initialLink() const
{
    return {};
}

} // namespace korvi::host
