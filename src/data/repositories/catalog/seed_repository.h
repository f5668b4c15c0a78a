#pragma once

#include "core/catalog/business_type.h"
#include "core/time/clock.h"
#include "data/local/app_database.h"

#include <QFuture>

namespace korvi::data {

// Fills an empty catalogue with the starter categories and products of a kind of shop,
// so that the owner only has to set the prices.
class SeedRepository
{
public:
    explicit SeedRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // In one transaction: when no live category exists, inserts the type's categories
    // with their icons, then its products (prices and stock 0) in their category, each
    // in list order. A catalogue with a live category is left untouched.
    QFuture<void> seedForBusiness(const core::BusinessType &type);
    // The body of seedForBusiness, for a caller that seeds inside a transaction of its own.
    static void seedIn(SqlConnection &connection, const core::BusinessType &type, const QDateTime &now);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
