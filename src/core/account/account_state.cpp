#include "core/account/account_state.h"

namespace korvi::core {

std::optional<ShopEntry> AccountState::activeShop() const
{
    if (!activeShopId)
        return std::nullopt;
    for (const ShopEntry &shop : shops) {
        if (shop.id == *activeShopId)
            return shop;
    }
    return std::nullopt;
}

QList<ShopEntry> AccountState::awakeShops() const
{
    QList<ShopEntry> awake;
    for (const ShopEntry &shop : shops) {
        if (!shop.sleeping)
            awake.append(shop);
    }
    return awake;
}

} // namespace korvi::core
