/*
 * Maps the expenses table to its columns; an insert needs the category, the amount and the
 * creator, and the rest is left absent.
 */
#include "data/local/tables/expenses_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

ExpensesCompanion ExpensesCompanion::insert(QString category, qint64 amount, QString createdBy)
{
    ExpensesCompanion companion;
    companion.category = std::move(category);
    companion.amount = amount;
    companion.createdBy = std::move(createdBy);
    return companion;
}

const TableInfo &ExpensesTable::info()
{
    // Built once, on the first call. The defaults of true for paid_from_cash and false for
    // is_fixed_monthly match the initial values in Expense, so keep the two in step when changing
    // either; amount is bounded by core::maxAmount and spent_at is declared defaultNow.
    static const TableInfo table = withCompanionRowid<ExpensesCompanion>(makeTableInfo(
        QStringLiteral("expenses"), QStringLiteral("Expense"), QStringLiteral("ExpensesCompanion"),
        withSyncedRowColumns<Expense, ExpensesCompanion>({
            column<&Expense::category, &ExpensesCompanion::category>(QStringLiteral("category")),
            column<&Expense::amount, &ExpensesCompanion::amount>(QStringLiteral("amount")).bounded(core::maxAmount),
            column<&Expense::description, &ExpensesCompanion::description>(QStringLiteral("description")),
            column<&Expense::spentAt, &ExpensesCompanion::spentAt>(QStringLiteral("spent_at")).defaultNow(),
            column<&Expense::createdBy, &ExpensesCompanion::createdBy>(QStringLiteral("created_by")),
            column<&Expense::paidFromCash, &ExpensesCompanion::paidFromCash>(QStringLiteral("paid_from_cash")).defaultBool(true),
            column<&Expense::sessionId, &ExpensesCompanion::sessionId>(QStringLiteral("session_id")),
            column<&Expense::isFixedMonthly, &ExpensesCompanion::isFixedMonthly>(QStringLiteral("is_fixed_monthly")).defaultBool(false),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
