/*
 * ShopId values are built only from texts that isShopId accepts: the public constructor throws and
 * parse returns none.
 */
#include "core/account/shop_id.h"

#include "core/account/shop_names.h"

#include <stdexcept>

namespace korvi::core {

ShopId::ShopId(const QString &text)
    : m_text(text)
{
    if (!isShopId(text))
        throw std::invalid_argument("the shop id is not a UUID: " + text.left(64).toStdString());
}

std::optional<ShopId> ShopId::parse(const QString &text)
{
    if (!isShopId(text))
        return std::nullopt;
    // The private Checked tag skips a second validation.
    return ShopId(text, Checked{});
}

} // namespace korvi::core
