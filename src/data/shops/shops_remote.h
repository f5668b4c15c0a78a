#pragma once

#include "data/shops/remote_shop.h"

#include <QFuture>
#include <QList>

namespace korvi::data {

// The backend's registry of the cloud account's shops.
class ShopsRemote
{
public:
    virtual ~ShopsRemote() = default;

    // The registered shops, in the backend's order.
    virtual QFuture<QList<RemoteShop>> listShops() = 0;
    // Registers a shop and yields it as registered.
    virtual QFuture<RemoteShop> createShop(const QString &shopId, const QString &name) = 0;
};

} // namespace korvi::data
