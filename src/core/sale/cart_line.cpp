/*
 * Represents one cart line as a plain value: its prices, its quantity and stock in thousandths,
 * and the discount as it was set. The line total is computed on demand through lineTotalFor, and
 * discount() caps the stored discount against it each time it is read. The JSON round trip writes
 * that capped discount. Reading takes the thousandths keys, or the older whole-unit keys times
 * 1000, and refuses lines with negative prices or quantities.
 */
#include "core/sale/cart_line.h"

#include "core/sale/json_int.h"
#include "core/sale/line_total.h"

#include <algorithm>

namespace korvi::core {

namespace {

using Json = nlohmann::ordered_json;
using internal::jsonInt64;

// A thousandths value under its own key, or under the whole-unit key that
// earlier versions wrote, times 1000. A present non-null thousandths key wins
// even when it does not read, so that a broken value is not silently replaced.
std::optional<qint64> readMilli(const Json &object, const char *milliKey, const char *unitKey)
{
    // A present non-null thousandths key ends the search even when it does not read, so the result
    // is then none.
    if (const auto milli = object.find(milliKey); milli != object.end() && !milli->is_null())
        return jsonInt64(*milli);
    const auto units = object.find(unitKey);
    // With neither key present there is no value. A unit key holding null fails in jsonInt64 and
    // also gives none.
    if (units == object.end())
        return std::nullopt;
    const std::optional<qint64> whole = jsonInt64(*units);
    qint64 result = 0;
    // Example: a whole value of 2 gives 2000. A product past the 64-bit range gives none instead
    // of wrapping.
    if (!whole || __builtin_mul_overflow(*whole, qint64(1000), &result))
        return std::nullopt;
    return result;
}

std::optional<qint64> intAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    // A missing key and a non-integer value both give none.
    return it == object.end() ? std::nullopt : jsonInt64(*it);
}

std::optional<QString> stringAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

CartLine::CartLine(QString productId, QString name, qint64 unitPrice, qint64 purchasePrice, qint64 qtyMilli,
                   qint64 availableStockMilli, qint64 storedDiscount)
    : m_productId(std::move(productId))
    , m_name(std::move(name))
    , m_unitPrice(unitPrice)
    , m_purchasePrice(purchasePrice)
    , m_qtyMilli(qtyMilli)
    , m_availableStockMilli(availableStockMilli)
    , m_storedDiscount(storedDiscount)
{
}

qint64 CartLine::lineTotal() const
{
    return lineTotalFor(m_qtyMilli, m_unitPrice);
}

qint64 CartLine::discount() const
{
    // Example: stored 5000 on a line totalling 3000 reads 3000; a stored 0 or negative value reads
    // 0.
    if (m_storedDiscount < 1)
        return 0;
    return std::min(m_storedDiscount, lineTotal());
}

Json CartLine::toJson() const
{
    Json object = Json::object();
    object["productId"] = m_productId.toStdString();
    object["name"] = m_name.toStdString();
    object["unitPrice"] = m_unitPrice;
    object["purchasePrice"] = m_purchasePrice;
    object["qtyMilli"] = m_qtyMilli;
    object["availableStockMilli"] = m_availableStockMilli;
    // The capped value is written, so a discount above the line total is not stored back, and a
    // zero discount is left out.
    if (const qint64 read = discount(); read > 0)
        object["discount"] = read;
    return object;
}

std::optional<CartLine> CartLine::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<QString> productId = stringAt(value, "productId");
    const std::optional<QString> name = stringAt(value, "name");
    const std::optional<qint64> unitPrice = intAt(value, "unitPrice");
    const std::optional<qint64> purchasePrice = intAt(value, "purchasePrice");
    const std::optional<qint64> qtyMilli = readMilli(value, "qtyMilli", "qty");
    const std::optional<qint64> stockMilli = readMilli(value, "availableStockMilli", "availableStock");
    // Any missing or mistyped required field rejects the line.
    if (!productId || !name || !unitPrice || !purchasePrice || !qtyMilli || !stockMilli)
        return std::nullopt;
    // No till makes such a line; a damaged or foreign document would turn it into a
    // refund hidden in a sale.
    if (*unitPrice < 0 || *purchasePrice < 0 || *qtyMilli < 0)
        return std::nullopt;
    // A non-integer "discount" becomes 0. A negative one is kept as stored but reads as 0 through
    // discount().
    return CartLine(*productId, *name, *unitPrice, *purchasePrice, *qtyMilli, *stockMilli,
                    intAt(value, "discount").value_or(0));
}

} // namespace korvi::core
