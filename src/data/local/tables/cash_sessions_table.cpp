/*
 * Describes the cash_sessions table, which records a drawer's opening and, at close, the figures
 * counted and computed for it. The insert helper sets only who opened the session and the
 * cashier's name. info() builds once the column map linking each CashSession field and companion
 * value to its column, adding the synced-row columns and the companion rowid, with id as key.
 */
#include "data/local/tables/cash_sessions_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

// Everything else is left absent, so per info() opening_float defaults to 0, opened_at to the
// current time and status to "open", while the close columns stay unwritten.
CashSessionsCompanion CashSessionsCompanion::insert(QString openedBy, QString cashierName)
{
    CashSessionsCompanion companion;
    companion.openedBy = std::move(openedBy);
    companion.cashierName = std::move(cashierName);
    return companion;
}

const TableInfo &CashSessionsTable::info()
{
    // Every money column, the opening float and the close figures alike, is bounded by
    // core::maxAmount. close_sales_count is a count and carries no bound. The static is
    // initialised once, thread-safely, on the first call.
    static const TableInfo table = withCompanionRowid<CashSessionsCompanion>(makeTableInfo(
        QStringLiteral("cash_sessions"), QStringLiteral("CashSession"), QStringLiteral("CashSessionsCompanion"),
        withSyncedRowColumns<CashSession, CashSessionsCompanion>({
            column<&CashSession::openingFloat, &CashSessionsCompanion::openingFloat>(QStringLiteral("opening_float")).defaultInteger(0).bounded(core::maxAmount),
            column<&CashSession::openedBy, &CashSessionsCompanion::openedBy>(QStringLiteral("opened_by")),
            column<&CashSession::cashierName, &CashSessionsCompanion::cashierName>(QStringLiteral("cashier_name")),
            column<&CashSession::openedAt, &CashSessionsCompanion::openedAt>(QStringLiteral("opened_at")).defaultNow(),
            column<&CashSession::status, &CashSessionsCompanion::status>(QStringLiteral("status")).defaultText(QStringLiteral("open")),
            column<&CashSession::closedAt, &CashSessionsCompanion::closedAt>(QStringLiteral("closed_at")),
            column<&CashSession::countedAmount, &CashSessionsCompanion::countedAmount>(QStringLiteral("counted_amount")).bounded(core::maxAmount),
            column<&CashSession::closeSalesCash, &CashSessionsCompanion::closeSalesCash>(QStringLiteral("close_sales_cash")).bounded(core::maxAmount),
            column<&CashSession::closeSalesMobile, &CashSessionsCompanion::closeSalesMobile>(QStringLiteral("close_sales_mobile")).bounded(core::maxAmount),
            column<&CashSession::closeSalesCard, &CashSessionsCompanion::closeSalesCard>(QStringLiteral("close_sales_card")).bounded(core::maxAmount),
            column<&CashSession::closeSalesCount, &CashSessionsCompanion::closeSalesCount>(QStringLiteral("close_sales_count")),
            column<&CashSession::closeCashExpenses, &CashSessionsCompanion::closeCashExpenses>(QStringLiteral("close_cash_expenses")).bounded(core::maxAmount),
            column<&CashSession::closeCashIn, &CashSessionsCompanion::closeCashIn>(QStringLiteral("close_cash_in")).bounded(core::maxAmount),
            column<&CashSession::closeCashOut, &CashSessionsCompanion::closeCashOut>(QStringLiteral("close_cash_out")).bounded(core::maxAmount),
            column<&CashSession::closeTheoretical, &CashSessionsCompanion::closeTheoretical>(QStringLiteral("close_theoretical")).bounded(core::maxAmount),
            column<&CashSession::closeVariance, &CashSessionsCompanion::closeVariance>(QStringLiteral("close_variance")).bounded(core::maxAmount),
        }),
        QStringLiteral("id")));
    // Callers get a reference to the same TableInfo each time.
    return table;
}

} // namespace korvi::data
