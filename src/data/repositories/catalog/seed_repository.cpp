/*
 * Seeds an empty catalogue from a BusinessType. Categories go in first, with each new id kept
 * under its name. Products follow and are linked to their category by that name. seedIn holds the
 * body, so a caller already inside a transaction can run it there.
 */
#include "data/repositories/catalog/seed_repository.h"

#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"

#include <QHash>

namespace korvi::data {

SeedRepository::SeedRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<void> SeedRepository::seedForBusiness(const core::BusinessType &type)
{
    // The clock is read once, so every seeded row shares the same creation and update time.
    const QDateTime now = m_clock();
    // The emptiness check sits inside the transaction: a catalogue is never seeded twice,
    // even when two requests meet.
    return m_database.transaction([type, now](SqlConnection &connection) { seedIn(connection, type, now); });
}

void SeedRepository::seedIn(SqlConnection &connection, const core::BusinessType &type, const QDateTime &now)
{
    if (!CategoriesTable::select(connection, QStringLiteral("\"deleted_at\" IS NULL"), {}, {}, 1).isEmpty())
        return;

    // Maps a category name to its inserted id; if two starter categories share a name, the later
    // insert's id replaces the earlier one.
    QHash<QString, QString> categoryIds;
    for (const core::StarterCategory &starter : type.categories) {
        CategoriesCompanion category = CategoriesCompanion::insert(starter.name);
        category.icon = starter.icon;
        category.createdAt = now;
        category.updatedAt = now;
        categoryIds.insert(starter.name, CategoriesTable::insertReturning(connection, category).id);
    }
    for (const core::StarterProduct &starter : type.products) {
        ProductsCompanion product = ProductsCompanion::insert(starter.name);
        const auto id = categoryIds.constFind(starter.categoryName);
        // A product whose category name is not among the type's categories is inserted with no
        // category.
        product.categoryId = id == categoryIds.constEnd() ? std::nullopt : std::optional<QString>(*id);
        product.createdAt = now;
        product.updatedAt = now;
        ProductsTable::insert(connection, product);
    }
}

} // namespace korvi::data
