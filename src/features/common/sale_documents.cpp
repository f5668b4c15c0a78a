#include "features/common/sale_documents.h"

#include "runtime/container/app_container.h"
#include "core/live/when_finished.h"
#include "core/payment/payment_method.h"
#include "core/receipt/cash_report.h"
#include "features/common/document_output_entry.h"
#include "ui/snack_bar.h"

#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <memory>

namespace korvi::common {

namespace {

using core::document::OutputResult;

// Runs `done(futures...)` on the thread of `context` once every future has finished,
// while `context` lives. The reads are all started before waiting, so they queue on
// the shop's worker together.
template<class F, class... T>
void whenAllFinished(QObject *context, F done, QFuture<T>... futures)
{
    auto left = std::make_shared<int>(int(sizeof...(T)));
    auto finish = std::make_shared<std::function<void()>>([left, done, futures...]() mutable {
        if (--*left == 0)
            done(futures...);
    });
    (core::whenFinished(futures, context, [finish](auto) { (*finish)(); }), ...);
}

bool isCredit(const data::Sale &sale)
{
    return sale.paymentMethod == core::payment_method::credit;
}

QList<core::receipt::StoredReceiptItem> storedItems(const QList<data::SaleItem> &items)
{
    QList<core::receipt::StoredReceiptItem> stored;
    stored.reserve(items.size());
    for (const data::SaleItem &item : items)
        stored.append({item.productName, item.unitPrice, item.qty, item.qtyMilli, item.lineTotal, item.lineDiscount});
    return stored;
}

QFuture<qint64> paidTotalOf(app::AppContainer &container, const data::Sale &sale)
{
    if (!isCredit(sale))
        return QtFuture::makeReadyFuture(qint64(0));
    return container.salesRepositoryProvider()->paidTotalForSale(sale.id);
}

template<class T>
std::shared_ptr<QPromise<T>> startedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

// Settles `promise` with what `read` gives, or with the error it throws.
template<class T, class F>
void settle(QPromise<T> &promise, F read)
{
    try {
        promise.addResult(read());
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

// Hands the document over once `stored` is read; a failure at any step is told over
// the screen's window while the screen lives.
template<class Stored, class Action>
QFuture<void> deliver(QWidget *screen, app::AppContainer &container, QFuture<Stored> stored, Action action)
{
    auto promise = startedPromise<void>();
    QPointer<QWidget> shown(screen);
    core::whenFinished(stored, screen, [promise, shown, &container, action](QFuture<Stored> read) {
        OutputResult result = OutputResult::Failed;
        try {
            const Stored values = read.result();
            result = action(*documentOutputFor(container, shown), values);
        } catch (const std::exception &error) {
            qWarning("a sale document could not be read: %s", error.what());
        }
        if (result == OutputResult::Failed && shown)
            ui::SnackBar::showMessage(shown, core::receipt::receiptFailedMessage());
        promise->finish();
    });
    return promise->future();
}

} // namespace

QFuture<core::receipt::StoredReceipt> storedReceiptFor(QObject *context, app::AppContainer &container,
                                                       const data::SaleWithItems &sale)
{
    auto promise = startedPromise<core::receipt::StoredReceipt>();
    const data::Sale &s = sale.sale;
    core::receipt::StoredReceipt base{s.receiptNumber, s.subtotal, s.discount, s.total, s.paymentMethod,
                                      s.paymentReference, s.paymentSplit, s.customerName, s.soldAt, s.cashReceived,
                                      s.loyaltyPercentBp, s.additionalFees, storedItems(sale.items),
                                      std::nullopt, std::nullopt, std::nullopt, 0};
    whenAllFinished(
        context,
        [promise, base](QFuture<std::optional<data::Setting>> settings, QFuture<std::optional<data::User>> seller,
                        QFuture<qint64> paid) {
            settle(*promise, [&] {
                core::receipt::StoredReceipt stored = base;
                if (const std::optional<data::Setting> row = settings.result()) {
                    stored.shopName = row->shopName;
                    stored.receiptFooter = row->receiptFooter;
                }
                if (const std::optional<data::User> user = seller.result())
                    stored.sellerName = user->name;
                stored.paidTotal = paid.result();
                return stored;
            });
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
                                      s.additionalFees, storedItems(sale.items), std::nullopt, std::nullopt, 0};
    QFuture<std::optional<data::Customer>> customer =
        s.customerId ? container.customersRepositoryProvider()->getCustomer(*s.customerId)
                     : QtFuture::makeReadyFuture(std::optional<data::Customer>());
    whenAllFinished(
        context,
        [promise, base](QFuture<std::optional<data::Setting>> settings, QFuture<std::optional<data::Customer>> client,
                        QFuture<qint64> paid) {
            settle(*promise, [&] {
                core::invoice::StoredInvoice stored = base;
                if (const std::optional<data::Setting> row = settings.result()) {
                    stored.settings = core::invoice::StoredInvoiceSettings{
                        row->shopName,      row->shopPhone, row->receiptFooter,  row->shopAddress,
                        row->shopNif,       row->shopStat,  row->invoiceHeader, row->invoiceLogoBase64};
                }
                if (const std::optional<data::Customer> row = client.result())
                    stored.customer = core::invoice::StoredInvoiceCustomer{row->name, row->phone, row->address, row->nif};
                stored.paidTotal = paid.result();
                return stored;
            });
        },
        container.settingsRepositoryProvider()->get(), customer, paidTotalOf(container, s));
    return promise->future();
}

QFuture<void> printSaleReceipt(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale)
{
    return deliver(screen, container, storedReceiptFor(screen, container, sale),
                   [](core::document::DocumentOutput &output, const core::receipt::StoredReceipt &stored) {
                       return core::receipt::printReceipt(output, stored);
                   });
}

QFuture<void> shareSaleReceipt(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale)
{
    return deliver(screen, container, storedReceiptFor(screen, container, sale),
                   [](core::document::DocumentOutput &output, const core::receipt::StoredReceipt &stored) {
                       return core::receipt::shareReceipt(output, stored);
                   });
}

QFuture<void> shareSaleInvoice(QWidget *screen, app::AppContainer &container, const data::SaleWithItems &sale)
{
    return deliver(screen, container, storedInvoiceFor(screen, container, sale),
                   [](core::document::DocumentOutput &output, const core::invoice::StoredInvoice &stored) {
                       return core::invoice::shareInvoice(output, stored);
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
    const core::receipt::CashReportSession named{session.cashierName, session.openedAt, session.closedAt};
    const QDateTime printedAt = container.clockProvider()();
    core::whenFinished(
        container.settingsRepositoryProvider()->get(), window.data(),
        [promise, window, &container, isFinal, named, totals, counted,
         printedAt](QFuture<std::optional<data::Setting>> read) {
            std::optional<QString> shopName;
            try {
                if (const std::optional<data::Setting> row = read.result())
                    shopName = row->shopName;
            } catch (const std::exception &error) {
                // The report names the shop "Korvi+" rather than not printing.
                qWarning("the settings could not be read for the cash report: %s", error.what());
            }
            const OutputResult result = core::receipt::printCashReport(
                *documentOutputFor(container, window), isFinal, named, totals, counted, shopName, printedAt);
            if (result == OutputResult::Failed && window)
                ui::SnackBar::showMessage(window, core::receipt::receiptFailedMessage());
            promise->finish();
        });
    return promise->future();
}

} // namespace korvi::common
