/*
 * Launches links on the "url_launcher" channel, opening only links whose scheme is in a fixed
 * list.
 */
#include "host/platform/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvi::host {

UrlLauncherPlugin::UrlLauncherPlugin(QObject *parent)
    : PlatformPlugin(QStringLiteral("url_launcher"), parent)
{
}

bool UrlLauncherPlugin::canLaunch(const QString &url) const
{
    static const QStringList schemes{QStringLiteral("tel"), QStringLiteral("sms"), QStringLiteral("mailto"),
                                     QStringLiteral("http"), QStringLiteral("https")};
    // Strict parsing rejects malformed text instead of repairing it, and the scheme is compared
    // lower-cased, so "HTTPS:" passes too.
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && schemes.contains(parsed.scheme().toLower());
}

bool UrlLauncherPlugin::launch(const QString &url) const
{
    // The text is parsed again in strict mode, and opened only after canLaunch has accepted it.
    return canLaunch(url) && QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

} // namespace korvi::host
