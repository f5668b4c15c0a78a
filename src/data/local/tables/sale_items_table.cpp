/*
 * Maps sale_items to its columns; an insert needs the sale, the product, the product name, the
 * unit price, the quantity and the line total.
 */
#include "data/local/tables/sale_items_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

SaleItemsCompanion SaleItemsCompanion::insert(QString saleId, QString productId, QString productName, qint64 unitPrice, qint64 qty, qint64 lineTotal)
{
    SaleItemsCompanion companion;
    companion.saleId = std::move(saleId);
    companion.productId = std::move(productId);
    companion.productName = std::move(productName);
    companion.unitPrice = unitPrice;
    companion.qty = qty;
    companion.lineTotal = lineTotal;
    return companion;
}

const TableInfo &SaleItemsTable::info()
{
    // Built once, on the first call. purchase_price is not among insert's arguments and is
    // declared with a default of 0, so a line inserted without it records 0. qty is bounded in
    // whole units and qty_milli in thousandths; qty_milli and line_discount are optional in
    // SaleItem and have no default. Nothing here checks line_total against unit_price, qty or
    // line_discount, and each amount is only bounded by core::maxAmount.
    static const TableInfo table = withCompanionRowid<SaleItemsCompanion>(makeTableInfo(
        QStringLiteral("sale_items"), QStringLiteral("SaleItem"), QStringLiteral("SaleItemsCompanion"),
        withSyncedRowColumns<SaleItem, SaleItemsCompanion>({
            column<&SaleItem::saleId, &SaleItemsCompanion::saleId>(QStringLiteral("sale_id")),
            column<&SaleItem::productId, &SaleItemsCompanion::productId>(QStringLiteral("product_id")),
            column<&SaleItem::productName, &SaleItemsCompanion::productName>(QStringLiteral("product_name")),
            column<&SaleItem::unitPrice, &SaleItemsCompanion::unitPrice>(QStringLiteral("unit_price")).bounded(core::maxAmount),
            column<&SaleItem::purchasePrice, &SaleItemsCompanion::purchasePrice>(QStringLiteral("purchase_price")).defaultInteger(0).bounded(core::maxAmount),
            column<&SaleItem::qty, &SaleItemsCompanion::qty>(QStringLiteral("qty")).bounded(core::maxQuantityUnits),
            column<&SaleItem::qtyMilli, &SaleItemsCompanion::qtyMilli>(QStringLiteral("qty_milli")).bounded(core::maxQuantityMilli),
            column<&SaleItem::lineTotal, &SaleItemsCompanion::lineTotal>(QStringLiteral("line_total")).bounded(core::maxAmount),
            column<&SaleItem::lineDiscount, &SaleItemsCompanion::lineDiscount>(QStringLiteral("line_discount")).bounded(core::maxAmount),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
