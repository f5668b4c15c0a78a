/*
 * Reads and writes catalogue categories through AppDatabase jobs. Reads drop soft-deleted rows and
 * sort by name, then id. Writes take their times from the injected clock when the job is built.
 * edit hands its work to update, while softDelete and the seeding of defaults run as transactions.
 */
#include "data/repositories/catalog/categories_repository.h"

#include "data/local/sql/name_collation.h"

namespace korvi::data {

namespace {

// Shared filter for every read here: rows with a deletion time stay in the table but are left out
// of lists and of the emptiness check.
const QString kLive = QStringLiteral("\"deleted_at\" IS NULL");

} // namespace

CategoriesRepository::CategoriesRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

std::shared_ptr<LiveQuery<QList<Category>>> CategoriesRepository::watchAll() const
{
    // The query runs again whenever the categories table changes, so watchers see new, renamed and
    // deleted categories.
    return m_database.watch({CategoriesTable::actualTableName()}, [](SqlConnection &connection) {
        return CategoriesTable::select(connection, kLive, {}, kByNameThenId);
    });
}

QFuture<QList<Category>> CategoriesRepository::getAll() const
{
    return m_database.run(
        [](SqlConnection &connection) { return CategoriesTable::select(connection, kLive, {}, kByNameThenId); });
}

QFuture<Category> CategoriesRepository::create(const QString &name, const std::optional<QString> &icon)
{
    const QDateTime now = m_clock();
    CategoriesCompanion row = CategoriesCompanion::insert(name);
    row.icon = icon;
    row.createdAt = now;
    row.updatedAt = now;
    return m_database.run(
        [row](SqlConnection &connection) { return CategoriesTable::insertReturning(connection, row); });
}

QFuture<void> CategoriesRepository::edit(const QString &id, const QString &name, const std::optional<QString> &icon)
{
    return update(id, name, Value<QString>(icon));
}

QFuture<void> CategoriesRepository::update(const QString &id, const QString &name, const Value<QString> &icon)
{
    CategoriesCompanion change;
    change.name = name;
    change.icon = icon;
    // The clock is read when the job is built, not when it runs; the name and icon are the only
    // columns put in the change.
    return m_database.run([id, change, now = m_clock()](SqlConnection &connection) {
        CategoriesTable::update(connection, change, QStringLiteral("\"id\" = ?"), {id}, now);
    });
}

QFuture<void> CategoriesRepository::softDelete(const QString &id)
{
    const QDateTime now = m_clock();
    return m_database.transaction(
        [id, now](SqlConnection &connection) { CategoriesTable::deleteCategory(connection, id, now); });
}

QFuture<void> CategoriesRepository::seedDefaultsIfEmpty()
{
    const QDateTime now = m_clock();
    // The check runs in the same job as the inserts, so two calls never seed twice.
    return m_database.transaction([now](SqlConnection &connection) {
        // A limit of 1 is enough: a single live row means the catalogue is already filled.
        if (!CategoriesTable::select(connection, kLive, {}, {}, 1).isEmpty())
            return;
        // Each default is taken by value, so its times are set on a copy and the defaults list is
        // left as it is.
        for (CategoriesCompanion category : defaultCategories()) {
            category.createdAt = now;
            category.updatedAt = now;
            CategoriesTable::insert(connection, category);
        }
    });
}

} // namespace korvi::data
