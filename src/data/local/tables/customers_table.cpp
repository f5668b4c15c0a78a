/*
 * Maps the customers table's row and companion types to their columns for the generic Table layer;
 * CustomersCompanion::insert requires only the name.
 */
#include "data/local/tables/customers_table.h"

#include "data/local/rows/synced_columns.h"

namespace korvi::data {

CustomersCompanion CustomersCompanion::insert(QString name)
{
    CustomersCompanion companion;
    companion.name = std::move(name);
    return companion;
}

const TableInfo &CustomersTable::info()
{
    // Built once, on the first call; phone, address and nif are optional in Customer, so insert
    // takes only the name.
    static const TableInfo table = withCompanionRowid<CustomersCompanion>(makeTableInfo(
        QStringLiteral("customers"), QStringLiteral("Customer"), QStringLiteral("CustomersCompanion"),
        withSyncedRowColumns<Customer, CustomersCompanion>({
            column<&Customer::name, &CustomersCompanion::name>(QStringLiteral("name")),
            column<&Customer::phone, &CustomersCompanion::phone>(QStringLiteral("phone")),
            column<&Customer::address, &CustomersCompanion::address>(QStringLiteral("address")),
            column<&Customer::nif, &CustomersCompanion::nif>(QStringLiteral("nif")),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
