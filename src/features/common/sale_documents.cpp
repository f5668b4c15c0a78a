/*
 * Rebuilds the receipt or invoice of a recorded sale from the stored sale plus a few repository
 * reads, makes the document on a worker, then hands it to the container's document output on the
 * widget's thread. Each public call starts a QPromise and waits on its reads through
 * whenAllFinished or whenFinished. It then passes through makeThenHand and ends the promise in
 * endDelivery on every path. Read failures, worker failures and output failures all end as
 * OutputResult::Failed, which shows a snack bar over a widget that still lives. The cash report
 * takes the same path but reads only the settings, and it keeps printing when that read fails.
 */
#include "features/common/sale_documents.h"

#include "runtime/container/app_container.h"
#include "core/error/error_of.h"
#include "core/invoice/invoice_pdf.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "core/payment/payment_method.h"
#include "core/receipt/cash_report.h"
#include "core/receipt/receipt_pdf.h"
#include "features/common/document_output_entry.h"
#include "ui/on_worker.h"
#include "ui/snack_bar.h"

#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

namespace korvi::common {

namespace {

using core::document::DocumentOutput;
using core::document::OutputResult;

// Runs `done(futures...)` on the thread of `context` once every future has finished,
// while `context` lives. The reads are all started before waiting, so they queue on
// the shop's worker together.
template<class F, class... T>
void whenAllFinished(QObject *context, F done, QFuture<T>... futures)
{
    // One count per future: with three reads it starts at 3, and the third completion calls done.
    // With no futures it starts at zero and nothing ever calls done, so each caller passes at
    // least one.
    auto left = std::make_shared<int>(int(sizeof...(T)));
    // The closure sits behind a shared pointer so that every per-future callback shares the one
    // counter and the one copy of done and of the futures; mutable lets it call done as non-const.
    auto finish = std::make_shared<std::function<void()>>([left, done, futures...]() mutable {
        if (--*left == 0)
            done(futures...);
    });
    (core::whenFinished(futures, context, [finish](auto) { (*finish)(); }), ...);
}

bool isCredit(const data::Sale &sale)
{
    // Only a credit sale gets the paid-total read in paidTotalOf.
    return sale.paymentMethod == core::payment_method::credit;
}

// A cancelled sale keeps its documents, which then say that it was cancelled.
bool isCancelled(const data::Sale &sale)
{
    // The status is compared as exact text; any other value counts as not cancelled.
    return sale.status == u"cancelled";
}

QList<core::receipt::StoredReceiptItem> storedItems(const QList<data::SaleItem> &items)
{
    // Copies each sale line into a stored receipt line in the same order; reserving first sizes
    // the list once.
    QList<core::receipt::StoredReceiptItem> stored;
    stored.reserve(items.size());
    for (const data::SaleItem &item : items)
        stored.append({item.productName, item.unitPrice, item.qty, item.qtyMilli, item.lineTotal, item.lineDiscount});
    return stored;
}

QFuture<qint64> paidTotalOf(app::AppContainer &container, const data::Sale &sale)
{
    // Any other payment method gets a ready zero, so the join still waits on three futures and
    // paidTotal reads 0.
    if (!isCredit(sale))
        return QtFuture::makeReadyFuture(qint64(0));
    return container.salesRepositoryProvider()->paidTotalForSale(sale.id);
}

template<class T>
std::shared_ptr<QPromise<T>> startedPromise()
{
    // Shared so that the callbacks that end it and the caller that returns its future hold the
    // same promise; it is started at once so the future reports running until finish().
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

// Ends `promise` with the first failure among the finished `reads`; false when they
// all hold their value.
template<class T, class... R>
bool failedRead(QPromise<T> &promise, const QFuture<R> &...reads)
{
    // Checks the reads in argument order. With the settings read fine and the seller read failed,
    // the promise ends with the seller's exception, and the caller stops before reading any
    // result.
    for (const std::exception_ptr &error : {core::errorOf(reads)...}) {
        if (error) {
            promise.setException(error);
            promise.finish();
            return true;
        }
    }
    return false;
}

// Ends a document's delivery: a failure is told over `shown` while it lives.
void endDelivery(QPromise<void> &promise, const QPointer<QWidget> &shown, OutputResult result)
{
    // Any result other than Failed ends silently; the promise is finished on every path through
    // here, so the delivery's future ends.
    if (result == OutputResult::Failed && shown)
        ui::SnackBar::showMessage(shown, core::receipt::receiptFailedMessage());
    promise.finish();
}

// Makes a document on a worker, then hands it over on the thread of `context` while it
// lives: `make` lays the document out or writes its PDF, which takes longer than a
// frame, so the window keeps painting meanwhile; `hand` gives it to the output (a
// dialog, which belongs to the window's thread). Either failure is logged under `what`
// and ends as Failed.
template<class Make, class Hand>
void makeThenHand(QObject *context, const char *what, Make make, Hand hand,
                  std::function<void(OutputResult)> end)
{
    using Made = std::invoke_result_t<Make &>;
    // The future of make carries its document or its exception; the callback below runs only on
    // the thread of context.
    core::whenFinished(ui::onWorker(std::move(make)), context, [what, hand, end](QFuture<Made> made) {
        if (const std::exception_ptr error = core::errorOf(made)) {
            qWarning("%s failed: %s", what, core::errorText(error).c_str());
            end(OutputResult::Failed);
            return;
        }
        // runOutputAction runs the hand step under the name in what, and its result is passed on
        // to end. The by-reference capture holds because the call is made before the callback
        // returns.
        end(core::document::runOutputAction(what, [&] { return hand(made.result()); }));
    });
}

// Hands a sale's document over once `stored` is read: made by `make(stored)` on a
// worker, handed by `hand(output, stored, made)`. A failure at any step is told over
// the screen's window while the screen lives.
template<class Stored, class Make, class Hand>
QFuture<void> deliver(QWidget *screen, app::AppContainer &container, QFuture<Stored> stored, const char *what,
                      Make make, Hand hand)
{
    // Started here and returned at once; end keeps it alive until one of the failure or hand-over
    // paths finishes it.
    auto promise = startedPromise<void>();
    // Tracks the screen's deletion, so endDelivery skips the snack bar once the screen is gone.
    QPointer<QWidget> shown(screen);
    auto end = [promise, shown](OutputResult result) { endDelivery(*promise, shown, result); };
    // The stored values finish on the screen's thread. The container is captured by reference, so
    // it must outlive the delivery.
    core::whenFinished(stored, screen, [screen, shown, &container, what, make, hand, end](QFuture<Stored> read) {
        if (const std::exception_ptr error = core::errorOf(read)) {
            core::logError("a sale document could not be read:", error);
            end(OutputResult::Failed);
            return;
        }
        // Copied once and then captured by value by both steps, since make runs on a worker and
        // hand runs later on the screen's thread.
        const Stored values = read.result();
        makeThenHand(
            screen, what, [make, values] { return make(values); },
            [shown, &container, hand, values](const auto &made) {
                // The output is looked up at hand-over time for the tracked screen; hand gets it
                // together with the stored values and the made document.
                return hand(*documentOutputFor(container, shown), values, made);
            },
            end);
    });
    return promise->future();
}

} // namespace

QFuture<core::receipt::StoredReceipt> storedReceiptFor(QObject *context, app::AppContainer &container,
                                                       const data::SaleWithItems &sale)
{
    auto promise = startedPromise<core::receipt::StoredReceipt>();
    const data::Sale &s = sale.sale;
    // Everything known from the sale itself is set here; the trailing empty values and the zero
    // are left for the reads in the callback to fill.
    core::receipt::StoredReceipt base{s.receiptNumber, s.subtotal, s.discount, s.total, s.paymentMethod,
                                      s.paymentReference, s.paymentSplit, s.customerName, s.soldAt, s.cashReceived,
                                      s.loyaltyPercentBp, s.additionalFees, storedItems(sale.items),
                                      isCancelled(s), std::nullopt, std::nullopt, std::nullopt, 0};
    // The settings, cashier and paid-total reads start as these arguments are evaluated, before
    // any waiting. A missing settings row or user leaves its fields empty rather than failing.
    whenAllFinished(
        context,
        [promise, base](QFuture<std::optional<data::Setting>> settings, QFuture<std::optional<data::User>> seller,
                        QFuture<qint64> paid) {
            if (failedRead(*promise, settings, seller, paid))
                return;
            core::receipt::StoredReceipt stored = base;
            if (const std::optional<data::Setting> row = settings.result()) {
                stored.shopName = row->shopName;
                stored.receiptFooter = row->receiptFooter;
            }
            if (const std::optional<data::User> user = seller.result())
                stored.sellerName = user->name;
            stored.paidTotal = paid.result();
            promise->addResult(stored);
            promise->finish();
        },
        container.settingsRepositoryProvider()->get(), container.usersRepositoryProvider()->getById(s.cashierId),
        paidTotalOf(container, s));
    return promise->future();
}

QFuture<core::invoice::StoredInvoice> storedInvoiceFor(QObject *context, app::AppContainer &container,
                                                       const data::SaleWithItems &sale)
{
    auto promise = startedPromise<core::invoice::StoredInvoice>();
    const data::Sale &s = sale.sale;
    core::invoice::StoredInvoice base{s.receiptNumber, s.subtotal, s.discount, s.total, s.paymentMethod,
                                      s.paymentSplit, s.customerName, s.soldAt, s.loyaltyPercentBp, s.invoiceRemarks,
                                      s.additionalFees, storedItems(sale.items), isCancelled(s), std::nullopt,
                                      std::nullopt, 0};
    // A sale with no customerId gets a ready empty result, so the join keeps its three futures and
    // the customer stays empty.
    QFuture<std::optional<data::Customer>> customer =
        s.customerId ? container.customersRepositoryProvider()->getCustomer(*s.customerId)
                     : QtFuture::makeReadyFuture(std::optional<data::Customer>());
    // Same join as the receipt, with the customer read in place of the cashier; the settings row
    // fills all eight invoice settings fields at once.
    whenAllFinished(
        context,
        [promise, base](QFuture<std::optional<data::Setting>> settings, QFuture<std::optional<data::Customer>> client,
                        QFuture<qint64> paid) {
            if (failedRead(*promise, settings, client, paid))
                return;
            core::invoice::StoredInvoice stored = base;
            if (const std::optional<data::Setting> row = settings.result()) {
                stored.settings = core::invoice::StoredInvoiceSettings{
                    row->shopName,      row->shopPhone, row->receiptFooter,  row->shopAddress,
                    row->shopNif,       row->shopStat,  row->invoiceHeader, row->invoiceLogoBase64};
            }
            if (const std::optional<data::Customer> row = client.result())
                stored.customer = core::invoice::StoredInvoiceCustomer{row->name, row->phone, row->address, row->nif};
            stored.paidTotal = paid.result();
            promise->addResult(stored);
            promise->finish();
        },
        container.settingsRepositoryProvider()->get(), customer, paidTotalOf(container, s));
    return promise->future();
}

QFuture<void> printSaleReceipt(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale)
{
    using core::receipt::StoredReceipt;
    return deliver(
        screen, container, storedReceiptFor(screen, container, sale), "printing a receipt",
        [](const StoredReceipt &stored) {
            // The ticket is laid out on the worker in the standard style; the print step names the
            // job after the receipt number.
            return core::receipt::buildReceiptDocument(core::receipt::receiptInputsFor(stored),
                                                       core::receipt::TicketStyle::standard());
        },
        [](DocumentOutput &output, const StoredReceipt &stored, const core::document::Document &ticket) {
            return output.print(ticket, core::receipt::receiptFileName(stored.receiptNumber));
        });
}

QFuture<void> shareSaleReceipt(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale)
{
    using core::receipt::StoredReceipt;
    return deliver(
        screen, container, storedReceiptFor(screen, container, sale), "sharing a receipt",
        [](const StoredReceipt &stored) { return core::receipt::buildReceiptPdf(core::receipt::receiptInputsFor(stored)); },
        [](DocumentOutput &output, const StoredReceipt &stored, const QByteArray &pdf) {
            return output.share(pdf, core::receipt::receiptFileName(stored.receiptNumber));
        });
}

QFuture<void> shareSaleInvoice(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale)
{
    using core::invoice::StoredInvoice;
    return deliver(
        screen, container, storedInvoiceFor(screen, container, sale), "sharing an invoice",
        [](const StoredInvoice &stored) { return core::invoice::buildInvoicePdf(core::invoice::invoiceInputsFor(stored)); },
        [](DocumentOutput &output, const StoredInvoice &stored, const QByteArray &pdf) {
            return output.share(pdf, core::invoice::invoiceFileName(stored.receiptNumber));
        });
}

QFuture<void> printSessionReport(QWidget *screen, app::AppContainer &container, bool isFinal,
                                 const data::CashSession &session, const core::CashTotals &totals,
                                 std::optional<qint64> counted)
{
    auto promise = startedPromise<void>();
    // The window, not the screen: a closing screen embedded in the till goes away as
    // soon as the session is closed, and the final report must still be printed.
    QPointer<QWidget> window(screen->window());
    // Copied out of the session, and the clock is read now, so the callback keeps the time of the
    // request and holds no reference to the caller's session.
    const core::receipt::CashReportSession named{session.cashierName, session.openedAt, session.closedAt};
    const QDateTime printedAt = container.clockProvider()();
    core::whenFinished(
        container.settingsRepositoryProvider()->get(), window.data(),
        [promise, window, &container, isFinal, named, totals, counted,
         printedAt](QFuture<std::optional<data::Setting>> read) {
            // Stays empty when the read fails or finds no row; the report is built either way.
            std::optional<QString> shopName;
            if (const std::exception_ptr error = core::errorOf(read)) {
                // The report names the shop "Korvi+" rather than not printing.
                core::logError("the settings could not be read for the cash report:", error);
            } else if (const std::optional<data::Setting> row = read.result()) {
                shopName = row->shopName;
            }
            const core::receipt::CashReportInputs inputs
                = core::receipt::cashReportInputs(isFinal, named, totals, counted, shopName, printedAt);
            makeThenHand(
                window.data(), "printing a cash report",
                [inputs] { return core::receipt::buildCashReportDocument(inputs, core::receipt::TicketStyle::standard()); },
                [window, &container, inputs](const core::document::Document &report) {
                    return documentOutputFor(container, window)->print(report, core::receipt::cashReportJobName(inputs));
                },
                [promise, window](OutputResult result) { endDelivery(*promise, window, result); });
        });
    return promise->future();
}

} // namespace korvi::common
