/*
 * Describes the cash_movements table. The insert helper fills the four required values. info()
 * builds, once, the column map that binds each CashMovement field and companion value to its SQL
 * column, adding the synced-row columns and the companion's rowid.
 */
#include "data/local/tables/cash_movements_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

// Every other value stays absent and is not written, so occurred_at takes the current time per
// info().
CashMovementsCompanion CashMovementsCompanion::insert(QString sessionId, QString type, qint64 amount, QString createdBy)
{
    CashMovementsCompanion companion;
    companion.sessionId = std::move(sessionId);
    companion.type = std::move(type);
    companion.amount = amount;
    companion.createdBy = std::move(createdBy);
    return companion;
}

const TableInfo &CashMovementsTable::info()
{
    // This is built on the first call and shared afterwards. The amount column is bounded by
    // core::maxAmount, and id is the key column.
    static const TableInfo table = withCompanionRowid<CashMovementsCompanion>(makeTableInfo(
        QStringLiteral("cash_movements"), QStringLiteral("CashMovement"), QStringLiteral("CashMovementsCompanion"),
        withSyncedRowColumns<CashMovement, CashMovementsCompanion>({
            column<&CashMovement::sessionId, &CashMovementsCompanion::sessionId>(QStringLiteral("session_id")),
            column<&CashMovement::type, &CashMovementsCompanion::type>(QStringLiteral("type")),
            column<&CashMovement::amount, &CashMovementsCompanion::amount>(QStringLiteral("amount")).bounded(core::maxAmount),
            column<&CashMovement::reason, &CashMovementsCompanion::reason>(QStringLiteral("reason")),
            column<&CashMovement::createdBy, &CashMovementsCompanion::createdBy>(QStringLiteral("created_by")),
            column<&CashMovement::occurredAt, &CashMovementsCompanion::occurredAt>(QStringLiteral("occurred_at")).defaultNow(),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
