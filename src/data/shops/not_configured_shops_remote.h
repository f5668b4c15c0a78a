#pragma once

#include "data/shops/shops_remote.h"

namespace korvi::data {

// The shop registry of a program with no backend: every call fails at once with
// NotSignedInError.
class NotConfiguredShopsRemote final : public ShopsRemote
{
public:
    QFuture<QList<RemoteShop>> listShops() override;
    QFuture<RemoteShop> createShop(const QString &shopId, const QString &name) override;
};

} // namespace korvi::data
