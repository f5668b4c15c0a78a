/*
 * Reports network reachability on the "connectivity" channel through Qt's shared
 * network-information backend, re-emitting each reachability change as onlineChanged.
 */
#include "host/platform/connectivity_plugin.h"

#include <QNetworkInformation>

namespace korvi::host {

ConnectivityPlugin::ConnectivityPlugin(QObject *parent)
    : PlatformPlugin(QStringLiteral("connectivity"), parent)
{
    // A backend is loaded only when none is loaded yet; if loading fails, instance() stays null
    // and no signal is connected.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (QNetworkInformation *information = QNetworkInformation::instance()) {
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                [this] { emit onlineChanged(isOnline()); });
    }
}

bool ConnectivityPlugin::isOnline() const
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    // No backend, or Unknown reachability, counts as online, so only a definite state other than
    // Online reports false.
    if (!information || information->reachability() == QNetworkInformation::Reachability::Unknown)
        return true;
    return information->reachability() == QNetworkInformation::Reachability::Online;
}

} // namespace korvi::host
