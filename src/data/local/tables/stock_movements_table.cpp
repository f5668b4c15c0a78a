/*
 * Describes the stock_movements table to the row layer. It builds the table's TableInfo once,
 * mapping each StockMovement field and its companion value to a column. It also gives the
 * companion used for inserts and the journal's sort order.
 */
#include "data/local/tables/stock_movements_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

// Sets only the four arguments; every other value stays absent and is not written, so occurred_at
// falls to its defaultNow.
StockMovementsCompanion StockMovementsCompanion::insert(QString productId, QString type, qint64 qty, QString createdBy)
{
    StockMovementsCompanion companion;
    companion.productId = std::move(productId);
    companion.type = std::move(type);
    companion.qty = qty;
    companion.createdBy = std::move(createdBy);
    return companion;
}

const TableInfo &StockMovementsTable::info()
{
    // A function-local static, built on the first call and returned as the same object after that.
    // The id, timestamps, sync flag and deletion columns are absent from this list and come from
    // withSyncedRowColumns. The three numeric columns carry upper bounds, id is the key, and the
    // companion's rowid is registered.
    static const TableInfo table = withCompanionRowid<StockMovementsCompanion>(makeTableInfo(
        QStringLiteral("stock_movements"), QStringLiteral("StockMovement"), QStringLiteral("StockMovementsCompanion"),
        withSyncedRowColumns<StockMovement, StockMovementsCompanion>({
            column<&StockMovement::productId, &StockMovementsCompanion::productId>(QStringLiteral("product_id")),
            column<&StockMovement::type, &StockMovementsCompanion::type>(QStringLiteral("type")),
            column<&StockMovement::qty, &StockMovementsCompanion::qty>(QStringLiteral("qty")).bounded(core::maxQuantityUnits),
            column<&StockMovement::qtyMilli, &StockMovementsCompanion::qtyMilli>(QStringLiteral("qty_milli")).bounded(core::maxQuantityMilli),
            column<&StockMovement::unitCost, &StockMovementsCompanion::unitCost>(QStringLiteral("unit_cost")).bounded(core::maxAmount),
            column<&StockMovement::supplier, &StockMovementsCompanion::supplier>(QStringLiteral("supplier")),
            column<&StockMovement::reason, &StockMovementsCompanion::reason>(QStringLiteral("reason")),
            column<&StockMovement::occurredAt, &StockMovementsCompanion::occurredAt>(QStringLiteral("occurred_at")).defaultNow(),
            column<&StockMovement::createdBy, &StockMovementsCompanion::createdBy>(QStringLiteral("created_by")),
        }),
        QStringLiteral("id")));
    return table;
}

QString StockMovementsTable::journalOrder()
{
    // rowid breaks ties among movements with the same occurred_at, so the order is total: of two
    // movements at one instant, the one inserted later comes first.
    return QStringLiteral("\"occurred_at\" DESC, rowid DESC");
}

} // namespace korvi::data
