/*
 * Stores and reads customer deliveries through the app database. `create` and `update` build a
 * DeliveriesCompanion from the caller's values, clean the optional texts with cleanText and take
 * their times from the injected clock. They then hand the write to the database as a job. `update`
 * first reads the stored row inside a transaction, so that the completion time can depend on the
 * status the row had before. The two watch methods return live sources declared on the deliveries
 * table, each running its own select.
 */
#include "data/repositories/customers/deliveries_repository.h"

#include "data/local/app_database.h"
#include "data/local/rows/cell.h"
#include "data/repositories/customers/text_cleaning.h"
#include "core/reports/report_ranges.h"

using namespace Qt::Literals::StringLiterals;

namespace korvi::data {

DeliveriesRepository::DeliveriesRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<Delivery> DeliveriesRepository::create(const NewDelivery &delivery)
{
    // The clock is read once, before the job, so createdAt and updatedAt carry the same instant.
    const QDateTime now = m_clock();
    // Only the customer and the scheduled time go through insert; completedAt is never set here,
    // even when the status given is delivered.
    DeliveriesCompanion row = DeliveriesCompanion::insert(delivery.customerId, delivery.scheduledAt);
    row.status = delivery.status;
    // A details text that is blank after trimming is stored as no value.
    row.details = cleanText(delivery.details);
    row.trackingNote = cleanText(delivery.trackingNote);
    row.createdAt = now;
    row.updatedAt = now;
    // The row is captured by value, so the job does not depend on this call's locals.
    return m_database.run(
        [row](SqlConnection &connection) { return DeliveriesTable::insertReturning(connection, row); });
}

QFuture<void> DeliveriesRepository::update(const DeliveryUpdate &delivery)
{
    // One instant serves both as the completion stamp and as the update time passed to
    // DeliveriesTable::update.
    const QDateTime now = m_clock();
    return m_database.transaction([delivery, now](SqlConnection &connection) {
        const QVariantList key{delivery.id};
        // The lookup has no deleted_at filter, so deleted deliveries can be edited; an unknown id
        // returns without writing anything.
        const std::optional<Delivery> stored = DeliveriesTable::selectSingleOrNull(connection, u"id = ?"_s, key);
        if (!stored)
            return;
        DeliveriesCompanion changes;
        changes.scheduledAt = delivery.scheduledAt;
        changes.status = delivery.status;
        changes.details = cleanText(delivery.details);
        changes.trackingNote = cleanText(delivery.trackingNote);
        // Example: a planned delivery saved as delivered gets completedAt = now, while a delivered
        // one with a completion time that is saved as delivered again leaves completedAt out of
        // the change.
        if (delivery.status != delivery_status::delivered) {
            changes.completedAt = std::nullopt;
        } else if (stored->status != delivery_status::delivered || !stored->completedAt) {
            // Editing the note of a delivered delivery must not move the day it was delivered.
            changes.completedAt = now;
        }
        // The write uses the same id-only condition as the read above.
        DeliveriesTable::update(connection, changes, u"id = ?"_s, key, now);
    });
}

std::shared_ptr<core::LiveSource<QList<Delivery>>> DeliveriesRepository::watchUpcoming()
{
    // No status or date filter: past, delivered and cancelled deliveries are all listed, as long
    // as deleted_at is NULL.
    return m_database.watch({u"deliveries"_s}, [](SqlConnection &connection) {
        return DeliveriesTable::select(connection, u"deleted_at IS NULL"_s, {}, u"scheduled_at ASC"_s);
    });
}

std::shared_ptr<core::LiveSource<QList<Delivery>>> DeliveriesRepository::watchDueOn(const QDate &day)
{
    // The window is half-open, so a delivery scheduled exactly at window.end belongs to the next
    // day.
    const core::DateTimeRange window = core::dayRange(day);
    // The bounds are computed once, so a source watches the same day for its whole life; the
    // status codes are bound as parameters, converted to QString for QVariant.
    const QVariantList params{dateTimeToUnixSeconds(window.start), dateTimeToUnixSeconds(window.end),
                              QString(delivery_status::delivered), QString(delivery_status::cancelled)};
    return m_database.watch({u"deliveries"_s}, [params](SqlConnection &connection) {
        return DeliveriesTable::select(connection,
                                       u"deleted_at IS NULL AND scheduled_at >= ? AND scheduled_at < ?"
                                       " AND status NOT IN (?, ?)"_s,
                                       params, u"scheduled_at ASC"_s);
    });
}

} // namespace korvi::data
