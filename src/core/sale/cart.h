#pragma once

#include "core/sale/cart_line.h"
#include "core/sale/sale_fee.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvi::core {

// A product cart at the till; a service cart records a sale that moves no stock.
enum class CartKind {
    product,
    service,
};

// The stored code of a kind: "product" or "service".
QString cartKindCode(CartKind kind);
// "service" gives a service cart; every other text, the empty one included,
// a product cart.
CartKind cartKindFromCode(QStringView code);

// The sale being built at the till: an immutable value. Every operation returns
// a new cart and leaves the receiver as it was; the totals are derived from the
// lines on demand and never stored. No operation fails: an id that no line
// bears leaves the lines as they were.
class Cart
{
public:
    // An empty cart of the kind: method "cash", no customer, rate 0, no fees.
    explicit Cart(CartKind kind = CartKind::product);

    // In the order in which lines were first added; the operations keep at most
    // one line per product id.
    const QList<CartLine> &lines() const { return m_lines; }
    // The cart-wide discount. Only the JSON reader restores it and cleared()
    // resets it; it takes part in every total.
    qint64 manualDiscount() const { return m_manualDiscount; }
    const QString &paymentMethod() const { return m_paymentMethod; }
    const std::optional<QString> &customerId() const { return m_customerId; }
    const std::optional<QString> &customerName() const { return m_customerName; }
    // The customer's loyalty rate in basis points; never negative.
    qint64 loyaltyPercentBp() const { return m_loyaltyPercentBp; }
    CartKind kind() const { return m_kind; }
    const QList<SaleFee> &fees() const { return m_fees; }

    bool isNotEmpty() const { return !m_lines.isEmpty(); }
    // The sum of the line totals.
    qint64 subtotal() const;
    // The loyalty rate applied to the subtotal, before any other discount.
    qint64 loyaltyDiscount() const;
    // The discount granted besides loyalty: the cart-wide discount plus the
    // lines' discounts, 0 when not positive, at most maxManualDiscount().
    qint64 discount() const;
    // max(0, subtotal - loyaltyDiscount): the ceiling of all discounts together.
    qint64 maxManualDiscount() const;
    // discount + loyaltyDiscount: what the sale records as its discount.
    qint64 totalDiscount() const;
    // max(0, subtotal - discount - loyaltyDiscount).
    qint64 netTotal() const;
    // Each fee applied, in order, to the net total (never to another fee).
    QList<AppliedSaleFee> appliedFees() const;
    qint64 feesTotal() const;
    // netTotal + feesTotal.
    qint64 total() const;
    // Each line counts its quantity in whole units (halves away from zero), at
    // least 1: a line of 0.3 unit counts 1, of 2.5 units 3.
    qint64 itemCount() const;
    // The part of discount() carried by the first line with the id, as recorded
    // on its sale item: the cart-wide discount is served first, then the line
    // discounts in line order until the capped total is used up. 0 for an id
    // that no line bears.
    qint64 effectiveLineDiscount(QStringView productId) const;

    // Appends a line, or adds the quantity to the line of that id, which keeps
    // its first name, prices and stock.
    Cart addItem(const QString &productId, const QString &name, qint64 unitPrice, qint64 purchasePrice,
                 qint64 qtyMilli, qint64 availableStockMilli) const;
    // One more unit.
    Cart increment(QStringView productId) const;
    // One unit less; a line of one unit or less goes away.
    Cart decrement(QStringView productId) const;
    // A quantity below 1 removes the line.
    Cart setQtyMilli(QStringView productId, qint64 qtyMilli) const;
    Cart removeLine(QStringView productId) const;
    // Replaces the name, quantity and price of the line of that id.
    Cart replaceLine(QStringView productId, const QString &name, qint64 qtyMilli, qint64 unitPrice) const;
    // Sets a line discount, clamped into what the totals still leave: at most
    // the line total and what the loyalty, cart-wide and other line discounts
    // leave of the subtotal; never below 0.
    Cart setLineDiscount(QStringView productId, qint64 amount) const;

    // A negative rate counts as 0.
    Cart withCustomer(const std::optional<QString> &customerId, qint64 loyaltyPercentBp,
                      const std::optional<QString> &customerName) const;
    Cart withoutCustomer() const;
    Cart withFees(const QList<SaleFee> &fees) const;
    // The key is taken as given.
    Cart withPaymentMethod(const QString &method) const;
    // An empty cart of the same kind.
    Cart cleared() const;

    // The form kept for a parked cart: {"lines", "discount", "paymentMethod"
    // [, "customerId"][, "customerName"][, "loyaltyPercentBp"][, "kind"]
    // [, "fees"]}, optional keys only when they carry something.
    nlohmann::ordered_json toJson() const;
    // None when the value is not a readable cart (a missing or mistyped
    // "lines", "discount" or "paymentMethod", any unreadable line or fee);
    // never throws. Optional keys of the wrong type read as absent.
    static std::optional<Cart> fromJson(const nlohmann::ordered_json &value);

    // The compact JSON text of toJson(), non-ASCII characters as themselves.
    QString toJsonText() const;
    // fromJson of a JSON text; none when the text is not JSON.
    static std::optional<Cart> fromJsonText(const QString &text);

    bool operator==(const Cart &other) const = default;

private:
    QList<CartLine> m_lines;
    qint64 m_manualDiscount = 0;
    QString m_paymentMethod;
    std::optional<QString> m_customerId;
    std::optional<QString> m_customerName;
    qint64 m_loyaltyPercentBp = 0;
    CartKind m_kind = CartKind::product;
    QList<SaleFee> m_fees;
};

} // namespace korvi::core
