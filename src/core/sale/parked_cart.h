#pragma once

#include "core/sale/cart.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvi::core {

// A cart put on hold at the till, kept until it is taken back or dropped.
class ParkedCart
{
public:
    ParkedCart(qint64 number, Cart cart, std::optional<QString> note = std::nullopt);

    // Shown to the cashier; the key of its stored row.
    qint64 number() const { return m_number; }
    const Cart &cart() const { return m_cart; }
    // The note typed when parking, if any.
    const std::optional<QString> &note() const { return m_note; }

    bool operator==(const ParkedCart &other) const = default;

private:
    qint64 m_number = 0;
    Cart m_cart;
    std::optional<QString> m_note;
};

// The parked carts of the till and the number the next one receives. Numbers
// are never given twice while the value lives: taking a cart back or dropping
// it leaves the next number as it is.
class ParkedSales
{
public:
    // No parked cart; the first one parked gets number 1.
    ParkedSales() = default;

    // The state after loading the stored carts (by ascending number): the next
    // number is one more than the largest among them, 1 when there are none.
    static ParkedSales loaded(QList<ParkedCart> carts);

    const QList<ParkedCart> &carts() const { return m_carts; }
    qint64 nextNumber() const { return m_nextNumber; }
    qsizetype count() const { return m_carts.size(); }
    bool isEmpty() const { return m_carts.isEmpty(); }

    // The parked cart of that number, if it is still there.
    std::optional<ParkedCart> find(qint64 number) const;

    // The cart appended under the next number, which then goes up by one; the
    // new parked cart is the last of carts().
    ParkedSales parked(const Cart &cart, const std::optional<QString> &note) const;
    // Without the cart of that number (taken back or dropped); an unknown
    // number changes nothing.
    ParkedSales without(qint64 number) const;

    bool operator==(const ParkedSales &other) const = default;

private:
    QList<ParkedCart> m_carts;
    qint64 m_nextNumber = 1;
};

} // namespace korvi::core
