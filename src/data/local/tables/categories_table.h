#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class CategoriesTable;

// One category of the catalogue: a name and an optional emoji icon.
// Table `categories`.
struct Category
{
    using Table = CategoriesTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString name;
    std::optional<QString> icon;
};

// Values of an insert or of a partial update of `categories`: absent values are not written.
struct CategoriesCompanion
{
    using Table = CategoriesTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> name;
    Value<QString> icon;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static CategoriesCompanion insert(QString name);
};

class CategoriesTable : public Table<CategoriesTable, Category, CategoriesCompanion>
{
public:
    static const TableInfo &info();

    // Inserts the default categories, in order and in one transaction, when no category
    // that is not deleted exists. Returns whether it inserted them.
    static bool insertDefaultsIfEmpty(SqlConnection &connection);
    // Marks the category deleted (deleted_at and updated_at `now`, not synchronised) and,
    // in the same transaction, takes it off every product that had it (category_id NULL,
    // updated_at `now`, not synchronised). Returns the number of categories changed.
    static qint64 deleteCategory(SqlConnection &connection, const QString &categoryId, const QDateTime &now);
};

// The four categories of an empty catalogue: "Boissons", "Aliments", "Entretien" and
// "Divers", each with its emoji.
QList<CategoriesCompanion> defaultCategories();

} // namespace korvi::data
