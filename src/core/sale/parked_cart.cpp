/*
 * Holds the parked carts beside a counter for the next number. parked appends under the counter
 * and raises it, without drops carts by number, and loaded rebuilds the counter from the highest
 * stored number. Each operation returns a changed copy.
 */
#include "core/sale/parked_cart.h"

#include <algorithm>

namespace korvi::core {

ParkedCart::ParkedCart(qint64 number, Cart cart, std::optional<QString> note)
    : m_number(number)
    , m_cart(std::move(cart))
    , m_note(std::move(note))
{
}

ParkedSales ParkedSales::loaded(QList<ParkedCart> carts)
{
    ParkedSales sales;
    // Starting at 0 gives next number 1 for an empty list and ignores stored numbers below 1.
    qint64 highest = 0;
    for (const ParkedCart &cart : carts)
        highest = std::max(highest, cart.number());
    sales.m_carts = std::move(carts);
    sales.m_nextNumber = highest + 1;
    return sales;
}

std::optional<ParkedCart> ParkedSales::find(qint64 number) const
{
    const auto it = std::find_if(m_carts.cbegin(), m_carts.cend(),
                                 [number](const ParkedCart &cart) { return cart.number() == number; });
    if (it == m_carts.cend())
        return std::nullopt;
    return *it;
}

ParkedSales ParkedSales::parked(const Cart &cart, const std::optional<QString> &note) const
{
    ParkedSales next = *this;
    next.m_carts.append(ParkedCart(m_nextNumber, cart, note));
    next.m_nextNumber = m_nextNumber + 1;
    return next;
}

ParkedSales ParkedSales::without(qint64 number) const
{
    ParkedSales next = *this;
    // Every cart bearing the number is removed, and the next number stays as it was.
    next.m_carts.removeIf([number](const ParkedCart &cart) { return cart.number() == number; });
    return next;
}

} // namespace korvi::core
