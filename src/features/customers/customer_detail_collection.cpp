// The collection of a debt payment from the customer's detail screen: the sheet, the
// recording, the confirmation and the payment receipt.

#include "core/format/ariary.h"
#include "core/payment/payment_method.h"
#include "core/receipt/payment_receipt.h"
#include "core/receipt/stored_receipt.h"
#include "core/receipt/ticket_style.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "features/common/document_output_entry.h"
#include "features/customers/collect_payment_sheet.h"
#include "features/customers/customer_detail_screen.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/confirm_dialog.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QPushButton>

namespace korvi::customers {

using namespace Qt::StringLiterals;

// Opens the payment sheet over the unpaid-sale list and passes the payment it yields to record().
// It does nothing while an action runs, when no active customer matches the id, or when the debt
// is below 1.
void CustomerDetailScreen::collect()
{
    if (m_busy || !m_customer || m_debt < 1)
        return;
    // The whole list, fully paid sales included: their receipt numbers label the lines.
    const QList<core::UnpaidSale> sales = m_unpaid->value().hasValue() ? m_unpaid->value().value()
                                                                        : QList<core::UnpaidSale>();
    // Busy while the sheet is open, so a second click cannot open a second sheet. setBusy() also
    // disables the button.
    setBusy(true);
    core::whenFinished(showCollectPaymentSheet(this, sales), this,
                       [this, sales](QFuture<std::optional<CollectedPayment>> done) {
                           // Cleared before record() is called, because record() returns at once
                           // while m_busy is set. In the other order the payment would never be
                           // stored.
                           setBusy(false);
                           // A dismissed sheet yields none and nothing is recorded. `sales` is
                           // captured by value, so record() receives the same list the sheet was
                           // shown.
                           if (const std::optional<CollectedPayment> payment = done.result())
                               record(*payment, sales);
                       });
}

void CustomerDetailScreen::record(const CollectedPayment &payment, const QList<core::UnpaidSale> &sales)
{
    // Stops a direct call made while another action is running.
    if (m_busy)
        return;
    // The cashier id passed below is an empty string when no user is signed in.
    const app::AuthState auth = m_container.authControllerProvider().state();
    // Stays none when no session is open or the session source holds no value yet. The payment is
    // then recorded with no session.
    std::optional<QString> sessionId;
    if (m_openSession->value().hasValue() && m_openSession->value().value())
        sessionId = m_openSession->value().value()->id;
    // A refusal (the sale paid meanwhile, on another device) shows its reason.
    ui::runAction(
        this,
        m_container.salesRepositoryProvider()->recordCustomerPayment(
            payment.amount, auth.user ? auth.user->id : QString(), m_customerId, payment.method, payment.reference,
            payment.saleId, sessionId, payment.paymentId),
        [this, payment, sales](const QList<data::SalePayment> &rows) { confirm(rows, payment, sales); },
        ui::ActionHooks{.busy = [this](bool busy) { setBusy(busy); }, .failed = {}});
}

// Builds the confirmation from the allocation rows the repository returned: one line per row, then
// the remaining debt. Confirming opens receipt sharing.
void CustomerDetailScreen::confirm(const QList<data::SalePayment> &rows, const CollectedPayment &payment,
                                   const QList<core::UnpaidSale> &sales)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QList<QString> lines;
    for (const data::SalePayment &row : rows) {
        // A row whose sale is not in `sales` is labelled with number 0. When several sales match,
        // the last one wins.
        qint64 number = 0;
        for (const core::UnpaidSale &sale : sales) {
            if (sale.saleId == row.saleId)
                number = sale.receiptNumber;
        }
        // Each line reads as the short receipt label, " : ", then the formatted amount allocated
        // to that sale.
        lines.append(texts.receiptNumberShort(number) + u" : "_s + core::Ariary::format(row.amount));
    }
    // The debt as it stood before, less this payment.
    const qint64 remaining = core::debtTotal(sales) - payment.amount;
    // The success line comes first, then the allocation lines, then the remaining debt, all joined
    // by newlines. With a debt of 30000 and a payment of 10000, the last line shows 20000.
    QStringList message{texts.collectSuccess(core::Ariary::format(payment.amount))};
    message.append(lines);
    message.append(texts.collectRemainingAfter() + u" : "_s + core::Ariary::format(remaining));
    const QFuture<bool> asked = ui::ConfirmDialog::ask(this, {.title = texts.collectDoneTitle(),
                                                              .message = message.join(u'\n'),
                                                              .confirmLabel = texts.collectShareReceipt(),
                                                              .cancelLabel = texts.commonClose()});
    core::whenFinished(asked, this, [this, lines, payment, remaining](QFuture<bool> answer) {
        // A future that finished with no result counts as a refusal, so result() is read only when
        // a result exists.
        if (answer.resultCount() > 0 && answer.result())
            shareReceipt(lines, payment, remaining);
    });
}

// Lays out the payment receipt and hands the PDF to the share output. The allocation lines and the
// remaining amount come from confirm(), so the ticket matches the dialog.
void CustomerDetailScreen::shareReceipt(const QList<QString> &lines, const CollectedPayment &payment,
                                        qint64 remaining)
{
    const app::AuthState auth = m_container.authControllerProvider().state();
    core::receipt::PaymentReceiptInputs inputs;
    inputs.allocations = lines;
    inputs.amount = payment.amount;
    // An em dash stands in for the cashier when no user is signed in.
    inputs.cashierName = auth.user ? auth.user->name : u"—"_s;
    inputs.customerName = m_customer ? m_customer->name : QString();
    inputs.methodLabel = core::paymentMethodLabel(payment.method);
    // The receipt's time is the clock's time at sharing, not the time the payment was recorded.
    inputs.paidAt = m_container.clockProvider()();
    inputs.remaining = remaining;
    // The settings are read, then the ticket is laid out on a worker.
    QFuture<QByteArray> pdf = m_container.settingsRepositoryProvider()->get().then(
        QtFuture::Launch::Async, [inputs](const std::optional<data::Setting> &settings) mutable {
            // `inputs` is a mutable copy, so the worker fills in the footer and shop name without
            // touching the screen. Missing settings give no footer and
            // ticketShopName(std::nullopt).
            inputs.footer = settings ? settings->receiptFooter : std::nullopt;
            inputs.shopName = core::receipt::ticketShopName(settings ? std::optional(settings->shopName) : std::nullopt);
            return core::receipt::buildPaymentReceiptPdf(inputs);
        });
    // Keeps the screen busy while the PDF is produced. A failure to read the settings or build the
    // ticket shows the generic receipt-failure message, and its error text is dropped.
    ui::runAction(
        this, pdf,
        [this](const QByteArray &bytes) {
            common::documentOutputFor(m_container, this)->share(bytes, core::receipt::paymentReceiptFileName());
        },
        ui::ActionHooks{.busy = [this](bool busy) { setBusy(busy); },
                        .failed = [this](const QString &) {
                            ui::SnackBar::showMessage(this, core::receipt::receiptFailedMessage());
                        }});
}

} // namespace korvi::customers
