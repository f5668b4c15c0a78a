/*
 * Converts accounts and their shops to and from ordered JSON, finds the active and awake shops,
 * and hashes both types. Reading goes through optionalText and isTrue, so a missing key and a key
 * of the wrong type are treated alike. Only the shop's id and dbName are required. Writing keeps
 * key order because ordered_json keeps insertion order.
 */
#include "core/account/account_state.h"

namespace korvi::core {

namespace {

using Json = nlohmann::ordered_json;

QString textOf(const Json &value)
{
    // Callers must already have checked is_string, because get_ref throws on any other kind of
    // value. Passing the size reads every byte of the UTF-8 text.
    const std::string &text = value.get_ref<const std::string &>();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The text at `key`, or none when the key is missing or holds anything else.
std::optional<QString> optionalText(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return textOf(*found);
}

bool isTrue(const Json &object, const char *key)
{
    const auto found = object.find(key);
    // A key holding 1 or "true" still counts as false; only the JSON boolean true counts.
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

Json jsonOf(const std::optional<QString> &text)
{
    // Absent text becomes JSON null. toStdString encodes present text as UTF-8.
    return text ? Json(text->toStdString()) : Json(nullptr);
}

} // namespace

QString ShopEntry::toString() const
{
    return QStringLiteral("ShopEntry(") + id + QStringLiteral(", ") + name + QStringLiteral(", ") + dbName
           + QStringLiteral(")");
}

nlohmann::ordered_json ShopEntry::toJson() const
{
    return Json{{"id", id.toStdString()},         {"name", name.toStdString()},
                {"dbName", dbName.toStdString()}, {"photoDir", photoDir.toStdString()},
                {"sleeping", sleeping},           {"registered", registered}};
}

std::optional<ShopEntry> ShopEntry::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<QString> id = optionalText(value, "id");
    const std::optional<QString> dbName = optionalText(value, "dbName");
    // An id or dbName that is missing, not text, or empty refuses the whole entry. For example,
    // {"id":"a","dbName":""} gives none.
    if (!id || id->isEmpty() || !dbName || dbName->isEmpty())
        return std::nullopt;
    const std::optional<QString> photoDir = optionalText(value, "photoDir");
    // A photo folder that is empty or absent becomes kDefaultPhotoDir, so a shop written with an
    // empty photoDir reads back as "photos".
    return ShopEntry{*id,
                     optionalText(value, "name").value_or(QString()),
                     *dbName,
                     photoDir && !photoDir->isEmpty() ? *photoDir : QString::fromUtf16(kDefaultPhotoDir),
                     isTrue(value, "sleeping"),
                     isTrue(value, "registered")};
}

size_t qHash(const ShopEntry &shop, size_t seed) noexcept
{
    // Hashes the same six fields that the defaulted == compares, so equal shops hash alike.
    return qHashMulti(seed, shop.id, shop.name, shop.dbName, shop.photoDir, shop.sleeping, shop.registered);
}

std::optional<ShopEntry> AccountState::activeShop() const
{
    // With no active id, or an id matching no shop, the result is none. If ids repeat, the first
    // matching shop is returned.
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

// For example, {.legacyImported = true} changes only the flag. A given shops list replaces the
// whole list rather than merging.
AccountState AccountState::copyWith(const AccountChanges &changes) const
{
    AccountState copy = *this;
    if (changes.ownerAccountId)
        copy.ownerAccountId = changes.ownerAccountId;
    if (changes.shops)
        copy.shops = *changes.shops;
    if (changes.activeShopId)
        copy.activeShopId = changes.activeShopId;
    if (changes.legacyImported)
        copy.legacyImported = *changes.legacyImported;
    return copy;
}

nlohmann::ordered_json AccountState::toJson() const
{
    Json list = Json::array();
    for (const ShopEntry &shop : shops)
        list.push_back(shop.toJson());
    return Json{{"ownerAccountId", jsonOf(ownerAccountId)},
                {"activeShopId", jsonOf(activeShopId)},
                {"legacyImported", legacyImported},
                {"shops", std::move(list)}};
}

AccountState AccountState::fromJson(const nlohmann::ordered_json &value)
{
    AccountState state;
    if (!value.is_object())
        return state;
    // A missing "shops" key, or one that is not an array, leaves the account with no shops.
    const auto list = value.find("shops");
    if (list != value.end() && list->is_array()) {
        for (const Json &item : *list) {
            if (std::optional<ShopEntry> shop = ShopEntry::fromJson(item))
                state.shops.append(std::move(*shop));
        }
    }
    state.ownerAccountId = optionalText(value, "ownerAccountId");
    // The active id is not checked against the shops read above, so activeShop() may still find
    // none.
    state.activeShopId = optionalText(value, "activeShopId");
    state.legacyImported = isTrue(value, "legacyImported");
    return state;
}

size_t qHash(const AccountState &state, size_t seed) noexcept
{
    // Each optional contributes both its text and has_value, so none and an empty text feed
    // different inputs.
    size_t hash = qHashMulti(seed, state.ownerAccountId.value_or(QString()), state.ownerAccountId.has_value(),
                             state.activeShopId.value_or(QString()), state.activeShopId.has_value(),
                             state.legacyImported);
    // Each shop is seeded with the hash so far, so the order of the shops takes part in the hash,
    // as it does in ==.
    for (const ShopEntry &shop : state.shops)
        hash = qHash(shop, hash);
    return hash;
}

} // namespace korvi::core
