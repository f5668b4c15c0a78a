#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvi::core {

// One line of a cart: a product, or a service on the services screen.
class CartLine
{
public:
    CartLine(QString productId, QString name, qint64 unitPrice, qint64 purchasePrice, qint64 qtyMilli,
             qint64 availableStockMilli, qint64 storedDiscount = 0);

    // The product's id, or the id given to a service line; identifies the line
    // inside its cart.
    const QString &productId() const { return m_productId; }
    // The name shown at the till and recorded with the sale.
    const QString &name() const { return m_name; }
    qint64 unitPrice() const { return m_unitPrice; }
    // 0 for service lines.
    qint64 purchasePrice() const { return m_purchasePrice; }
    qint64 qtyMilli() const { return m_qtyMilli; }
    // The product's stock when the line was created; never updated. The till
    // warns while the quantity exceeds it and lets the sale go on.
    qint64 availableStockMilli() const { return m_availableStockMilli; }
    // The line discount as set; may exceed the line total after the quantity
    // or the price went down.
    qint64 storedDiscount() const { return m_storedDiscount; }

    // lineTotalFor(qtyMilli, unitPrice).
    qint64 lineTotal() const;
    // The line discount as read: 0 when the stored one is below 1, otherwise
    // the stored one capped at the line total.
    qint64 discount() const;

    // {"productId", "name", "unitPrice", "purchasePrice", "qtyMilli",
    // "availableStockMilli"[, "discount"]}; "discount" only when the discount
    // as read is above 0, with that capped value.
    nlohmann::ordered_json toJson() const;

    // None unless the value is an object with string "productId" and "name"
    // and integer prices, quantity and stock, none of the prices or the quantity
    // negative (the stock may be). The quantity is "qtyMilli", or
    // the older whole-unit "qty" x 1000; the stock likewise from
    // "availableStockMilli" or "availableStock". A "discount" that is not an
    // integer reads as 0.
    static std::optional<CartLine> fromJson(const nlohmann::ordered_json &value);

    bool operator==(const CartLine &other) const = default;

private:
    QString m_productId;
    QString m_name;
    qint64 m_unitPrice = 0;
    qint64 m_purchasePrice = 0;
    qint64 m_qtyMilli = 0;
    qint64 m_availableStockMilli = 0;
    qint64 m_storedDiscount = 0;
};

} // namespace korvi::core
