/*
 * Builds the till's sale cart as an immutable value. Each editing operation copies the receiver,
 * rebuilds the copy's line list through changeLines and returns the copy. The totals form one
 * chain recomputed on every call: line totals give the subtotal, the loyalty rate applies to the
 * subtotal, the other discounts are capped by what loyalty leaves, the net total follows, fees
 * apply to the net total, and the grand total adds them. Sums run in Wide before being clamped
 * back to 64 bits, and toJson and fromJson carry a parked cart through JSON.
 */
#include "core/sale/cart.h"

#include "core/payment/payment_method.h"
#include "core/sale/json_int.h"
#include "core/sale/line_total.h"
#include "core/json/bounded_json.h"
#include "core/numeric/wide_math.h"

#include <algorithm>

namespace korvi::core {

namespace {

using Json = nlohmann::ordered_json;
using internal::clampToInt64;
using internal::jsonInt64;
using internal::saturatedAdd;
using internal::Wide;

// A line changed by the till keeps its id, purchase price and stock, and its
// stored discount becomes the discount as read before the change, so a
// discount larger than the old line total does not come back when the
// quantity or the price goes up again.
CartLine rebuilt(const CartLine &line, const QString &name, qint64 qtyMilli, qint64 unitPrice)
{
    return CartLine(line.productId(), name, unitPrice, line.purchasePrice(), qtyMilli, line.availableStockMilli(),
                    line.discount());
}

CartLine withQty(const CartLine &line, qint64 qtyMilli)
{
    // The merged or changed line keeps its name and unit price, and through rebuilt its stored
    // discount is re-capped to the old line total.
    return rebuilt(line, line.name(), qtyMilli, line.unitPrice());
}

bool hasLine(const QList<CartLine> &lines, QStringView productId)
{
    // Ids match exactly, so ids that differ only in case are separate lines.
    return std::any_of(lines.cbegin(), lines.cend(),
                       [productId](const CartLine &line) { return line.productId() == productId; });
}

// Applies a change to every line with the id; a change giving none drops the
// line. Lines with another id stay as they are.
template <typename Change>
QList<CartLine> changeLines(const QList<CartLine> &lines, QStringView productId, Change change)
{
    // Output keeps the input order, so a changed line stays where it was.
    QList<CartLine> result;
    result.reserve(lines.size());
    for (const CartLine &line : lines) {
        if (line.productId() != productId) {
            result.append(line);
        } else if (std::optional<CartLine> changed = change(line)) {
            result.append(std::move(*changed));
        }
    }
    return result;
}

std::optional<QString> optionalString(const Json &object, const char *key)
{
    const auto it = object.find(key);
    // A non-string value reads as absent instead of making the whole cart unreadable.
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// The fees of a stored cart: missing or null is no fee; anything unreadable
// makes the whole cart unreadable.
std::optional<QList<SaleFee>> readFees(const Json &object)
{
    const auto it = object.find("fees");
    if (it == object.end() || it->is_null())
        return QList<SaleFee>();
    if (!it->is_array())
        return std::nullopt;
    QList<SaleFee> fees;
    for (const Json &element : *it) {
        std::optional<SaleFee> fee = SaleFee::fromJson(element);
        // One unreadable fee rejects the whole list, so none of the fees is silently dropped.
        if (!fee)
            return std::nullopt;
        fees.append(std::move(*fee));
    }
    return fees;
}

} // namespace

QString cartKindCode(CartKind kind)
{
    // Every kind other than service is written as "product".
    return kind == CartKind::service ? QStringLiteral("service") : QStringLiteral("product");
}

CartKind cartKindFromCode(QStringView code)
{
    return code == u"service" ? CartKind::service : CartKind::product;
}

// The payment method starts as cash, so a new or cleared cart never has an empty method.
Cart::Cart(CartKind kind)
    : m_paymentMethod(payment_method::cash)
    , m_kind(kind)
{
}

qint64 Cart::subtotal() const
{
    // Summing in Wide keeps two near-maximum line totals from overflowing; clampToInt64 then
    // brings the sum back into 64 bits.
    Wide sum = 0;
    for (const CartLine &line : m_lines)
        sum += line.lineTotal();
    return clampToInt64(sum);
}

qint64 Cart::loyaltyDiscount() const
{
    // Example: subtotal 20000 at 250 bp gives (20000 × 250 + 5000) / 10000 = 500.
    return applyRateBp(subtotal(), m_loyaltyPercentBp);
}

qint64 Cart::discount() const
{
    // A negative cart-wide discount can offset line discounts. Example: subtotal 10000, loyalty
    // 500, cart-wide 2000 and line discounts 9000 request 11000, capped at 9500.
    Wide requested = m_manualDiscount;
    for (const CartLine &line : m_lines)
        requested += line.discount();
    if (requested <= 0)
        return 0;
    return clampToInt64(std::min<Wide>(requested, maxManualDiscount()));
}

qint64 Cart::maxManualDiscount() const
{
    // With a rate above 10000 bp the loyalty discount exceeds the subtotal, and the floor makes
    // the ceiling 0.
    return clampToInt64(std::max<Wide>(0, Wide(subtotal()) - loyaltyDiscount()));
}

qint64 Cart::totalDiscount() const
{
    return saturatedAdd(discount(), loyaltyDiscount());
}

qint64 Cart::netTotal() const
{
    // Because discount() never exceeds subtotal minus loyalty, the floor only matters when loyalty
    // alone exceeds the subtotal.
    return clampToInt64(std::max<Wide>(0, Wide(subtotal()) - discount() - loyaltyDiscount()));
}

QList<AppliedSaleFee> Cart::appliedFees() const
{
    // The base is taken once, so every fee sees the same net total and none sees another fee.
    const qint64 base = netTotal();
    QList<AppliedSaleFee> applied;
    applied.reserve(m_fees.size());
    for (const SaleFee &fee : m_fees)
        applied.append(fee.apply(base));
    return applied;
}

qint64 Cart::feesTotal() const
{
    Wide sum = 0;
    // Recomputes every fee through appliedFees on each call.
    for (const AppliedSaleFee &fee : appliedFees())
        sum += fee.amount();
    return clampToInt64(sum);
}

qint64 Cart::total() const
{
    return saturatedAdd(netTotal(), feesTotal());
}

qint64 Cart::itemCount() const
{
    Wide count = 0;
    for (const CartLine &line : m_lines)
        count += std::max<qint64>(1, legacyQty(line.qtyMilli()));
    return clampToInt64(count);
}

qint64 Cart::effectiveLineDiscount(QStringView productId) const
{
    // The cart-wide discount is served before any line. Example: cart-wide 3000, line A 4000, line
    // B 2000, capped total 6000. A carries min(4000, 3000) = 3000 and B carries 0.
    const qint64 granted = discount();
    Wide remaining = Wide(granted) - std::min(m_manualDiscount, granted);
    for (const CartLine &line : m_lines) {
        const Wide carried = std::min<Wide>(line.discount(), remaining);
        // Only the first line with the id is reported.
        if (line.productId() == productId)
            return clampToInt64(std::max<Wide>(0, carried));
        remaining -= carried;
        if (remaining < 1)
            remaining = 0;
    }
    return 0;
}

Cart Cart::addItem(const QString &productId, const QString &name, qint64 unitPrice, qint64 purchasePrice,
                   qint64 qtyMilli, qint64 availableStockMilli) const
{
    Cart next = *this;
    // A new id gets a line with no discount.
    if (!hasLine(m_lines, productId)) {
        next.m_lines.append(CartLine(productId, name, unitPrice, purchasePrice, qtyMilli, availableStockMilli));
        return next;
    }
    next.m_lines = changeLines(m_lines, productId, [qtyMilli](const CartLine &line) {
        return std::optional(withQty(line, saturatedAdd(line.qtyMilli(), qtyMilli)));
    });
    return next;
}

Cart Cart::increment(QStringView productId) const
{
    Cart next = *this;
    next.m_lines = changeLines(m_lines, productId, [](const CartLine &line) {
        // 1000 thousandths is one unit.
        return std::optional(withQty(line, saturatedAdd(line.qtyMilli(), 1000)));
    });
    return next;
}

Cart Cart::decrement(QStringView productId) const
{
    Cart next = *this;
    next.m_lines = changeLines(m_lines, productId, [](const CartLine &line) -> std::optional<CartLine> {
        // Example: 1500 becomes 500; a line at 500 or 1000 is dropped instead of reaching zero or
        // going negative.
        if (line.qtyMilli() <= 1000)
            return std::nullopt;
        return withQty(line, line.qtyMilli() - 1000);
    });
    return next;
}

Cart Cart::setQtyMilli(QStringView productId, qint64 qtyMilli) const
{
    // Zero and negative quantities both remove the line.
    if (qtyMilli < 1)
        return removeLine(productId);
    Cart next = *this;
    next.m_lines = changeLines(m_lines, productId,
                               [qtyMilli](const CartLine &line) { return std::optional(withQty(line, qtyMilli)); });
    return next;
}

Cart Cart::removeLine(QStringView productId) const
{
    Cart next = *this;
    next.m_lines = changeLines(m_lines, productId, [](const CartLine &) { return std::optional<CartLine>(); });
    return next;
}

Cart Cart::replaceLine(QStringView productId, const QString &name, qint64 qtyMilli, qint64 unitPrice) const
{
    // An unknown id returns the receiver itself without copying the lines.
    if (!hasLine(m_lines, productId))
        return *this;
    Cart next = *this;
    // The lambda captures by reference, which holds because changeLines calls it before returning.
    next.m_lines = changeLines(m_lines, productId, [&](const CartLine &line) {
        return std::optional(rebuilt(line, name, qtyMilli, unitPrice));
    });
    return next;
}

Cart Cart::setLineDiscount(QStringView productId, qint64 amount) const
{
    const auto target = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                     [productId](const CartLine &line) { return line.productId() == productId; });
    if (target == m_lines.cend())
        return *this;
    // Other lines count with their discounts as read, each already capped at its own line total.
    Wide others = 0;
    for (const CartLine &line : m_lines) {
        if (line.productId() != productId)
            others += line.discount();
    }
    // Example: subtotal 10000, loyalty 500, cart-wide 1000 and others 2000 leave 6500. A target
    // line total of 4000 lowers this to 4000, so asking 5000 grants 4000 and a negative amount
    // grants 0.
    Wide room = Wide(subtotal()) - loyaltyDiscount() - m_manualDiscount - others;
    room = std::max<Wide>(std::min<Wide>(room, target->lineTotal()), 0);
    const qint64 granted = clampToInt64(std::clamp<Wide>(amount, 0, room));

