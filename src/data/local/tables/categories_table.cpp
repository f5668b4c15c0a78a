/*
 * Describes the categories table to the generic Table layer and adds two operations that write
 * more than one row: seeding an empty catalogue from defaultCategories, and a soft delete that
 * also detaches products. Both run under a TransactionGuard and commit only at their end, so each
 * writes all of its rows or none.
 */
#include "data/local/tables/categories_table.h"

#include "data/local/rows/synced_columns.h"
#include "data/local/tables/products_table.h"

namespace korvi::data {

CategoriesCompanion CategoriesCompanion::insert(QString name)
{
    CategoriesCompanion companion;
    companion.name = std::move(name);
    return companion;
}

const TableInfo &CategoriesTable::info()
{
    // Built once, on the first call, as a function-local static; withSyncedRowColumns receives
    // only the columns after deletedAt.
    static const TableInfo table = withCompanionRowid<CategoriesCompanion>(makeTableInfo(
        QStringLiteral("categories"), QStringLiteral("Category"), QStringLiteral("CategoriesCompanion"),
        withSyncedRowColumns<Category, CategoriesCompanion>({
            column<&Category::name, &CategoriesCompanion::name>(QStringLiteral("name")),
            column<&Category::icon, &CategoriesCompanion::icon>(QStringLiteral("icon")),
        }),
        QStringLiteral("id")));
    return table;
}

QList<CategoriesCompanion> defaultCategories()
{
    const auto category = [](const char16_t *name, const char16_t *icon) {
        // Starting from insert leaves every value other than name and icon absent.
        CategoriesCompanion companion = CategoriesCompanion::insert(QString::fromUtf16(name));
        companion.icon = QString::fromUtf16(icon);
        return companion;
    };
    return {
        category(u"Boissons", u"\U0001F964"),
        category(u"Aliments", u"\U0001F35E"),
        category(u"Entretien", u"\U0001F9F4"),
        category(u"Divers", u"\U0001F4E6"),
    };
}

bool CategoriesTable::insertDefaultsIfEmpty(SqlConnection &connection)
{
    TransactionGuard guard(connection);
    // Soft-deleted rows do not count: with two categories that both carry deleted_at, COUNT is 0
    // and the four defaults are inserted again.
    const qint64 current =
        connection.selectValue(QStringLiteral("SELECT COUNT(*) FROM \"categories\" WHERE \"deleted_at\" IS NULL"))
            .toLongLong();
    if (current > 0)
        return false;
    for (const CategoriesCompanion &category : defaultCategories())
        insert(connection, category);
    guard.commit();
    return true;
}

qint64 CategoriesTable::deleteCategory(SqlConnection &connection, const QString &categoryId, const QDateTime &now)
{
    TransactionGuard guard(connection);
    CategoriesCompanion deletion;
    deletion.deletedAt = now;
    const qint64 changed = update(connection, deletion, QStringLiteral("\"id\" = ?"), {categoryId}, now);

    ProductsCompanion uncategorised;
    uncategorised.categoryId = std::nullopt;
    // Runs even when changed is 0, so products that hold an id matching no category are still
    // cleared.
    ProductsTable::update(connection, uncategorised, QStringLiteral("\"category_id\" = ?"), {categoryId}, now);
    guard.commit();
    return changed;
}

} // namespace korvi::data
