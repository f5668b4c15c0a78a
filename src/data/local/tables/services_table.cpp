/*
 * Describes the `services` table: the synced-row columns, then name, an optional default_price
 * bounded by core::maxAmount, and active, which defaults to true; `insert` sets only the name.
 */
#include "data/local/tables/services_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

ServicesCompanion ServicesCompanion::insert(QString name)
{
    ServicesCompanion companion;
    companion.name = std::move(name);
    return companion;
}

const TableInfo &ServicesTable::info()
{
    // default_price has no default, so a service saved without one keeps Service::defaultPrice
    // empty.
    static const TableInfo table = withCompanionRowid<ServicesCompanion>(makeTableInfo(
        QStringLiteral("services"), QStringLiteral("Service"), QStringLiteral("ServicesCompanion"),
        withSyncedRowColumns<Service, ServicesCompanion>({
            column<&Service::name, &ServicesCompanion::name>(QStringLiteral("name")),
            column<&Service::defaultPrice, &ServicesCompanion::defaultPrice>(QStringLiteral("default_price")).bounded(core::maxAmount),
            column<&Service::active, &ServicesCompanion::active>(QStringLiteral("active")).defaultBool(true),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
