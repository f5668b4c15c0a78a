#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace korvi::core {

// One shop of the device's account: its database and photo folder, whether it is put
// to sleep, and whether the backend knows it.
struct ShopEntry
{
    QString id;
    QString name;
    QString dbName;
    QString photoDir;
    bool sleeping = false;
    bool registered = false;

    friend bool operator==(const ShopEntry &, const ShopEntry &) = default;
};

// The device's account: who owns it, its shops in order, and which one is active.
struct AccountState
{
    std::optional<QString> ownerAccountId;
    QList<ShopEntry> shops;
    std::optional<QString> activeShopId;
    bool legacyImported = false;

    friend bool operator==(const AccountState &, const AccountState &) = default;

    // The shop whose id is the active one, or none.
    std::optional<ShopEntry> activeShop() const;
    // The shops that are not asleep, in the account's order.
    QList<ShopEntry> awakeShops() const;
};

// The database of the shop that has no account entry yet (and of the device's first shop).
inline constexpr char16_t kDefaultDbName[] = u"pallimora";

} // namespace korvi::core
