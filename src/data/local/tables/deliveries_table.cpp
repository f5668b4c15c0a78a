/*
 * Maps the deliveries table to its columns; an insert needs the customer and the scheduled time,
 * and every other value starts absent.
 */
#include "data/local/tables/deliveries_table.h"

#include "data/local/rows/synced_columns.h"

namespace korvi::data {

DeliveriesCompanion DeliveriesCompanion::insert(QString customerId, QDateTime scheduledAt)
{
    DeliveriesCompanion companion;
    companion.customerId = std::move(customerId);
    companion.scheduledAt = std::move(scheduledAt);
    return companion;
}

const TableInfo &DeliveriesTable::info()
{
    // Built once, on the first call. status is the only column here declared with a text default,
    // "planned", while the status of a Delivery struct starts empty; sale_id, details,
    // tracking_note and completed_at are optional in Delivery, so a delivery can be stored with no
    // linked sale.
    static const TableInfo table = withCompanionRowid<DeliveriesCompanion>(makeTableInfo(
        QStringLiteral("deliveries"), QStringLiteral("Delivery"), QStringLiteral("DeliveriesCompanion"),
        withSyncedRowColumns<Delivery, DeliveriesCompanion>({
            column<&Delivery::customerId, &DeliveriesCompanion::customerId>(QStringLiteral("customer_id")),
            column<&Delivery::saleId, &DeliveriesCompanion::saleId>(QStringLiteral("sale_id")),
            column<&Delivery::scheduledAt, &DeliveriesCompanion::scheduledAt>(QStringLiteral("scheduled_at")),
            column<&Delivery::status, &DeliveriesCompanion::status>(QStringLiteral("status")).defaultText(QStringLiteral("planned")),
            column<&Delivery::details, &DeliveriesCompanion::details>(QStringLiteral("details")),
            column<&Delivery::trackingNote, &DeliveriesCompanion::trackingNote>(QStringLiteral("tracking_note")),
            column<&Delivery::completedAt, &DeliveriesCompanion::completedAt>(QStringLiteral("completed_at")),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
