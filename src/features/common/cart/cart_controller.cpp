/*
 * CartController is a thin wrapper around one core::Cart value. Each public method calls the
 * matching Cart operation on the current state and passes the resulting cart to setState. setState
 * stores that cart and emits stateChanged only when it differs from the old one. The default
 * constructor delegates with an empty product cart.
 */
#include "features/common/cart/cart_controller.h"

#include "data/local/tables/product_quantity.h"
#include "data/local/tables/products_table.h"

namespace korvi::common {

CartController::CartController(QObject *parent)
    : CartController(core::Cart(core::CartKind::product), parent)
{
}

CartController::CartController(core::Cart initial, QObject *parent)
    : QObject(parent)
    , m_state(std::move(initial))
{
}

core::Cart CartController::build() const
{
    // A subclass that overrides this changes both its default starting point and what reset()
    // returns to.
    return core::Cart(core::CartKind::product);
}

void CartController::addProduct(const data::Product &product)
{
    // Stock is read in thousandths of a unit. The added quantity 1000 is therefore exactly one
    // unit.
    const qint64 stockMilli = data::ProductQuantity(product).stockMilli();
    setState(m_state.addItem(product.id, data::productDisplayName(product), product.salePrice, product.purchasePrice,
                             1000, stockMilli));
}

void CartController::increment(const QString &productId)
{
    setState(m_state.increment(productId));
}

void CartController::decrement(const QString &productId)
{
    setState(m_state.decrement(productId));
}

void CartController::setQtyMilli(const QString &productId, qint64 qtyMilli)
{
    setState(m_state.setQtyMilli(productId, qtyMilli));
}

void CartController::removeLine(const QString &productId)
{
    setState(m_state.removeLine(productId));
}

void CartController::replaceLine(const QString &productId, const QString &name, qint64 qtyMilli, qint64 unitPrice)
{
    setState(m_state.replaceLine(productId, name, qtyMilli, unitPrice));
}

void CartController::setLineDiscount(const QString &productId, qint64 amount)
{
    setState(m_state.setLineDiscount(productId, amount));
}

void CartController::setCustomer(const QString &customerId, qint64 loyaltyPercentBp, const QString &customerName)
{
    setState(m_state.withCustomer(customerId, loyaltyPercentBp, customerName));
}

void CartController::clearCustomer()
{
    setState(m_state.withoutCustomer());
}

void CartController::setPaymentMethod(const QString &method)
{
    setState(m_state.withPaymentMethod(method));
}

void CartController::setFees(const QList<core::SaleFee> &fees)
{
    setState(m_state.withFees(fees));
}

void CartController::addServiceLine(const QString &id, const QString &name, qint64 unitPrice, qint64 qtyMilli)
{
    // The purchase price is 0, and the quantity is passed both as the line's quantity and as its
    // available stock, so the stock always matches what was added.
    setState(m_state.addItem(id, name, unitPrice, 0, qtyMilli, qtyMilli));
}

void CartController::clear()
{
    setState(m_state.cleared());
}

void CartController::replaceState(const core::Cart &cart)
{
    setState(cart);
}

void CartController::reset()
{
    // Goes through build(), so an override in a subclass decides the empty state.
    setState(build());
}

void CartController::setState(core::Cart cart)
{
    // An operation that leaves the cart unchanged emits nothing, so screens watching the
    // controller do not redraw for nothing.
    if (cart == m_state)
        return;
    m_state = std::move(cart);
    emit stateChanged();
}

} // namespace korvi::common
