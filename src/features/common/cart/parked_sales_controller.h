#pragma once

#include "core/sale/parked_cart.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <optional>

namespace korvi::data {
class ParkedSalesRepository;
}

namespace korvi::common {

// The sales put on hold at the till, numbered, kept in memory and mirrored into the
// parked-cart table of one shop. A controller belongs to the shop whose repository it
// is given: after a shop switch a new controller is built from that shop's carts.
//
// Every change is applied to the list first, at once; the matching stored write starts
// in the same call, on the repository of this controller's shop, and is not awaited,
// so the till never waits for the database and a write already started stays with its
// shop whatever happens next. A write that fails leaves the list as changed and is told
// through storageFailed().
class ParkedSalesController : public QObject
{
    Q_OBJECT

public:
    // The state of the carts the boot loaded (by ascending number; none when it has not
    // loaded or failed): the next number is the highest of them plus 1.
    explicit ParkedSalesController(data::ParkedSalesRepository &repository, QList<core::ParkedCart> loaded = {},
                                   QObject *parent = nullptr);

    const core::ParkedSales &state() const { return m_state; }

    // Parks `cart` under the next number with the note (a blank note is none), starts
    // its stored save and returns the number at once.
    qint64 park(const core::Cart &cart, const std::optional<QString> &note);
    // The cart of that number, removed as forget() does; none, and nothing changed,
    // when that number is not parked.
    std::optional<core::Cart> resume(qint64 number);
    // Drops the parked cart of that number and starts its stored delete; the next
    // number stays as it is.
    void forget(qint64 number);

signals:
    void stateChanged();
    // A stored save or delete failed; `message` says so in French for the bottom of
    // the window.
    void storageFailed(const QString &message);

private:
    void setState(core::ParkedSales state);
    void reportFailure(QFuture<void> write, const QString &message);

    data::ParkedSalesRepository &m_repository;
    core::ParkedSales m_state;
};

} // namespace korvi::common
