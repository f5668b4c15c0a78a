/*
 * Maps the parked_carts table, keyed by number, to its columns; an insert needs only the cart
 * text.
 */
#include "data/local/tables/parked_carts_table.h"

namespace korvi::data {

ParkedCartsCompanion ParkedCartsCompanion::insert(QString cart)
{
    ParkedCartsCompanion companion;
    companion.cart = std::move(cart);
    return companion;
}

const TableInfo &ParkedCartsTable::info()
{
    // Unlike the synced tables, this gets no id, timestamps or deleted_at columns, and the info is
    // not passed through withCompanionRowid because ParkedCartsCompanion has no rowid member;
    // number is declared assignedBySqlite.
    static const TableInfo table = makeTableInfo(
        QStringLiteral("parked_carts"), QStringLiteral("ParkedCartRow"), QStringLiteral("ParkedCartsCompanion"),
        {
            column<&ParkedCartRow::number, &ParkedCartsCompanion::number>(QStringLiteral("number")).assignedBySqlite(),
            column<&ParkedCartRow::note, &ParkedCartsCompanion::note>(QStringLiteral("note")),
            column<&ParkedCartRow::cart, &ParkedCartsCompanion::cart>(QStringLiteral("cart")),
            column<&ParkedCartRow::parkedAt, &ParkedCartsCompanion::parkedAt>(QStringLiteral("parked_at")).defaultNow(),
        },
        QStringLiteral("number"));
    return table;
}

} // namespace korvi::data
