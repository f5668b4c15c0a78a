/*
 * Maps sale_payments to its columns; an insert needs the sale, the amount, the method and the
 * cashier, and the rest starts absent.
 */
#include "data/local/tables/sale_payments_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

SalePaymentsCompanion SalePaymentsCompanion::insert(QString saleId, qint64 amount, QString method, QString cashierId)
{
    SalePaymentsCompanion companion;
    companion.saleId = std::move(saleId);
    // The amount is stored as given here; the bound comes only from the column declaration below.
    companion.amount = amount;
    companion.method = std::move(method);
    companion.cashierId = std::move(cashierId);
    return companion;
}

const TableInfo &SalePaymentsTable::info()
{
    // Built once, on the first call. method is free text, and nothing in the column list restricts
    // its values; reference and session_id are optional in SalePayment, amount is bounded by
    // core::maxAmount, and paid_at is declared defaultNow.
    static const TableInfo table = withCompanionRowid<SalePaymentsCompanion>(makeTableInfo(
        QStringLiteral("sale_payments"), QStringLiteral("SalePayment"), QStringLiteral("SalePaymentsCompanion"),
        withSyncedRowColumns<SalePayment, SalePaymentsCompanion>({
            column<&SalePayment::saleId, &SalePaymentsCompanion::saleId>(QStringLiteral("sale_id")),
            column<&SalePayment::amount, &SalePaymentsCompanion::amount>(QStringLiteral("amount")).bounded(core::maxAmount),
            column<&SalePayment::method, &SalePaymentsCompanion::method>(QStringLiteral("method")),
            column<&SalePayment::reference, &SalePaymentsCompanion::reference>(QStringLiteral("reference")),
            column<&SalePayment::cashierId, &SalePaymentsCompanion::cashierId>(QStringLiteral("cashier_id")),
            column<&SalePayment::sessionId, &SalePaymentsCompanion::sessionId>(QStringLiteral("session_id")),
            column<&SalePayment::paidAt, &SalePaymentsCompanion::paidAt>(QStringLiteral("paid_at")).defaultNow(),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
