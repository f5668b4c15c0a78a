#pragma once

#include "core/cash/cash_totals.h"
#include "core/invoice/stored_invoice.h"
#include "core/receipt/stored_receipt.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/repositories/sales/sale_with_items.h"

#include <QFuture>

#include <optional>

class QObject;
class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::common {

// The documents of a recorded sale and of a cash session, read from the active shop and
// handed to the container's document output (documentOutputFor): the till, the sales
// history and the invoices print and share them.

// What the receipt of `sale` is rebuilt from: the sale as stored, the shop's settings
// row, the sale's cashier by cashierId and, for a credit sale, what has been paid on it.
// The reads finish on the thread of `context`, while it lives.
QFuture<core::receipt::StoredReceipt> storedReceiptFor(QObject *context, app::AppContainer &container,
                                                       const data::SaleWithItems &sale);
// The same for the A4 invoice, with the sale's customer row (deleted or not).
QFuture<core::invoice::StoredInvoice> storedInvoiceFor(QObject *context, app::AppContainer &container,
                                                       const data::SaleWithItems &sale);

// Print or share a sale's receipt, share its A4 invoice. Each catches every failure
// and then shows "Impossible de partager le reçu" at the bottom of the window while
// `screen` lives; the future ends when the document was handed over (or not).
QFuture<void> printSaleReceipt(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale);
QFuture<void> shareSaleReceipt(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale);
QFuture<void> shareSaleInvoice(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale);

// Prints the report of a cash session under the shop's name: final with the counted
// cash at the closing, marked as in progress otherwise. Its dialogs and message belong
// to the window of `screen`, which may close meanwhile: the report of a closed
// session is printed all the same. The future ends once the print dialog has closed.
QFuture<void> printSessionReport(QWidget *screen, app::AppContainer &container, bool isFinal,
                                 const data::CashSession &session, const core::CashTotals &totals,
                                 std::optional<qint64> counted);

} // namespace korvi::common
