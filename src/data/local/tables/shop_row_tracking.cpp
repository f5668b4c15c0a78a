/*
 * Installs temporary SQLite triggers that append a note to korvi_row_changes for each row
 * inserted, deleted or updated in sales, sale_items, sale_payments, expenses and products.
 * triggersOf writes a table's three triggers from a lambda that renders the VALUES tuple for OLD
 * or NEW. An update notes both rows, so a changed date reaches the old day and the new one.
 * row_changes::startTracking runs with the dated tables and products before the script does.
 */
#include "data/local/tables/shop_row_tracking.h"

#include "data/local/sql/row_change_tracking.h"
#include "data/local/sql/sql_connection.h"

namespace korvi::data {

namespace {

// The three triggers of `table`; `notes(row)` gives the VALUES rows noted for OLD or NEW.
template<class Notes>
QString triggersOf(const QString &table, Notes notes)
{
    // %1 is the table, %2 the trigger suffix, %3 the event and %4 the VALUES rows. IF NOT EXISTS
    // lets the script run again on the same connection, and main. ties each temporary trigger to
    // the table in the main database.
    const QString head = QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS korvi_%1_%2 AFTER %3 ON main.\"%1\" BEGIN "
                                        "INSERT INTO korvi_row_changes (tbl, at, ref, flags) VALUES %4; END;\n");
    return head.arg(table, QStringLiteral("insert"), QStringLiteral("INSERT"), notes(QStringLiteral("NEW"), false))
        + head.arg(table, QStringLiteral("delete"), QStringLiteral("DELETE"), notes(QStringLiteral("OLD"), false))
        + head.arg(table, QStringLiteral("update"), QStringLiteral("UPDATE"),
                   notes(QStringLiteral("OLD"), true) + QStringLiteral(", ") + notes(QStringLiteral("NEW"), true));
}

QString saleDayOf(const QString &row)
{
    // A subquery that runs when the trigger fires and gives the parent sale's sold_at, or NULL
    // when no sale has that id.
    return QStringLiteral("(SELECT s.sold_at FROM main.sales AS s WHERE s.id = %1.sale_id)").arg(row);
}

} // namespace

void trackShopRowChanges(SqlConnection &connection)
{
    using row_changes::creditSale;
    using row_changes::fromDayOn;
    using row_changes::rowLabels;
    QString script;
    // Only a credit sale carries the creditSale flag; any other payment method gives 0.
    script += triggersOf(QStringLiteral("sales"), [](const QString &row, bool) {
        return QStringLiteral("('sales', %1.sold_at, NULL, CASE WHEN %1.payment_method = 'credit' THEN %2 ELSE 0 END)")
            .arg(row)
            .arg(creditSale);
    });
    script += triggersOf(QStringLiteral("sale_items"), [](const QString &row, bool) {
        return QStringLiteral("('sale_items', %1, NULL, 0)").arg(saleDayOf(row));
    });
    script += triggersOf(QStringLiteral("sale_payments"), [](const QString &row, bool) {
        // Two notes per payment row. One is at its own paid_at. The other is at its sale's day and
        // is flagged credit when the sale is on credit or is not found, because COALESCE then
        // gives 'credit'.
        return QStringLiteral("('sale_payments', %1.paid_at, NULL, 0), ('sale_payments', %2, NULL, "
                              "CASE WHEN COALESCE((SELECT s.payment_method FROM main.sales AS s "
                              "WHERE s.id = %1.sale_id), 'credit') = 'credit' THEN %3 ELSE 0 END)")
            .arg(row, saleDayOf(row))
            .arg(creditSale);
    });
    script += triggersOf(QStringLiteral("expenses"), [](const QString &row, bool) {
        return QStringLiteral("('expenses', %1.spent_at, NULL, CASE WHEN COALESCE(%1.is_fixed_monthly, 0) = 0 "
                              "THEN 0 ELSE %2 END)")
            .arg(row)
            .arg(fromDayOn);
    });
    // An update notes whether more than the product's figures changed; an insert or a
    // delete always changes the list.
    script += triggersOf(QStringLiteral("products"), [](const QString &row, bool update) {
        if (!update)
            return QStringLiteral("('products', NULL, %1.id, %2)").arg(row).arg(rowLabels);
        // IS NOT treats NULL as a value, so a name that goes from NULL to text counts as a change.
        // A change confined to other columns gives flag 0.
        return QStringLiteral("('products', NULL, %1.id, CASE WHEN OLD.id IS NOT NEW.id OR OLD.name IS NOT NEW.name "
                              "OR OLD.category_id IS NOT NEW.category_id OR OLD.attributes IS NOT NEW.attributes "
                              "OR OLD.active IS NOT NEW.active OR OLD.deleted_at IS NOT NEW.deleted_at "
                              "THEN %2 ELSE 0 END)")
            .arg(row)
            .arg(rowLabels);
    });
    row_changes::startTracking(connection,
                               {QStringLiteral("sales"), QStringLiteral("sale_items"), QStringLiteral("sale_payments"),
                                QStringLiteral("expenses")},
                               {QStringLiteral("products")});
    connection.executeScript(script);
}

} // namespace korvi::data
