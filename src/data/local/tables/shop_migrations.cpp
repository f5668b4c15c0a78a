#include "data/local/tables/shop_migrations.h"

#include "data/local/rows/row_engine.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/categories_table.h"

#include <utility>

namespace korvi::data {

void createTable(SqlConnection &connection, const TableInfo &table)
{
    connection.executeScript(engine::createStatement(table));
}

bool addColumnIfMissing(SqlConnection &connection, const TableInfo &table, const QString &column)
{
    const QVariant found = connection.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?"), {table.name, column});
    if (found.toLongLong() > 0)
        return false;
    connection.executeScript(engine::addColumnStatement(table, column));
    return true;
}

void applyF1CategoryBackfill(SqlConnection &connection, const QDateTime &now)
{
    static const std::pair<const char16_t *, const char16_t *> iconsOfDefaults[] = {
        {u"Boissons", u"\U0001F964"},
        {u"Aliments", u"\U0001F35E"},
        {u"Entretien", u"\U0001F9F4"},
        {u"Divers", u"\U0001F4E6"},
    };
    // Each update matches an exact name, and only live rows whose icon is NULL, so an icon a user
    // chose is kept.
    for (const auto &[name, icon] : iconsOfDefaults) {
        CategoriesCompanion change;
        change.icon = QString::fromUtf16(icon);
        CategoriesTable::update(connection, change,
                                QStringLiteral("\"name\" = ? AND \"icon\" IS NULL AND \"deleted_at\" IS NULL"),
                                {QString::fromUtf16(name)}, now);
    }

    static const std::pair<const char16_t *, const char16_t *> newerCategories[] = {
        {u"Vêtements", u"\U0001F455"},
        {u"Accessoires mode", u"\U0001F45C"},
        {u"Menu restaurant", u"\U0001F37D\uFE0F"},
        {u"Épicerie fine", u"\U0001F9C0"},
    };
    for (const auto &[name, icon] : newerCategories) {
        const QString categoryName = QString::fromUtf16(name);
        // Only live categories count, so a deleted one of that name does not stop a fresh row from
        // being added.
        const qint64 existing =
            connection
                .selectValue(QStringLiteral("SELECT COUNT(*) FROM \"categories\" WHERE \"name\" = ? AND \"deleted_at\" IS NULL"),
                             {categoryName})
                .toLongLong();
        if (existing > 0)
            continue;
        CategoriesCompanion category = CategoriesCompanion::insert(categoryName);
        category.icon = QString::fromUtf16(icon);
        CategoriesTable::insert(connection, category);
    }
}

void applyQuantityMilliBackfill(SqlConnection &connection)
{
    // With no WHERE clause every row is rewritten from its whole-unit column, so a repeated run
    // gives the same values; qty 3 becomes 3000.
    connection.execute(QStringLiteral("update products set stock_qty_milli = stock_qty * 1000"));
    connection.execute(QStringLiteral("update sale_items set qty_milli = qty * 1000"));
    connection.execute(QStringLiteral("update stock_movements set qty_milli = qty * 1000"));
}

} // namespace korvi::data