    Cart next = *this;
    next.m_lines = changeLines(m_lines, productId, [granted](const CartLine &line) {
        // Only the stored discount changes; id, name, prices, quantity and stock are copied as
        // they were.
        return std::optional(CartLine(line.productId(), line.name(), line.unitPrice(), line.purchasePrice(),
                                      line.qtyMilli(), line.availableStockMilli(), granted));
    });
    return next;
}

Cart Cart::withCustomer(const std::optional<QString> &customerId, qint64 loyaltyPercentBp,
                        const std::optional<QString> &customerName) const
{
    Cart next = *this;
    next.m_customerId = customerId;
    next.m_customerName = customerName;
    next.m_loyaltyPercentBp = std::max<qint64>(0, loyaltyPercentBp);
    return next;
}

Cart Cart::withoutCustomer() const
{
    // Dropping the customer also resets the loyalty rate to 0.
    return withCustomer(std::nullopt, 0, std::nullopt);
}

Cart Cart::withFees(const QList<SaleFee> &fees) const
{
    Cart next = *this;
    // The list replaces the old fees wholesale; an empty list removes them all.
    next.m_fees = fees;
    return next;
}

Cart Cart::withPaymentMethod(const QString &method) const
{
    Cart next = *this;
    next.m_paymentMethod = method;
    return next;
}

Cart Cart::cleared() const
{
    // Only the kind survives: lines, customer, fees and the cart-wide discount go, and the method
    // returns to cash.
    return Cart(m_kind);
}

Json Cart::toJson() const
{
    Json object = Json::object();
    Json lines = Json::array();
    for (const CartLine &line : m_lines)
        lines.push_back(line.toJson());
    object["lines"] = std::move(lines);
    // "discount" and "paymentMethod" are always written, even at 0, because fromJson requires
    // both.
    object["discount"] = m_manualDiscount;
    object["paymentMethod"] = m_paymentMethod.toStdString();
    if (m_customerId)
        object["customerId"] = m_customerId->toStdString();
    if (m_customerName)
        object["customerName"] = m_customerName->toStdString();
    // A zero rate, a product kind and an empty fee list are left out; fromJson reads their absence
    // back as the same values.
    if (m_loyaltyPercentBp > 0)
        object["loyaltyPercentBp"] = m_loyaltyPercentBp;
    if (m_kind == CartKind::service)
        object["kind"] = "service";
    if (!m_fees.isEmpty()) {
        Json fees = Json::array();
        for (const SaleFee &fee : m_fees)
            fees.push_back(fee.toJson());
        object["fees"] = std::move(fees);
    }
    return object;
}

std::optional<Cart> Cart::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto lines = value.find("lines");
    const auto discount = value.find("discount");
    const auto method = value.find("paymentMethod");
    // These three keys are required; every other key may be missing.
    if (lines == value.end() || !lines->is_array() || discount == value.end() || !jsonInt64(*discount)
        || method == value.end() || !method->is_string())
        return std::nullopt;

