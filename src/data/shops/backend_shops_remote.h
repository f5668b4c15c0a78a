#pragma once

#include "data/shops/shops_remote.h"

namespace korvi::data {

class BackendClient;

// The shop registry of the hosted backend, through the application's backend client:
// the table "shops" read as "id,name,sleeping" (the backend shows the signed-in account
// only its own shops) and the procedure "create_shop" with "p_id" and "p_name".
//
// Both operations fail only with ShopsException: at once, without sending anything,
// while there is no session; with the backend's message for an error answer; with the
// failure's text otherwise. A row needs a text "id"; a name that
// is not a text is empty, and a shop sleeps only for the boolean true. Every answer is
// read with the bounded JSON reader.
class BackendShopsRemote final : public ShopsRemote
{
public:
    explicit BackendShopsRemote(BackendClient &client);

    QFuture<QList<RemoteShop>> listShops() override;
    // The answer is the shop's row, or a list whose first element is that row; an empty
    // list is a refusal.
    QFuture<RemoteShop> createShop(const QString &shopId, const QString &name) override;

private:
    BackendClient &m_client;
};

} // namespace korvi::data
