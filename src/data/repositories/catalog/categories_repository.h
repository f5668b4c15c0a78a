#pragma once

#include "core/time/clock.h"
#include "data/local/app_database.h"
#include "data/local/live_query.h"
#include "data/local/tables/categories_table.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

// The categories of the catalogue, each with an optional emoji icon.
class CategoriesRepository
{
public:
    explicit CategoriesRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // Live categories by name.
    std::shared_ptr<LiveQuery<QList<Category>>> watchAll() const;
    QFuture<QList<Category>> getAll() const;

    QFuture<Category> create(const QString &name, const std::optional<QString> &icon);
    // Sets the name and the icon; none clears the icon.
    QFuture<void> edit(const QString &id, const QString &name, const std::optional<QString> &icon);
    // Sets the name and, when `icon` is present, the icon (present and empty clears it).
    QFuture<void> update(const QString &id, const QString &name, const Value<QString> &icon);
    // Hides the category and, in the same transaction, leaves its products (deleted ones
    // included) without a category.
    QFuture<void> softDelete(const QString &id);
    // Inserts "Boissons", "Aliments", "Entretien" and "Divers" with their icons, in that
    // order and together, when no live category exists.
    QFuture<void> seedDefaultsIfEmpty();

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