    // Starts from the default product cart paying cash, and the stored fields overwrite it below.
    Cart cart;
    for (const Json &element : *lines) {
        std::optional<CartLine> line = CartLine::fromJson(element);
        // One unreadable line rejects the whole cart.
        if (!line)
            return std::nullopt;
        cart.m_lines.append(std::move(*line));
    }
    std::optional<QList<SaleFee>> fees = readFees(value);
    if (!fees)
        return std::nullopt;
    cart.m_fees = std::move(*fees);
    // The cart-wide discount is kept as stored, even negative or oversized; discount() floors and
    // caps it when the totals are read.
    cart.m_manualDiscount = *jsonInt64(*discount);
    // The method is taken as stored, even a key this version does not know.
    cart.m_paymentMethod = QString::fromStdString(method->get<std::string>());
    cart.m_customerId = optionalString(value, "customerId");
    cart.m_customerName = optionalString(value, "customerName");
    // A present rate that is not an integer, or is negative, reads as 0.
    if (const auto rate = value.find("loyaltyPercentBp"); rate != value.end())
        cart.m_loyaltyPercentBp = std::max<qint64>(0, jsonInt64(*rate).value_or(0));
    const auto kind = value.find("kind");
    // Any value other than the string "service", a mistyped one included, gives a product cart.
    cart.m_kind = kind != value.end() && kind->is_string() && kind->get<std::string>() == "service"
                      ? CartKind::service
                      : CartKind::product;
    return cart;
}

QString Cart::toJsonText() const
{
    // dump() without an indent gives the compact text.
    return QString::fromStdString(toJson().dump());
}

std::optional<Cart> Cart::fromJsonText(const QString &text)
{
    // Text that does not parse returns none before fromJson is reached.
    const std::optional<Json> document = parseBoundedJson(text);
    if (!document)
        return std::nullopt;
    return fromJson(*document);
}

} // namespace korvi::core
