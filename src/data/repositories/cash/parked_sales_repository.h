#pragma once

#include "core/sale/parked_cart.h"

#include <QFuture>
#include <QList>

namespace korvi::data {

class AppDatabase;

// The carts put on hold at the till, kept in the local table `parked_carts` so
// that they survive a restart. Rows stay on this device: they are neither
// synchronised nor backed up, and are removed for real.
class ParkedSalesRepository
{
public:
    explicit ParkedSalesRepository(AppDatabase &database);

    // Every parked cart, by ascending number. A row whose cart no longer reads
    // (not JSON, or not a cart) is deleted and left out.
    QFuture<QList<core::ParkedCart>> loadAll();

    // Stores the cart under its number: a new row, or the note and cart of the
    // row with that number replaced (its parking time kept). No note clears an
    // earlier one.
    QFuture<void> save(const core::ParkedCart &parkedCart);

    // Deletes the row with that number; an unknown number is no error.
    QFuture<void> remove(qint64 number);

private:
    AppDatabase &m_database;
};

} // namespace korvi::data
