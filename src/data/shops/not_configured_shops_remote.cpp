/*
 * Both registry calls return the future that notSignedIn builds for their result type, so neither
 * call ever reaches a backend.
 */
#include "data/shops/not_configured_shops_remote.h"

#include "data/account/not_signed_in.h"

namespace korvi::data {

QFuture<QList<RemoteShop>> NotConfiguredShopsRemote::listShops()
{
    return notSignedIn<QList<RemoteShop>>();
}

// The shop id and name are ignored.
QFuture<RemoteShop> NotConfiguredShopsRemote::createShop(const QString &, const QString &)
{
    return notSignedIn<RemoteShop>();
}

} // namespace korvi::data
