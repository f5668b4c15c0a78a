#pragma once

#include "core/import/import_plan.h"
#include "core/time/clock.h"
#include "data/local/app_database.h"
#include "data/repositories/import/import_result.h"

#include <QFuture>
#include <QSet>
#include <QString>

namespace korvi::data {

// The database side of a product import: the name keys of what exists, for the plan,
// and the writing of a confirmed plan. It writes the category, product and movement
// tables itself, every row as a local change not yet synchronised.
class ImportRepository
{
public:
    explicit ImportRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // normalizeName of the names of the categories that are not deleted.
    QFuture<QSet<QString>> existingCategoryNames() const;
    // normalizeName of the names of the active products that are not deleted.
    QFuture<QSet<QString>> existingProductNames() const;

    // Writes the plan in one transaction, all or nothing: the new categories (unless
    // one of the same key exists by now), the new products with their opening stock
    // and no movement, and, with `update`, the existing products found again by name.
    // An update writes only what the row gives: a price or a stock whose cell is empty
    // or whose column is not mapped keeps its stored value; the category when the row
    // names one; the characteristics when the row has some (those kept, none clearing
    // them). A changed stock is recorded as an "adjustment" movement, reason "import",
    // by `userId`. Only the characteristics named in `keptAttributeNames` are written.
    QFuture<ImportResult> apply(const core::importing::ImportPlan &plan, const QSet<QString> &keptAttributeNames,
                                DuplicateStrategy strategy, const QString &userId);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
