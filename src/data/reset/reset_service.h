#pragma once

#include "core/time/clock.h"

#include <QFuture>

namespace korvi::data {

class AppDatabase;

// Lets a shop start again from zero while keeping its set-up: the sales with their items
// and payments, the customers, the stock movements, the expenses and the cash sessions
// with their movements are deleted, and the products are either deleted too or kept
// with an empty stock. Every deletion is a soft one (deletion time, update time, not
// synchronised), so the synchronisation carries it to the backend. Users, settings,
// categories, services, deliveries, parked carts, synchronisation cursors and uploaded
// photos are left as they are.
class ResetService
{
public:
    explicit ResetService(AppDatabase &db, core::Clock clock = core::systemClock());

    // One transaction, one time stamp for every change. Rows deleted before take the
    // reset's time as their deletion time. With `deleteProducts` false, every product
    // not deleted keeps its row with a stock of 0 and the rest unchanged; deleted
    // products are not touched. Fails with the database's error after a rollback.
    QFuture<void> resetData(bool deleteProducts);

private:
    AppDatabase &m_db;
    core::Clock m_clock;
};

} // namespace korvi::data
