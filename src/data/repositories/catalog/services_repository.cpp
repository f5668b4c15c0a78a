/*
 * Keeps the services of the service cart through AppDatabase jobs. The name is checked and trimmed
 * by requiredName inside each write job, so a blank name fails the returned future and writes
 * nothing. The live list shows only rows that are neither deleted nor inactive, by name, then id.
 */
#include "data/repositories/catalog/services_repository.h"
#include "core/error/argument_error.h"
#include "data/local/sql/name_collation.h"

#include <stdexcept>

namespace korvi::data {

namespace {

// The trimmed name; std::invalid_argument when nothing is left. Runs inside the job so
// that the caller gets the error through the future, like every other failure.
QString requiredName(const QString &name)
{
    // Trimming removes blanks at both ends, so "  Coupe " is stored as "Coupe" and "   " is
    // refused.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw core::ArgumentError(QStringLiteral("name"), QStringLiteral("service name required"),
                                  core::ErrorCode::nameRequired);
    return trimmed;
}

} // namespace

ServicesRepository::ServicesRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

std::shared_ptr<LiveQuery<QList<Service>>> ServicesRepository::watchActive() const
{
    // The query runs again on every change to the services table, soft deletions included.
    return m_database.watch({ServicesTable::actualTableName()}, [](SqlConnection &connection) {
        return ServicesTable::select(connection, QStringLiteral("\"deleted_at\" IS NULL AND \"active\" = 1"), {},
                                     kByNameThenId);
    });
}

QFuture<Service> ServicesRepository::createService(const QString &name, const std::optional<qint64> &defaultPrice)
{
    const QDateTime now = m_clock();
    // requiredName runs before the insert, so a blank name makes the future fail with no row
    // created.
    return m_database.run([name, defaultPrice, now](SqlConnection &connection) {
        ServicesCompanion row = ServicesCompanion::insert(requiredName(name));
        row.defaultPrice = defaultPrice;
        row.createdAt = now;
        row.updatedAt = now;
        return ServicesTable::insertReturning(connection, row);
    });
}

QFuture<void> ServicesRepository::updateService(const QString &id, const QString &name,
                                                const std::optional<qint64> &defaultPrice)
{
    const QDateTime now = m_clock();
    return m_database.run([id, name, defaultPrice, now](SqlConnection &connection) {
        ServicesCompanion change;
        // The name is checked before the update, so a blank name leaves the stored row untouched,
        // price included.
        change.name = requiredName(name);
        change.defaultPrice = defaultPrice;
        ServicesTable::update(connection, change, QStringLiteral("\"id\" = ?"), {id}, now);
    });
}

QFuture<void> ServicesRepository::softDelete(const QString &id)
{
    const QDateTime now = m_clock();
    // Only the deletion time is set; `active` keeps its value, but watchActive's filter on
    // deleted_at hides the row anyway.
    ServicesCompanion change;
    change.deletedAt = now;
    return m_database.run([id, change, now](SqlConnection &connection) {
        ServicesTable::update(connection, change, QStringLiteral("\"id\" = ?"), {id}, now);
    });
}

} // namespace korvi::data
