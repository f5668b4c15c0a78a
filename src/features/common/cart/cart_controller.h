#pragma once

#include "core/sale/cart.h"

#include <QList>
#include <QObject>
#include <QString>

namespace korvi::data {
struct Product;
}

namespace korvi::common {

// The sale being rung up at the till. Its state is one immutable Cart; every
// operation computes the next cart with the matching cart operation and replaces
// the whole state with it, then emits stateChanged() when the cart differs, so that
// every screen that watches the controller redraws from state(). All operations are
// synchronous and run on the UI thread; none checks stock.
class CartController : public QObject
{
    Q_OBJECT

public:
    // An empty product cart: no lines, method "cash", no customer, no fees.
    explicit CartController(QObject *parent = nullptr);

    const core::Cart &state() const { return m_state; }

    // The initial state, to which reset() returns.
    virtual core::Cart build() const;

    // One unit of the product: a new line at the end with the product's display name,
    // prices and stock (stockQtyMilli, else stockQty × 1000), or one more unit on the
    // line already there, which keeps what was captured on the first add.
    void addProduct(const data::Product &product);
    void increment(const QString &productId);
    // One unit less; a line of one unit or less goes away.
    void decrement(const QString &productId);
    // A quantity below 1 removes the line.
    void setQtyMilli(const QString &productId, qint64 qtyMilli);
    void removeLine(const QString &productId);
    void replaceLine(const QString &productId, const QString &name, qint64 qtyMilli, qint64 unitPrice);
    // Clamped into 0 … what the other discounts leave.
    void setLineDiscount(const QString &productId, qint64 amount);
    void setCustomer(const QString &customerId, qint64 loyaltyPercentBp, const QString &customerName);
    void clearCustomer();
    void setPaymentMethod(const QString &method);
    void setFees(const QList<core::SaleFee> &fees);
    // A service line: no purchase price, its quantity as available stock; the same id
    // again adds to that line.
    void addServiceLine(const QString &id, const QString &name, qint64 unitPrice, qint64 qtyMilli = 1000);
    // An empty cart of the same kind, method "cash".
    void clear();

    // The whole state replaced by `cart` as it stands (a parked sale taken back).
    void replaceState(const core::Cart &cart);
    // Back to build(): the active shop changed, so no line of its products stays.
    void reset();

signals:
    void stateChanged();

protected:
    CartController(core::Cart initial, QObject *parent);

private:
    void setState(core::Cart cart);

    core::Cart m_state;
};

} // namespace korvi::common
