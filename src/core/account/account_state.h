#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace korvi::core {

// One shop of the device's account: its database and photo folder, whether it is put
// to sleep, and whether the backend knows it.
struct ShopEntry
{
    QString id;
    QString name;
    QString dbName;
    // Relative to the application-support folder, "/" between folder names.
    QString photoDir;
    bool sleeping = false;
    bool registered = false;

    friend bool operator==(const ShopEntry &, const ShopEntry &) = default;

    // "ShopEntry(" + id + ", " + name + ", " + dbName + ")"
    QString toString() const;

    // The six keys "id", "name", "dbName", "photoDir", "sleeping", "registered".
    nlohmann::ordered_json toJson() const;
    // The shop of a stored object; none unless "id" and "dbName" are non-empty texts.
    // A name that is not a text is empty, a photo folder that is not a non-empty text
    // is "photos", and the two flags are true only for the boolean true.
    static std::optional<ShopEntry> fromJson(const nlohmann::ordered_json &value);
};

size_t qHash(const ShopEntry &shop, size_t seed = 0) noexcept;

// The fields of an AccountState to change; an absent one keeps its value.
struct AccountChanges
{
    std::optional<QString> ownerAccountId{};
    std::optional<QList<ShopEntry>> shops{};
    std::optional<QString> activeShopId{};
    std::optional<bool> legacyImported{};
};

// The device's account: who owns it, its shops in order, and which one is active.
struct AccountState
{
    std::optional<QString> ownerAccountId;
    QList<ShopEntry> shops;
    std::optional<QString> activeShopId;
    // Set once the default database of an older single-shop installation was taken in.
    bool legacyImported = false;

    // Shops compare element by element, in order.
    friend bool operator==(const AccountState &, const AccountState &) = default;

    // The shop whose id is the active one, or none.
    std::optional<ShopEntry> activeShop() const;
    // The shops that are not asleep, in the account's order.
    QList<ShopEntry> awakeShops() const;

    // This account with the given fields changed (a field cannot go back to none).
    AccountState copyWith(const AccountChanges &changes) const;

    // The account file: "ownerAccountId", "activeShopId", "legacyImported", "shops", in
    // this order; an absent id is null.
    nlohmann::ordered_json toJson() const;
    // Tolerant of damaged or older files: shops that are not objects or are refused by
    // ShopEntry::fromJson are dropped, ids that are not texts are none, and the import
    // flag is true only for the boolean true. Anything but an object is the empty account.
    static AccountState fromJson(const nlohmann::ordered_json &value);
};

size_t qHash(const AccountState &state, size_t seed = 0) noexcept;

// The database of the shop that has no account entry yet (and of the device's first shop).
inline constexpr char16_t kDefaultDbName[] = u"pallimora";
// The photo folder of the device's first shop.
inline constexpr char16_t kDefaultPhotoDir[] = u"photos";

} // namespace korvi::core
